// Drive types on Linux, from a laptop's mount table and device tree kept as
// fixtures, and from this machine's own mounts.

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <chrono>
#include <future>

#include "support/fakes.h"
#include "support/folder_tree.h"
#include "system/unix/mount_drive_table_unix.h"

namespace pictavo {
// Readable failures: a drive type by its number.
inline void PrintTo(DriveType type, std::ostream* out) {
    *out << "DriveType(" << static_cast<int>(type) << ')';
}
}  // namespace pictavo

using namespace pictavo;
using namespace std::chrono_literals;

namespace {

const QString kFixtures = QStringLiteral(PICTAVO_TEST_DATA "/drives/");

// The laptop: its mount table and device tree in a temporary folder. Its
// volumes answer, except the folders in `gone` (the volume was unplugged)
// and `hung` (a network server that stopped answering).
class LaptopDrives : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(dir.filePath("proc/self"));
        ASSERT_TRUE(QFile::copy(kFixtures + "mountinfo", dir.filePath("proc/self/mountinfo")));
        QFile tree(kFixtures + "sysfs.tree");
        ASSERT_TRUE(tree.open(QIODevice::ReadOnly));
        ASSERT_EQ(test::buildFolderTree(tree.readAll(), dir.filePath("sys")), QString());
        std::shared_future<void> released = release.get_future().share();
        // Copies: a hung probe may still run after the test has ended.
        table.setVolumeProbe([gone = gone, hung = hung, released](const QByteArray& path) {
            const QString folder = QFile::decodeName(path);
            if (hung.contains(folder)) released.wait();
            return !gone.contains(folder) && !hung.contains(folder);
        });
        table.setProbeTimeout(50ms);
    }
    void TearDown() override { release.set_value(); }

    QTemporaryDir dir;
    MountDriveTable table{dir.filePath("proc"), dir.filePath("sys"), dir.filePath("dev")};
    const QSet<QString> gone{"/media/alice/GONE"};
    const QSet<QString> hung{"/mnt/archive"};
    std::promise<void> release;
};

TEST_F(LaptopDrives, ClassifiesEachKindOfVolume) {
    const struct {
        const char* root;
        DriveType expected;
        const char* why;
    } cases[] = {
        {"/", DriveType::Fixed, "built-in NVMe disk"},
        {"/home/alice/Pictures", DriveType::Fixed, "a folder on the root volume"},
        {"/media/alice/STICK", DriveType::Removable, "USB stick, flagged removable"},
        {"/media/alice/STICK/DCIM/100CANON", DriveType::Removable, "a folder on the stick"},
        {"/media/alice/EOS_DIGITAL", DriveType::Removable, "SD card in the built-in slot"},
        {"/mnt/emmc", DriveType::Fixed, "eMMC: card type MMC, not removable"},
        {"/media/alice/SECRET", DriveType::Removable, "LUKS volume on a USB disk"},
        {"/media/alice/BACKUP", DriveType::Removable, "btrfs on USB, anonymous device number"},
        {"/home/alice/remote", DriveType::Remote, "sshfs"},
        {"/srv/backup", DriveType::Remote, "NFS"},
        {"/mnt/ram", DriveType::RamDisk, "tmpfs"},
        {"/mnt/scratch", DriveType::RamDisk, "ext4 on zram"},
        {"/media/cdrom0", DriveType::CdRom, "empty optical drive, flagged removable"},
        {"/mnt/archive", DriveType::NoRootDir, "dead network mount"},
        {"/media/alice/GONE", DriveType::NoRootDir, "mount point gone"},
        {"media/alice/STICK", DriveType::NoRootDir, "not an absolute path"},
        {"", DriveType::NoRootDir, "empty text"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(table.driveType(c.root), c.expected) << c.root << ": " << c.why;
}

TEST_F(LaptopDrives, AHungVolumeDoesNotHoldTheCallerLong) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(table.driveType("/mnt/archive"), DriveType::NoRootDir);
    EXPECT_EQ(table.driveType("/mnt/archive"), DriveType::NoRootDir);  // still stuck: at once
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
}

TEST(DriveType, UnreadableMountTableGivesUnknown) {
    MountDriveTable table("/nonexistent/proc", "/nonexistent/sys", "/nonexistent/dev");
    EXPECT_EQ(table.driveType("/"), DriveType::Unknown);
}

// This machine's own tables: a tmpfs mounted in a private mount namespace of
// a child process is a RAM disk, and its mount point once unmounted and
// removed names no volume.
TEST(DriveType, ThisMachinesTmpfsIsARamDisk) {
    QTemporaryDir dir;
    const QString mountPoint = dir.filePath("ram");
    QDir().mkpath(mountPoint);
    const QByteArray native = QFile::encodeName(mountPoint);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("none", native.constData(), "tmpfs", 0, nullptr) != 0)
            ::_exit(77);
        MountDriveTable table;
        int failures = 0;
        failures += table.driveType(mountPoint) == DriveType::RamDisk ? 0 : 1;
        failures += table.driveType(mountPoint + "/") == DriveType::RamDisk ? 0 : 1;
        ::umount(native.constData());
        QDir().rmdir(mountPoint);
        failures += table.driveType(mountPoint) == DriveType::NoRootDir ? 0 : 1;
        ::_exit(failures);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no permission to mount a test drive";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "checks that failed";
}

}  // namespace
