#pragma once
// The kernel's table of mounted file systems (<proc>/self/mountinfo), and
// what the type of a file system says about it.

#include <QByteArray>
#include <QList>
#include <QString>

namespace pictavo {

struct MountEntry {
    int id = 0;
    int parentId = 0;
    QString majorMinor;  // "8:17": the device number, for /sys/dev/block
    QString root;        // the folder of the file system mounted here ("/" unless a bind mount)
    QString mountPoint;
    QString fsType;  // with its subtype, as "fuse.sshfs"
    QString source;  // "/dev/sdb1", "//server/share", "host:/export", "tmpfs" ...
};

// Entries in mount order; lines that do not parse are left out.
QList<MountEntry> parseMountInfo(const QByteArray& text);
// Reads <procRoot>/self/mountinfo; empty when it cannot be read.
QList<MountEntry> readMountInfo(const QString& procRoot);
// Undoes the octal escapes the kernel writes for space, tab, newline, backslash.
QString decodeMountField(const QByteArray& field);

// Files of other machines: nfs, cifs, sshfs, 9p and the like.
bool isNetworkFileSystem(const QString& fsType);
// Kernel and desktop plumbing that never holds the user's files (proc, sysfs,
// cgroup, devpts, autofs triggers, the desktop's own fuse mounts ...).
bool isPseudoFileSystem(const QString& fsType);

}  // namespace pictavo
