// File and folder tests, the system folder, WaitSeconds and MakeFolderPath.

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "support/fakes.h"
#include "system/file_existence.h"
#include "system/globals.h"
#include "system/make_folder_path.h"
#include "system/wait_seconds.h"

// Readable failures: QString shown as text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace pictavo {
namespace {

// Each test works inside its own temporary home.
class FileTestsTest : public ::testing::Test {
protected:
    test::TempHome home;
};

// FileExists is true for files, empty ones included. One trailing separator after a file name is
// accepted, but two are not. Folders, missing paths, the empty path and the root alone are all
// false.
TEST_F(FileTestsTest, FileExists) {
    const QString file = test::writeFile(home.file("photos/a.jpg"), "x");
    const QString empty = test::writeFile(home.file("photos/empty.txt"), "");
    const QString folder = home.file("photos");
    const struct {
        const char* name;
        QString path;
        bool expected;
    } cases[] = {
        {"file", file, true},
        {"empty file", empty, true},
        {"file with a trailing separator", file + "/", true},
        {"file with two trailing separators", file + "//", false},
        {"folder", folder, false},
        {"folder with a trailing separator", folder + "/", false},
        {"missing file", home.file("photos/b.jpg"), false},
        {"empty path", "", false},
        {"separator alone", "/", false},
    };
    for (const auto& c : cases) EXPECT_EQ(FileExists(c.path), c.expected) << c.name;
}

// A FIFO does not count as a file. The check must return false instead of blocking, which opening
// a pipe with no writer for reading would do.
TEST_F(FileTestsTest, FileExistsOfAPipeDoesNotHang) {
    const QString pipe = home.file("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_FALSE(FileExists(pipe));
}

// FolderExists accepts an empty folder, because its own . and .. entries count. It also accepts
// one trailing separator or up to four trailing spaces. Five spaces, a file or a missing path are
// false, and the root is true.
TEST_F(FileTestsTest, FolderExists) {
    const QString full = home.file("full");
    test::writeFile(full + "/a.jpg", "x");
    const QString empty = home.file("empty");
    QDir().mkpath(empty);
    const QString hiddenOnly = home.file("hidden");
    test::writeFile(hiddenOnly + "/.keep", "x");
    const struct {
        const char* name;
        QString path;
        bool expected;
    } cases[] = {
        {"folder with a file", full, true},
        {"with a trailing separator", full + "/", true},
        {"empty folder: its own . and .. entries", empty, true},
        {"folder with a hidden file only", hiddenOnly, true},
        {"three trailing spaces", full + "   ", true},
        {"four trailing spaces", full + "    ", true},
        {"five trailing spaces", full + "     ", false},
        {"a file", full + "/a.jpg", false},
        {"missing folder", home.file("none"), false},
        {"the file system root", "/", true},
    };
    for (const auto& c : cases) EXPECT_EQ(FolderExists(c.path), c.expected) << c.name;
}

// In a drive root only real entries count. The drive is a tmpfs mounted in a
// private mount namespace of a child process, so nothing outside sees it.
TEST_F(FileTestsTest, FolderExistsOfADriveRootNeedsAVisibleEntry) {
    const QString root = home.file("card");
    QDir().mkpath(root);
    const QByteArray native = QFile::encodeName(root);
    // The child runs the checks itself and exits with the number that failed. Exit code 77 means
    // the private mount could not be set up, and the parent turns that into a skip.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child makes a new mount namespace and marks it private recursively, so the tmpfs
        // mounted next does not show up in the parent's namespace.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("none", native.constData(), "tmpfs", 0, nullptr) != 0)
            ::_exit(77);
        // On a drive root, an empty drive counts as absent, and so does one holding only a hidden
        // file and a pipe. A visible folder makes the root present, and an empty folder on the
        // drive still exists.
        int failures = 0;
        failures += FolderExists(root) ? 1 : 0;  // empty drive
        QFile(root + "/.hidden").open(QIODevice::WriteOnly);
        ::mkfifo(QFile::encodeName(root + "/pipe").constData(), 0600);
        failures += FolderExists(root) ? 1 : 0;  // hidden file and a pipe only
        QDir(root).mkdir("DCIM");
        failures += FolderExists(root + "/") ? 0 : 1;
        failures += FolderExists(root + "/DCIM") ? 0 : 1;  // empty folder on the drive
        ::_exit(failures);
    }
    int status = 0;
    // The parent waits for the child. Only a normal exit carries a failure count.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no permission to mount a test drive";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "checks that failed";
}

// GetWindowsDir sets WinDir to XDG_DATA_HOME with its trailing separator removed when that value
// is absolute. When it is relative or unset, WinDir falls back to .local/share under the test
// home.
TEST_F(FileTestsTest, WindowsDirIsTheUsersDataFolder) {
    GetWindowsDir();
    EXPECT_EQ(WinDir, home.file(".local/share"));
    qputenv("XDG_DATA_HOME", (home.file("data") + "/").toUtf8());
    GetWindowsDir();
    EXPECT_EQ(WinDir, home.file("data")) << "no trailing separator";
    qputenv("XDG_DATA_HOME", "relative/data");
    GetWindowsDir();
    EXPECT_EQ(WinDir, home.file(".local/share"));
    qunsetenv("XDG_DATA_HOME");
    GetWindowsDir();
    EXPECT_EQ(WinDir, home.file(".local/share"));
}

// WaitSeconds rounds the clock to the nearest second, sending halves to the even one, and waits
// until that second plus the count. For example, 100.7 + 2 ends at 101 + 2 = 103. If that point is
// already past, as with 100.3 + 0, it returns at once. Events run exactly once in every case.
TEST(WaitSecondsTest, WaitsFromTheRoundedSecond) {
    const struct {
        double clock;
        qint32 seconds;
        double endsAt;
    } cases[] = {
        {100.3, 0, 100.3},  // returns at once
        {100.7, 0, 101.0},
        {100.3, 2, 102.0},
        {100.7, 2, 103.0},
        {100.5, 0, 100.5},  // a half goes to the even neighbour: 100
        {101.5, 0, 102.0},  // and here to 102
        {100.0, 1, 101.0},
        // Just off the half: the reading itself is rounded, not a coarser copy of it.
        {101.499999, 0, 101.499999},
        {100.500001, 0, 101.0},
        {86399.499, 0, 86399.499},
    };
    for (const auto& c : cases) {
        // A fresh set of fakes is made per case, so the clock starts at that case's reading.
        test::FakePorts fakes;
        fakes.timing.now = c.clock;
        int eventsInside = 0;
        fakes.timing.duringWait = [&](int) { ++eventsInside; };
        WaitSeconds(c.seconds);
        EXPECT_DOUBLE_EQ(fakes.timing.now, c.endsAt) << c.clock << " + " << c.seconds;
        EXPECT_EQ(eventsInside, 1);
    }
}

TEST(WaitSecondsTest, SecondsChangedDuringTheWaitCount) {
    test::FakePorts fakes;
    fakes.timing.now = 100.3;
    qint32 seconds = 1;
    fakes.timing.duringWait = [&](int) { seconds = 5; };
    WaitSeconds(seconds);
    EXPECT_DOUBLE_EQ(fakes.timing.now, 105.0);
}

// Prompts are faked, so any failure message is recorded and not shown.
class MakeFolderPathTest : public ::testing::Test {
protected:
    test::TempHome home;
    test::FakePorts fakes;
};

// MakeFolderPath creates every missing level below an existing folder. It also changes the given
// path in place to end with a separator.
TEST_F(MakeFolderPathTest, CreatesMissingFoldersAndEndsThePathWithASeparator) {
    QDir().mkpath(home.file("Photos"));
    QString path = home.file("Photos/2003/May");
    MakeFolderPath(path);
    EXPECT_EQ(path, home.file("Photos/2003/May") + "/");
    EXPECT_TRUE(QFileInfo(home.file("Photos/2003/May")).isDir());
    EXPECT_TRUE(fakes.prompts.messages.empty());
}

// An existing folder, with or without its trailing separator, brings no message. The path gains a
// separator only when it lacked one.
TEST_F(MakeFolderPathTest, ExistingFolderIsNoFailure) {
    for (QString path : {home.file("Photos"), home.file("Photos") + "/"}) {
        QDir().mkpath(home.file("Photos"));
        MakeFolderPath(path);
        EXPECT_EQ(path, home.file("Photos") + "/");
    }
    EXPECT_TRUE(fakes.prompts.messages.empty());
}

// When a file stands where a folder is needed, directly or further up, the path still gets its
// separator. One OK message with no icon, titled AppTitle, then reports "Unable to create " plus
// that path.
TEST_F(MakeFolderPathTest, FailureIsReportedWithThePath) {
    const QString file = test::writeFile(home.file("card.img"), "x");
    for (const QString& start : {file, file + "/DCIM/100"}) {
        fakes.prompts.messages.clear();
        QString path = start;
        MakeFolderPath(path);
        EXPECT_EQ(path, start + "/");
        ASSERT_EQ(fakes.prompts.messages.size(), 1u) << start.toStdString();
        const MessageRequest& m = fakes.prompts.messages.front();
        EXPECT_EQ(m.text, "Unable to create " + start + "/");
        EXPECT_EQ(m.title, AppTitle);
        EXPECT_EQ(m.buttons, Buttons::Ok);
        EXPECT_EQ(m.icon, MessageIcon::None);
    }
}

}  // namespace
}  // namespace pictavo
