// Finding the browser: the cached "Help" path, the program registered for
// .html files, and the cut of a registered command line.

#include "startup/browser_search.h"

#include "core/settings/settings.h"
#include "startup/startup_fixture.h"
#include "system/ports.h"
#include "system/registry_memory.h"

namespace pictavo::test {
namespace {

// The settings place where the tests write the cached Help path before FindBrowser reads it.
const QString kApp = QStringLiteral("Pictavo");
const QString kContent = QStringLiteral("Content");
// Compared exactly: this message has no closing full stop.
const QString kNoBrowser = QStringLiteral("Unable to locate your browser");

struct CutCase {
    const char* name;
    const char* commandLine;
    const char* program;
};

class BrowserProgramCut : public ::testing::TestWithParam<CutCase> {};

// BrowserProgram cuts the program's path out of a registered command line.
TEST_P(BrowserProgramCut, GivesTheProgramOfTheCommandLine) {
    EXPECT_EQ(BrowserProgram(QString::fromUtf8(GetParam().commandLine)),
              QString::fromUtf8(GetParam().program));
}

// In an unquoted line the cut falls three characters after the first full stop, so
// "/opt/web.browser/…" yields "/opt/web.bro". A quoted path is taken up to its closing quote. An
// unclosed quote keeps the rest of the line. The case name becomes the test's name suffix.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, BrowserProgramCut,
    ::testing::Values(
        CutCase{"QuotedWithNoHome", R"("C:\Program Files\Internet Explorer\iexplore.exe" -nohome)",
                R"(C:\Program Files\Internet Explorer\iexplore.exe)"},
        CutCase{"UnquotedWithArgument", R"(C:\BROWSER\BROWSE.EXE %1)", R"(C:\BROWSER\BROWSE.EXE)"},
        CutCase{"FullStopInUnquotedFolder", "/opt/web.browser/browse.bin %1", "/opt/web.bro"},
        CutCase{"FullStopInQuotedFolder", R"("/opt/web.browser/browse" "%1")",
                "/opt/web.browser/browse"},
        CutCase{"QuotedWithoutFullStop", R"("/usr/bin/browser" "%1")", "/usr/bin/browser"},
        CutCase{"QuoteNeverClosed", R"("/usr/bin/browser %1)", "/usr/bin/browser %1"},
        CutCase{"UnquotedWithoutFullStop", "/usr/bin/browser", "/usr/bin/browser"}),
    [](const auto& info) { return std::string(info.param.name); });

class FindBrowserTest : public StartUpTest {
protected:
    // Registry reads in FindBrowser go to this in-memory registry.
    FindBrowserTest() { fakes.useRegistry(registry); }

    // Registers `commandLine` as the way to open .html files.
    void registerBrowser(const QString& commandLine) {
        // Values are stored as local 8-bit bytes with a trailing NUL.
        auto sz = [](const QString& text) { return text.toLocal8Bit() + QByteArray(1, '\0'); };
        // The search follows two steps: .html names a class, and that class's open command holds
        // the command line.
        registry.putValue(1, ".html", QString(), 1, sz("webbrowser.html"));
        registry.putValue(1, "webbrowser.html\\Shell\\open\\Command", QString(), 1,
                          sz(commandLine));
    }
    // Writes a placeholder so the path exists; only an existing file counts as found.
    QString program(const QString& relative) { return writeFile(home.file(relative), "#!\n"); }
    QString cachedHelp() { return ReadSetting(setting::Help); }

    MemoryRegistry registry;
};

TEST_F(FindBrowserTest, TakesTheRegisteredProgramAndStoresIt) {
    const struct {
        const char* name;
        QString commandLine;
        QString found;
    } cases[] = {
        {"quoted, with an argument", '"' + program("bin/browse") + "\" -nohome",
         home.file("bin/browse")},
        {"unquoted with %1", program("bin/browse.bin") + " %1", home.file("bin/browse.bin")},
        {"quoted, a full stop in its folder", '"' + program("web.browser/browse") + "\" \"%1\"",
         home.file("web.browser/browse")},
    };
    // Each case clears the cached Help, so FindBrowser reads the freshly registered line instead
    // of reusing the previous case's result.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fakes.settings.write(kApp, kContent, "Help", QString());
        registerBrowser(c.commandLine);
        FindBrowser();
        EXPECT_EQ(BrowserPath, c.found);
        EXPECT_EQ(cachedHelp(), c.found);
    }
    EXPECT_TRUE(fakes.prompts.messages.empty()) << fakes.prompts.texts().join('|').toStdString();
}

TEST_F(FindBrowserTest, AFullStopInAnUnquotedFolderFindsNoBrowserAndKeepsTheOldSetting) {
    // Unquoted, the cut stops at "web.bro", which does not exist. The message is shown and
    // BrowserPath still holds the cut path, but the stored setting is left alone.
    registerBrowser(program("web.browser/browse") + " %1");
    fakes.settings.write(kApp, kContent, "Help", home.file("gone/browser"));
    FindBrowser();
    EXPECT_EQ(fakes.prompts.texts(), QStringList{kNoBrowser});
    EXPECT_EQ(BrowserPath, home.file("web.bro"));
    EXPECT_EQ(cachedHelp(), home.file("gone/browser"));
}

// With nothing registered and no cache, the message has no title beyond the program's name and no
// icon, and nothing is stored.
TEST_F(FindBrowserTest, NoRegisteredBrowserIsToldWithoutAFullStop) {
    FindBrowser();
    ASSERT_EQ(fakes.prompts.messages.size(), 1u);
    EXPECT_EQ(fakes.prompts.messages[0].text, kNoBrowser);
    EXPECT_EQ(fakes.prompts.messages[0].title, "Pictavo");
    EXPECT_EQ(fakes.prompts.messages[0].icon, MessageIcon::None);
    EXPECT_TRUE(BrowserPath.isEmpty());
    EXPECT_TRUE(cachedHelp().isEmpty());
}

TEST_F(FindBrowserTest, ACachedBrowserThatExistsIsUsedWithoutReadingTheRegistry) {
    const QString cached = program("cached/browser");
    fakes.settings.write(kApp, kContent, "Help", cached);
    registerBrowser('"' + program("bin/other") + '"');
    MemoryRegistry empty;
    // Because the registry is swapped after registering, success can only come from the cached
    // path.
    fakes.useRegistry(empty);  // any read would now find nothing and complain
    FindBrowser();
    EXPECT_EQ(BrowserPath, cached);
    EXPECT_TRUE(fakes.prompts.messages.empty());
}

TEST_F(FindBrowserTest, ACachedBrowserThatIsGoneIsReplacedByTheRegisteredOne) {
    // The cached path was never created, so it counts as gone.
    fakes.settings.write(kApp, kContent, "Help", home.file("removed/browser"));
    const QString registered = program("bin/browser");
    registerBrowser('"' + registered + "\" \"%1\"");
    FindBrowser();
    EXPECT_EQ(BrowserPath, registered);
    EXPECT_EQ(cachedHelp(), registered);
}

}  // namespace
}  // namespace pictavo::test
