// The shortcut step on a freedesktop system: the desktop entry in the user's
// applications folder is copied into the file manager's send-to folder.

#include "startup/shortcut_step.h"

#include <QFile>

#include "startup/startup_fixture.h"
#include "system/ports.h"
#include "system/unix/registry_xdg.h"

namespace pictavo::test {
namespace {

class ShortcutStepTest : public StartUpTest {
protected:
    // Installs a real XdgRegistry as the registry port in place of the memory one, so the step
    // works on folders under the temporary home.
    ShortcutStepTest() { fakes.useRegistry(registry); }

    QString startMenuEntry() const {
        return home.file(".local/share/applications/pictavo.desktop");
    }
    QString sendTo() const { return home.file(".local/share/Thunar/sendto"); }
    QString sendToEntry() const { return sendTo() + "/pictavo.desktop"; }
    QByteArray contentOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    XdgRegistry registry;
};

// The entry is copied only when the applications entry exists, the send-to folder exists and no
// entry is there yet. An existing entry keeps its own content. A missing send-to folder is never
// created.
TEST_F(ShortcutStepTest, CopiesTheEntryOnlyWhenEveryConditionHolds) {
    const struct {
        const char* name;
        bool inStartMenu;
        bool sendToFolder;
        const char* alreadyThere;  // null: no entry in the send-to folder
        QByteArray after;
    } cases[] = {
        {"all conditions hold", true, true, nullptr, "[Desktop Entry]\nName=Pictavo\n"},
        {"no entry in the applications folder", false, true, nullptr, "<none>"},
        {"an entry is already there", true, true, "[Desktop Entry]\nName=Mine\n",
         "[Desktop Entry]\nName=Mine\n"},
        {"no send-to folder", true, false, nullptr, "<none>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both folders are cleared before each case, so no case inherits files from the one
        // before.
        QDir(home.file(".local/share/applications")).removeRecursively();
        QDir(home.file(".local/share/Thunar")).removeRecursively();
        if (c.inStartMenu) writeFile(startMenuEntry(), "[Desktop Entry]\nName=Pictavo\n");
        if (c.sendToFolder) QDir().mkpath(sendTo());
        if (c.alreadyThere) writeFile(sendToEntry(), c.alreadyThere);
        ShortcutStep();
        EXPECT_EQ(contentOf(sendToEntry()), c.after);
        // The send-to folder exists afterwards exactly when the case made it.
        EXPECT_EQ(QFileInfo::exists(sendTo()), c.sendToFolder) << "the send-to folder was made";
    }
    // No case, copied or skipped, asks the user anything.
    EXPECT_TRUE(fakes.prompts.messages.empty());
}

// A dangling link fails an existence check, yet the step must still treat it as present and leave
// it alone.
TEST_F(ShortcutStepTest, ALinkInTheSendToFolderIsNeverReplaced) {
    writeFile(startMenuEntry(), "[Desktop Entry]\nName=Pictavo\n");
    QDir().mkpath(sendTo());
    // A link to nothing: it reads as no file, yet it is the user's entry.
    ASSERT_TRUE(QFile::link(home.file("elsewhere/gone.desktop"), sendToEntry()));
    ShortcutStep();
    EXPECT_EQ(QFileInfo(sendToEntry()).symLinkTarget(), home.file("elsewhere/gone.desktop"));
    // Writing through the link would have created its target, so the target's absence shows
    // nothing was written.
    EXPECT_FALSE(QFileInfo::exists(home.file("elsewhere/gone.desktop")));
}

// Preparing and loading the main window runs the shortcut step. The copied entry appears with the
// applications entry's content.
TEST_F(ShortcutStepTest, TheMainWindowsLoadRunsTheStepFirst) {
    writeFile(startMenuEntry(), "[Desktop Entry]\nName=Pictavo\n");
    QDir().mkpath(sendTo());
    Form1 main;
    PrepareMainWindow(main, programFolder);
    main.load();
    EXPECT_EQ(contentOf(sendToEntry()), "[Desktop Entry]\nName=Pictavo\n");
}

}  // namespace
}  // namespace pictavo::test
