/*
 * These tests check IniSettingsStore, which reads and writes values by application, section and
 * key in an ini file under a folder. They use a throwaway home, and fileFor gives the file for one
 * application. Each test starts from an empty .config folder. A second store on the same folder
 * shows that values persist. The default user store is shown to share that file. Damaged files, a
 * folder in place of the file and two concurrent writers are also covered, and the final test
 * checks the ReadSetting/WriteSetting facade over FakePorts.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <thread>

#include "core/settings/settings.h"
#include "support/fakes.h"
#include "system/unix/ini_settings_store.h"
#include "system/ports.h"
#include "system/user_settings_store.h"

using namespace pictavo;
using pictavo::test::TempHome;

namespace {

// An open failure is not checked, so a file that cannot be opened reads as an empty array.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

class SettingsStoreTest : public ::testing::Test {
protected:
    TempHome home;
    // The store is rooted inside the fresh temporary home, so no settings file exists until the
    // first write.
    IniSettingsStore store{home.file(".config")};
};

TEST_F(SettingsStoreTest, NeverWrittenReadsEmpty) {
    // A missing key, section or application each reads as an empty string, even after another key
    // has been written.
    EXPECT_EQ(store.read("Pictavo", "Settings", "LastPath"), "");
    store.write("Pictavo", "Settings", "Seconds", "5");
    EXPECT_EQ(store.read("Pictavo", "Settings", "LastPath"), "");
    EXPECT_EQ(store.read("Pictavo", "Content", "Seconds"), "");
    EXPECT_EQ(store.read("Oxlin", "Content", "AppPath"), "");
}

TEST_F(SettingsStoreTest, KeysMatchWithoutRegardToCase) {
    store.write("Pictavo", "Settings", "Type3", "*.png");
    EXPECT_EQ(store.read("Pictavo", "Settings", "type3"), "*.png");
    store.write("Pictavo", "Content", "Moveto", "/media/a/");
    store.write("Pictavo", "Content", "MoveTo", "/media/b/");
    // A key matches regardless of case, so the MoveTo write replaces the Moveto entry instead of
    // adding a second line.
    EXPECT_EQ(store.read("Pictavo", "Content", "Moveto"), "/media/b/");
    // One setting, not two lines.
    EXPECT_EQ(QString(fileBytes(store.fileFor("Pictavo"))).count("/media/", Qt::CaseInsensitive), 1);
}

TEST_F(SettingsStoreTest, ValuesKeepSpacesEqualsSignsAndSurviveANewStore) {
    // Leading and trailing spaces and an embedded '=' must survive the write. An empty value must
    // read back as empty, not as missing.
    store.write("Pictavo", "Settings", "LastPath", " /home/u/My Photos=2003 ");
    store.write("Pictavo", "Settings", "Paint", "");
    IniSettingsStore again(home.file(".config"));
    EXPECT_EQ(again.read("Pictavo", "Settings", "LastPath"), " /home/u/My Photos=2003 ");
    EXPECT_EQ(again.read("Pictavo", "Settings", "Paint"), "");
}

TEST_F(SettingsStoreTest, LivesWhereTheUserSettingsAre) {
    auto user = makeUserSettingsStore();
    user->write("Pictavo", "Settings", "Seconds", "7");
    // The test expects the default store to write under .config/Pictavo/Pictavo.ini in HOME. The
    // fixture's store then reads the same 7, which shows both stores share one file.
    EXPECT_TRUE(QFile::exists(home.file(".config/Pictavo/Pictavo.ini")));
    EXPECT_EQ(store.read("Pictavo", "Settings", "Seconds"), "7");
}

TEST_F(SettingsStoreTest, DamagedFileKeepsWhatCanBeRead) {
    const QString path = store.fileFor("Pictavo");
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("garbage\x01\xff\xfe line\n[Settings]\nSeconds=9\nno equals sign\n=novalue\n[Content\n"
            "ShowHelp=1\n[Content]\nHelp=/usr/bin/browser\n");
    f.close();
    // The valid lines must still be found despite raw bytes, lines without '=', an empty key and
    // an unterminated section header.
    EXPECT_EQ(store.read("Pictavo", "Settings", "Seconds"), "9");
    EXPECT_EQ(store.read("Pictavo", "Content", "Help"), "/usr/bin/browser");
    ASSERT_TRUE(store.write("Pictavo", "Settings", "LastPath", "/x"));
    EXPECT_EQ(store.read("Pictavo", "Settings", "Seconds"), "9");
    EXPECT_EQ(store.read("Pictavo", "Settings", "LastPath"), "/x");
    EXPECT_EQ(store.read("Pictavo", "Content", "Help"), "/usr/bin/browser");
    // After the write, the unparsed garbage line must still be in the file along with the old
    // values.
    EXPECT_TRUE(fileBytes(path).contains("garbage"));
}

TEST_F(SettingsStoreTest, UnusableFileFailsTheWriteWithoutCrashing) {
    // A folder where the file should be: nothing can be read or written.
    QDir().mkpath(store.fileFor("Pictavo"));
    EXPECT_EQ(store.read("Pictavo", "Settings", "Seconds"), "");
    // With a folder at the file's path, the write must return false. The folder must be left as it
    // was.
    EXPECT_FALSE(store.write("Pictavo", "Settings", "Seconds", "3"));
    EXPECT_TRUE(QFileInfo(store.fileFor("Pictavo")).isDir());
}

TEST_F(SettingsStoreTest, ConcurrentWritersLoseNothing) {
    auto writer = [this](int id) {
        IniSettingsStore mine(home.file(".config"));
        for (int i = 0; i < 25; ++i)
            mine.write("Pictavo", "Settings", QString("k%1_%2").arg(id).arg(i), QString::number(i));
    };
    // Each thread uses its own store and writes 25 distinct keys. All 50 must be present
    // afterwards, so neither writer's save may drop the other's keys.
    std::thread a(writer, 1), b(writer, 2);
    a.join();
    b.join();
    for (int id : {1, 2})
        for (int i = 0; i < 25; ++i)
            EXPECT_EQ(store.read("Pictavo", "Settings", QString("k%1_%2").arg(id).arg(i)),
                      QString::number(i));
}

TEST(SettingsFacade, ReadsTheNextWriteAtOnce) {
    pictavo::test::FakePorts fakes;
    WriteSetting(setting::Paint, "/usr/bin/paint");
    // The key is looked up as PAINT, so the facade is also expected to match keys regardless of
    // case.
    EXPECT_EQ(ReadSetting({"Pictavo", "Settings", "PAINT"}), "/usr/bin/paint");
    WriteSetting(setting::Paint, "");
    EXPECT_EQ(ReadSetting(setting::Paint), "");
}

}  // namespace
