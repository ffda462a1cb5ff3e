// The font check on a freedesktop system: the fonts folder is
// $XDG_DATA_HOME/fonts, and a font installed there serves the running
// program at once.

#include "startup/font_check.h"

#include <QFile>

#include "startup/startup_fixture.h"

namespace pictavo::test {
namespace {

// Prompt texts compared word for word with what FontCheck shows: kMissing when no font file is
// found anywhere, kRestart when registering the copied font fails.
const QString kMissing = QStringLiteral(
    "Pictavo cannot be displayed properly, the font WingDing is not installed. You can download "
    "the font from Microsoft or extract it from from your Windows cabinet files and install it.");
const QString kRestart = QStringLiteral(
    "You need to reboot your computer. Pictavo just installed the font WingDing, and Windows "
    "needs to load the font.");

// installed() is the font's place under .local/share/fonts in the fake home; beside() is the copy
// shipped in the program folder.
class FontCheckTest : public StartUpTest {
protected:
    QString installed() const { return home.file(".local/share/fonts/WingDing.ttf"); }
    QString beside() const { return programFolder + "/WingDing.ttf"; }
    // An unreadable or absent file gives an empty array, which matches the empty installedAfter of
    // the neither case.
    QByteArray contentOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// A font already in the fonts folder is kept unchanged and not registered; one only beside the
// program is copied there and the copy registered; with neither the user gets kMissing, yet the
// check still goes on.
TEST_F(FontCheckTest, TheFontInOnePlaceOrBothOrNone) {
    const struct {
        const char* name;
        bool inFontsFolder;
        bool besideProgram;
        QStringList messages;
        QByteArray installedAfter;  // empty: no font in the fonts folder
        QStringList registered;
    } cases[] = {
        {"both", true, true, {}, "fonts folder's", {}},
        {"fonts folder only", true, false, {}, "fonts folder's", {}},
        {"beside the program only", false, true, {}, "program's", {"installed"}},
        {"neither", false, false, {kMissing}, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(home.file(".local/share/fonts")).removeRecursively();
        QFile::remove(beside());
        fakes.prompts.messages.clear();
        if (c.inFontsFolder) writeFile(installed(), "fonts folder's");
        if (c.besideProgram) writeFile(beside(), "program's");
        QStringList registered;
        // The callback stands in for registering a font with the running program; returning true
        // means the font is usable without a restart.
        const auto outcome = FontCheck(programFolder, [&](const QString& file) {
            registered << (file == installed() ? "installed" : file);
            return true;
        });
        EXPECT_EQ(outcome, FontCheckOutcome::GoOn);
        EXPECT_EQ(fakes.prompts.texts(), c.messages);
        EXPECT_EQ(contentOf(installed()), c.installedAfter);
        EXPECT_EQ(registered, c.registered);
        EXPECT_EQ(programEnds, 0);
    }
}

TEST_F(FontCheckTest, TheMissingFontMessageCarriesTheStopIcon) {
    FontCheck(programFolder);
    ASSERT_EQ(fakes.prompts.messages.size(), 1u);
    EXPECT_EQ(fakes.prompts.messages[0].icon, MessageIcon::Critical);
    EXPECT_EQ(fakes.prompts.messages[0].buttons, Buttons::Ok);
    EXPECT_EQ(fakes.prompts.messages[0].title, "Pictavo");
}

TEST_F(FontCheckTest, OnLinuxTheInstalledFontServesAtOnceWithoutARestart) {
    writeFile(beside(), "program's");
    EXPECT_EQ(FontCheck(programFolder), FontCheckOutcome::GoOn);
    EXPECT_EQ(contentOf(installed()), "program's");
    EXPECT_TRUE(fakes.prompts.messages.empty());
    EXPECT_EQ(programEnds, 0);
}

// The register callback returning false means the system must restart: kRestart is shown with no
// icon and programEnds counts one exit.
TEST_F(FontCheckTest, WhenTheSystemMustRestartTheUserIsToldAndTheProgramEnds) {
    writeFile(beside(), "program's");
    const auto outcome = FontCheck(programFolder, [](const QString&) { return false; });
    EXPECT_EQ(outcome, FontCheckOutcome::ProgramEnds);
    EXPECT_EQ(fakes.prompts.texts(), QStringList{kRestart});
    EXPECT_EQ(fakes.prompts.messages[0].icon, MessageIcon::None);
    EXPECT_EQ(programEnds, 1);
}

// The copy fails because a folder occupies the target name, so the font beside the program is
// registered instead and no prompt appears.
TEST_F(FontCheckTest, AFailedCopyStillGivesTheRunningProgramTheFont) {
    writeFile(beside(), "program's");
    // A folder where the font file would go: the copy fails and touches nothing.
    QDir().mkpath(installed());
    QStringList registered;
    FontCheck(programFolder, [&](const QString& file) {
        registered << file;
        return true;
    });
    EXPECT_EQ(registered, QStringList{beside()});
    EXPECT_TRUE(QFileInfo(installed()).isDir());
    EXPECT_TRUE(fakes.prompts.messages.empty());
}

}  // namespace
}  // namespace pictavo::test
