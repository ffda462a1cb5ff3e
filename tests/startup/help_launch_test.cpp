// Show help and Visit site: their messages, and the browser started with
// the page or the address as its one argument.

#include "startup/help_launch.h"

#include <QFile>

#include "startup/startup_fixture.h"
#include "system/ports.h"

namespace pictavo::test {
namespace {

class HelpLaunchTest : public StartUpTest {
protected:
    // The program folder's name contains a space, so the page's path does too.
    QString helpPage() { return writeFile(programFolder + "/Viewer.htm", "<html></html>"); }
    // Sets the global BrowserPath as well as returning it.
    QString browser() { return BrowserPath = writeFile(home.file("bin/browser"), "#!\n"); }
};

TEST_F(HelpLaunchTest, HelpOpensThePageOfAFolderWithSpacesAsOneArgument) {
    browser();
    const QString page = helpPage();
    ASSERT_TRUE(programFolder.contains(' '));
    ShowHelp(programFolder);
    ASSERT_EQ(fakes.starter.calls.size(), 1u);
    EXPECT_EQ(fakes.starter.calls[0].program, BrowserPath);
    // The whole path, space included, arrives as a single argument.
    EXPECT_EQ(fakes.starter.calls[0].arguments, QStringList{page});
    EXPECT_TRUE(fakes.prompts.messages.empty());
}

TEST_F(HelpLaunchTest, VisitOpensTheSiteAsOneArgument) {
    browser();
    helpPage();
    VisitSite(programFolder);
    ASSERT_EQ(fakes.starter.calls.size(), 1u);
    EXPECT_EQ(fakes.starter.calls[0].program, BrowserPath);
    EXPECT_EQ(fakes.starter.calls[0].arguments, QStringList{kVendorSite});
    EXPECT_TRUE(kVendorSite.startsWith("https://"));
}

// The started column records whether the starter was called at all, whatever it returned.
TEST_F(HelpLaunchTest, EachButtonRefusesWithItsOwnMessage) {
    const struct {
        const char* name;
        bool browserFound;
        bool pagePresent;
        void (*action)(const QString&);
        QStringList messages;
        bool started;
    } cases[] = {
        {"help, no page", true, false, ShowHelp, {"The file Viewer.htm is missing."}, false},
        {"visit, no page",
         true,
         false,
         VisitSite,
         {"Unable to locate the file Viewer.htm."},
         false},
        {"visit, no browser", false, true, VisitSite, {"Unable to locate your browser."}, false},
        {"visit, neither", false, false, VisitSite, {"Unable to locate your browser."}, false},
        // The start fails, quietly: nothing is shown.
        {"help, no browser", false, true, ShowHelp, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case resets the page, the browser path, the messages, the recorded calls and the
        // starter's result, so cases cannot leak into one another.
        QFile::remove(programFolder + "/Viewer.htm");
        BrowserPath.clear();
        fakes.prompts.messages.clear();
        fakes.starter.calls.clear();
        // The start fails whenever no browser was set.
        fakes.starter.result = c.browserFound;
        if (c.browserFound) browser();
        // VisitSite refuses when the help page is missing, even when a browser was found.
        if (c.pagePresent) helpPage();
        c.action(programFolder);
        EXPECT_EQ(fakes.prompts.texts(), c.messages);
        EXPECT_EQ(!fakes.starter.calls.empty(), c.started);
    }
}

TEST_F(HelpLaunchTest, TheMainWindowsHelpButtonShowsHelp) {
    browser();
    const QString page = helpPage();
    // The window is built without its load; PrepareMainWindow wires its Help button to ShowHelp
    // for this folder.
    Form1 main;
    PrepareMainWindow(main, programFolder);
    main.Help->click();
    ASSERT_EQ(fakes.starter.calls.size(), 1u);
    EXPECT_EQ(fakes.starter.calls[0].arguments, QStringList{page});
}

}  // namespace
}  // namespace pictavo::test
