#pragma once
// The drives of a Linux desktop: the mounted volumes a file manager shows.
// "/" comes first (labelled "File System"), then, in alphabetical order of their
// mount points: the volume that holds the home folder, the volumes under
// /media (the current user's folder there, and volumes mounted straight
// into /media), under /run/media/<user> and /mnt, and network file systems
// wherever they are mounted. Kernel plumbing, RAM file systems in system
// places, boot partitions, snaps and containers stay hidden. A volume
// mounted several times is listed once.
//
// The kernel's and udev's folders are taken from configurable roots, so
// tests can point the table at fixture folders.

#include <QByteArray>
#include <chrono>
#include <functional>

#include "system/drive_table.h"
#include "system/unix/mountinfo_unix.h"

namespace pictavo {

class MountDriveTable : public DriveTable {
public:
    // Answers whether a mount point can be read now; may block (a hung
    // network share), so it runs on a worker thread.
    using VolumeProbe = std::function<bool(const QByteArray& path)>;

    explicit MountDriveTable(QString procRoot = "/proc", QString sysRoot = "/sys",
                             QString devRoot = "/dev");

    QList<Drive> drives() override;
    // True when root is mounted now and its volume answers within the probe
    // timeout. A volume that hangs is given up on, and while its probe is
    // still stuck, asking again answers false at once.
    bool isAvailable(const QString& root) override;
    // The type of the volume mounted at the mount point that holds the folder
    // `root` (a drive's root, or any folder on it): unavailable when that
    // folder is gone or does not answer within the probe timeout; a network
    // file system; a RAM
    // disk (tmpfs, ramfs, zram); otherwise what sysfs says of its block
    // device (optical, removable, fixed). A path that is not absolute names
    // no volume.
    DriveType driveType(const QString& root) override;
    // What the volume mounted by `mount` is, by its file system and sysfs,
    // without asking it to answer.
    DriveType volumeType(const MountEntry& mount) const;

    // Defaults: $USER (or the account name) and the home folder at construction.
    void setUserName(const QString& name) { userName_ = name; }
    void setHomeFolder(const QString& path) { home_ = path; }
    void setProbeTimeout(std::chrono::milliseconds timeout) { probeTimeout_ = timeout; }
    void setVolumeProbe(VolumeProbe probe) { probe_ = std::move(probe); }

private:
    bool isShown(const QString& mountPoint, const QString& fsType) const;
    QString deviceFor(const QString& source, const QString& majorMinor) const;

    QString procRoot_;
    QString sysRoot_;
    QString devRoot_;
    QString userName_;
    QString home_;
    std::chrono::milliseconds probeTimeout_{1500};
    VolumeProbe probe_;
};

}  // namespace pictavo
