/*
 * Tests a mount table reader that builds the drive list from a mountinfo file under a given proc
 * folder, volume labels from links under dev/disk/by-label, and device names from uevent files
 * under sys/dev/block. FakeSystemFolders lays out those three trees in a temporary folder. Each
 * test points a MountDriveTable at them, sets the user name and home folder, then reads drives()
 * or asks isAvailable(). Other tests cover the parser's escape decoding, the fallback when the
 * table can't be read, and a probe that hangs and is given up after its timeout.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <future>
#include <thread>

#include "support/fakes.h"
#include "system/unix/mount_drive_table_unix.h"
#include "system/unix/mountinfo_unix.h"

using namespace pictavo;
using namespace std::chrono_literals;

namespace {

// A file that fails to open is reported as a test failure naming it, and the test goes on with
// empty text.
QByteArray fixture(const QString& name) {
    QFile f(QStringLiteral(PICTAVO_TEST_DATA "/mountinfo/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

// Stand-ins for /proc, /sys and /dev in a temporary folder.
class FakeSystemFolders {
public:
    QString proc() const { return dir_.filePath("proc"); }
    QString sys() const { return dir_.filePath("sys"); }
    QString dev() const { return dir_.filePath("dev"); }

    void setMountInfo(const QByteArray& text) { test::writeFile(proc() + "/self/mountinfo", text); }
    // The link target is relative, so "../../sr0" placed in dev/disk/by-label resolves to dev/sr0.
    // The name is given in its escaped form, and the test at 128 expects "Summer 2024" for the
    // first one.
    void addLabel(const QString& udevName, const QString& deviceNode) {
        QDir().mkpath(dev() + "/disk/by-label");
        QFile::link("../../" + deviceNode, dev() + "/disk/by-label/" + udevName);
    }
    // The folder is named by the device number as written in mountinfo, for example "254:1".
    void setUevent(const QString& majorMinor, const QByteArray& text) {
        test::writeFile(sys() + "/dev/block/" + majorMinor + "/uevent", text);
    }

private:
    QTemporaryDir dir_;
};

class DesktopDriveTable : public ::testing::Test {
protected:
    // Every test on this fixture starts with the desktop table, three labels, and the user alice
    // with the home folder /home/alice.
    void SetUp() override {
        folders.setMountInfo(fixture("desktop.mountinfo"));
        folders.addLabel(R"(Summer\x202024)", "sr0");
        folders.addLabel("debian-root", "nvme0n1p2");
        folders.addLabel("EOS_DIGITAL", "mmcblk0p1");
        table.setUserName("alice");
        table.setHomeFolder("/home/alice");
    }

    // Keeps the order in which drives() gives the volumes, so the tests can check that order.
    QStringList roots() {
        QStringList out;
        for (const Drive& d : table.drives()) out << d.root;
        return out;
    }

    test::TempHome home;
    FakeSystemFolders folders;
    // Members are built in the order they are declared, so folders exists before the table takes
    // its three paths.
    MountDriveTable table{folders.proc(), folders.sys(), folders.dev()};
};

// After the root, the expected roots are in plain character order. "/mnt/ram\\disk" is one
// backslash in the path.
TEST_F(DesktopDriveTable, ListsTheVolumesAFileManagerShowsRootFirst) {
    // Hidden: kernel and desktop plumbing, /run and /tmp RAM file systems,
    // /boot/efi, snaps, docker, a plain disk at /data, other users' sticks,
    // the ext4 under the CIFS share on /mnt/photos, and the stick's second
    // mount at /mnt/stick-again.
    EXPECT_EQ(roots(), (QStringList{"/", "/home", "/home/alice/remote", "/media/alice/HOLIDAY PICS",
                                    "/media/cdrom0", "/mnt/photos", "/mnt/ram\\disk",
                                    "/run/media/alice/CARD", "/srv/backup"}));
}

TEST_F(DesktopDriveTable, EachDriveCarriesLabelDeviceAndType) {
    QHash<QString, Drive> byRoot;
    for (const Drive& d : table.drives()) byRoot.insert(d.root, d);
    // Each initializer gives root, label, device and fsType. The root is labelled "File System"
    // even though nvme0n1p2 has a by-label link. Network volumes and /home take the last part of
    // their mount point as the label.
    const Drive expected[] = {
        {"/", "File System", "/dev/nvme0n1p2", "ext4"},
        {"/home", "home", "/dev/nvme0n1p3", "ext4"},
        {"/media/alice/HOLIDAY PICS", "HOLIDAY PICS", "/dev/sdb1", "vfat"},
        {"/media/cdrom0", "Summer 2024", "/dev/sr0", "iso9660"},  // label from by-label
        {"/run/media/alice/CARD", "EOS_DIGITAL", "/dev/mmcblk0p1", "exfat"},
        {"/mnt/photos", "photos", "//nas/photos", "cifs"},
        {"/srv/backup", "backup", "nas:/export/backup", "nfs4"},
        {"/home/alice/remote", "remote", "alice@host:/home/alice", "fuse.sshfs"},
    };
    for (const Drive& want : expected) {
        SCOPED_TRACE(want.root.toStdString());
        // An assert here ends the test before byRoot[] could insert an empty Drive for a missing
        // root.
        ASSERT_TRUE(byRoot.contains(want.root));
        const Drive& got = byRoot[want.root];
        EXPECT_EQ(got.label, want.label);
        EXPECT_EQ(got.device, want.device);
        EXPECT_EQ(got.fsType, want.fsType);
    }
}

// Moving the home folder makes the plain disk at /data count as the home volume, and /home then
// stays hidden.
TEST_F(DesktopDriveTable, HomeVolumeIsListedWhereverItIsMounted) {
    table.setHomeFolder("/data/users/alice");
    const QStringList listed = roots();
    EXPECT_TRUE(listed.contains("/data"));
    EXPECT_FALSE(listed.contains("/home"));
}

TEST_F(DesktopDriveTable, OtherUsersVolumesAppearForThatUser) {
    // The per-user folders under /media and /run/media follow the user name, so bob's sticks show
    // and alice's card does not.
    table.setUserName("bob");
    const QStringList listed = roots();
    EXPECT_TRUE(listed.contains("/media/bob/BOBSTICK"));
    EXPECT_TRUE(listed.contains("/run/media/bob/BOBCARD"));
    EXPECT_FALSE(listed.contains("/run/media/alice/CARD"));
}

TEST(DriveTable, RootDeviceNamedRootIsLookedUpInSysfs) {
    FakeSystemFolders folders;
    folders.setMountInfo(fixture("rootdev.mountinfo"));
    // The uevent's DEVNAME, prefixed with /dev, becomes the device of the mount numbered 254:1.
    folders.setUevent("254:1", "MAJOR=254\nMINOR=1\nDEVNAME=vda1\nDEVTYPE=partition\n");
    MountDriveTable table(folders.proc(), folders.sys(), folders.dev());
    table.setHomeFolder("/root");
    const QList<Drive> drives = table.drives();
    ASSERT_EQ(drives.size(), 1);
    EXPECT_EQ(drives[0].root, "/");
    EXPECT_EQ(drives[0].device, "/dev/vda1");
}

TEST(DriveTable, UnreadableMountTableStillOffersTheRootFolder) {
    MountDriveTable table("/nonexistent/proc", "/nonexistent/sys", "/nonexistent/dev");
    const QList<Drive> drives = table.drives();
    ASSERT_EQ(drives.size(), 1);
    EXPECT_EQ(drives[0].root, "/");
    EXPECT_EQ(drives[0].label, "File System");
}

// Inside a chroot the kernel lists the mounts under the new root but not the
// root itself: the root folder still comes first.
TEST(DriveTable, RootFolderComesFirstWhenTheMountTableLacksIt) {
    FakeSystemFolders folders;
    // Each line gives id, parent id, device number, root within the volume, mount point, options,
    // the "-" separator, file system type, source and super options.
    folders.setMountInfo(
        "40 30 0:50 / /tmp rw,relatime - tmpfs tmpfs rw\n"
        "41 30 8:17 / /media/alice/STICK rw,relatime - vfat /dev/sdb1 rw\n");
    MountDriveTable table(folders.proc(), folders.sys(), folders.dev());
    table.setUserName("alice");
    table.setHomeFolder("/home/alice");
    QStringList roots;
    for (const Drive& d : table.drives()) roots << d.root;
    EXPECT_EQ(roots, QStringList({"/", "/media/alice/STICK"}));
}

TEST(DriveTable, ReadsThisMachinesMountTable) {
    test::TempHome home;
    // Reads the real /proc of this process, not a fixture.
    const QList<Drive> drives = MountDriveTable().drives();
    ASSERT_FALSE(drives.isEmpty());
    EXPECT_EQ(drives[0].root, "/");
    // Read from the kernel, not the fallback, whenever the kernel lists "/" as
    // a mount point for this process (inside a chroot it may not).
    const QList<MountEntry> entries = readMountInfo("/proc");
    ASSERT_FALSE(entries.isEmpty());
    const bool rootListed = std::any_of(entries.begin(), entries.end(),
                                        [](const MountEntry& e) { return e.mountPoint == "/"; });
    // Only the fallback drive lacks an fsType, so an empty fsType on the first drive must match
    // "/" missing from the kernel's list.
    EXPECT_EQ(drives[0].fsType.isEmpty(), !rootListed);
}

TEST(MountInfo, DecodesOctalEscapesAndSkipsBrokenLines) {
    // \040 is a space, \011 a tab and \134 a backslash. "\09" isn't three octal digits, so it
    // stays as written. The garbage line is dropped, which leaves three entries.
    const QList<MountEntry> entries = parseMountInfo(
        "36 27 8:17 / /media/a/My\\040Stick\\011x rw shared:1 - vfat /dev/sdb1 rw\n"
        "garbage line\n"
        "37 27 8:18 /sub /mnt/back\\134slash rw - ext4 /dev/sdb2 rw\n"
        "38 27 0:50 / /mnt/odd\\09 rw - cifs //srv/a\\040b rw\n");
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].mountPoint, "/media/a/My Stick\tx");
    EXPECT_EQ(entries[0].majorMinor, "8:17");
    EXPECT_EQ(entries[1].mountPoint, "/mnt/back\\slash");
    EXPECT_EQ(entries[1].root, "/sub");
    EXPECT_EQ(entries[2].mountPoint, "/mnt/odd\\09");  // not an escape: left as written
    EXPECT_EQ(entries[2].source, "//srv/a b");
}

// Availability against real folders: a temporary folder stands for a mount point.
class DriveAvailability : public ::testing::Test {
protected:
    void mountAt(const QStringList& mountPoints) {
        // The root mount has id 27, and each given folder is added as its child with ids counting
        // up from 100. encodeName gives the folder's native bytes.
        QByteArray text = "27 1 254:0 / / rw - ext4 /dev/vda rw\n";
        int id = 100;
        for (const QString& mp : mountPoints)
            text += QByteArray::number(id++) + " 27 8:1 / " + QFile::encodeName(mp) +
                    " rw - vfat /dev/sdb1 rw\n";
        folders.setMountInfo(text);
    }

    QTemporaryDir volumes;
    FakeSystemFolders folders;
    MountDriveTable table{folders.proc(), folders.sys(), folders.dev()};
};

// Availability needs both a listing in the table and an existing folder. The trailing slash and
// "/" itself must match too.
TEST_F(DriveAvailability, MountedFolderIsAvailableGoneOrUnmountedIsNot) {
    const QString stick = volumes.filePath("STICK");
    const QString gone = volumes.filePath("GONE");
    const QString unmounted = volumes.filePath("EMPTY");
    QDir().mkpath(stick);
    QDir().mkpath(unmounted);
    mountAt({stick, gone});

    EXPECT_TRUE(table.isAvailable(stick));
    EXPECT_TRUE(table.isAvailable(stick + "/"));
    EXPECT_TRUE(table.isAvailable("/"));
    EXPECT_FALSE(table.isAvailable(gone));       // listed, but the folder is gone
    EXPECT_FALSE(table.isAvailable(unmounted));  // folder left behind after unmounting
}

TEST_F(DriveAvailability, HungVolumeIsGivenUpOnAndRecoversWhenItAnswers) {
    const QString share = volumes.filePath("share");
    QDir().mkpath(share);
    mountAt({share});
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // The probe blocks until release, and it holds its own copy of the shared future. A first
    // check therefore runs past the 100 ms limit and is still stuck at the second call.
    table.setVolumeProbe([released](const QByteArray&) {
        released.wait();
        return true;
    });
    table.setProbeTimeout(100ms);

    EXPECT_FALSE(table.isAvailable(share));
    // This call gives its answer at once instead of starting a second probe, because the first
    // probe is still running.
    EXPECT_FALSE(table.isAvailable(share));  // the first probe is still stuck

    release.set_value();
    // Once released, the stuck probe ends and a new one answers true. Up to 100 tries 20 ms apart
    // allow about two seconds for that.
    bool recovered = false;
    for (int i = 0; i < 100 && !recovered; ++i) {
        recovered = table.isAvailable(share);
        if (!recovered) std::this_thread::sleep_for(20ms);
    }
    EXPECT_TRUE(recovered);
}

}  // namespace
