/*
 * Builds the drive list a file manager shows from the kernel's mount table. drives keeps only the
 * top mount at each mount point and filters by isShown, the root and the home volume. It then
 * sorts them, drops bind-mount duplicates and names each drive from udev's by-label links or the
 * folder name. isAvailable and driveType re-read the table on each call and then run the volume
 * probe through answerWithin with the probe timeout. procRoot_, sysRoot_ and devRoot_ prefix every
 * kernel and udev path, while userName_ and home_ feed the filters.
 */
#include "system/unix/mount_drive_table_unix.h"

#include <pwd.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <filesystem>
#include <memory>

#include "system/native_name.h"
#include "system/time_limited.h"
#include "system/unix/block_device_unix.h"
#include "system/unix/mountinfo_unix.h"

namespace pictavo {

namespace fs = std::filesystem;

namespace {

const QString kRootLabel = QStringLiteral("File System");

// $USER comes first, then the account name of the real user id; the result is empty when both
// fail, which turns off the per-user media rules in isShown.
QString defaultUserName() {
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty()) {
        if (const passwd* pw = getpwuid(getuid())) name = nameFromBytes(pw->pw_name);
    }
    return name;
}

bool isUnder(const QString& path, const QString& folder) {
    // Strictly below folder at a '/' boundary: "/mnt/usb" is under "/mnt", but "/mnt" itself and
    // "/mntx" are not. Nothing counts as under "/", which is why callers test "/" separately.
    return path.size() > folder.size() && path.startsWith(folder) && path[folder.size()] == u'/';
}

// udev writes unsafe characters of a label as \xHH ("My\x20Stick").
QString decodeUdevName(const QByteArray& name) {
    QByteArray out;
    for (qsizetype i = 0; i < name.size(); ++i) {
        // All four bytes of \xHH must be present and the pair must parse as hex; otherwise the
        // backslash is copied as it is and scanning goes on.
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x') {
            bool ok = false;
            const int value = name.mid(i + 2, 2).toInt(&ok, 16);
            if (ok) {
                out.append(static_cast<char>(value));
                i += 3;
                continue;
            }
        }
        out.append(name[i]);
    }
    return QString::fromUtf8(out);
}

// A device's path with links resolved as far as they exist (a mapper name
// becomes its dm-N node), so a label link and a mount source meet.
QString resolvedDevicePath(const fs::path& path) {
    std::error_code ec;
    // weakly_canonical resolves as much of the path as exists; on an error the path is only
    // normalized lexically, so it still gives a key.
    const fs::path resolved = fs::weakly_canonical(path, ec);
    return nameFromBytes((ec ? path.lexically_normal() : resolved).native());
}

// Device path under devRoot -> label, from <devRoot>/disk/by-label.
QHash<QString, QString> readVolumeLabels(const QString& devRoot) {
    QHash<QString, QString> labels;
    const fs::path folder = fileSystemPath(devRoot) / "disk/by-label";
    std::error_code ec;
    // A missing by-label folder sets ec and ends the loop at once, giving no labels; a link that
    // cannot be read is skipped. A relative target such as "../../sdb1" is taken from the by-label
    // folder.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        fs::path target = fs::read_symlink(it->path(), ec);
        if (ec) {
            ec.clear();
            continue;
        }
        if (target.is_relative()) target = folder / target;
        labels.insert(resolvedDevicePath(target),
                      decodeUdevName(QByteArray::fromStdString(it->path().filename().string())));
    }
    return labels;
}

// Each mount point once: the last mount there is the one on top.
QList<MountEntry> topmostMounts(const QList<MountEntry>& entries) {
    QHash<QString, qsizetype> last;
    // last maps each mount point to its highest index. Example: "/mnt/a" at 2 and at 5 keeps only
    // entry 5, and the list stays in table order.
    for (qsizetype i = 0; i < entries.size(); ++i) last[entries[i].mountPoint] = i;
    QList<MountEntry> top;
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (last.value(entries[i].mountPoint) == i) top.append(entries[i]);
    return top;
}

// The longest mount point equal to or above path wins, and "/" holds every path. The result is
// empty when nothing matches, as with an empty table.
QString mountPointHolding(const QList<MountEntry>& mounts, const QString& path) {
    QString best;
    for (const MountEntry& m : mounts) {
        const bool holds =
            m.mountPoint == "/" || m.mountPoint == path || isUnder(path, m.mountPoint);
        if (holds && m.mountPoint.size() > best.size()) best = m.mountPoint;
    }
    return best;
}

bool probeWithTimeout(const MountDriveTable::VolumeProbe& probe, const QByteArray& path,
                      std::chrono::milliseconds timeout) {
    // The lambda holds its own copies of probe and path. An empty answer from answerWithin, as
    // when the time runs out, counts as not answering.
    return answerWithin(nameFromBytes(path), timeout, [probe, path] { return probe(path); })
        .value_or(false);
}

bool volumeAnswers(const QByteArray& path) {
    struct stat st;
    // Answers true when the path is a folder and statfs reaches its file system; both calls may
    // block on a hung share.
    if (::stat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    struct statfs info;
    return ::statfs(path.constData(), &info) == 0;
}

}  // namespace

MountDriveTable::MountDriveTable(QString procRoot, QString sysRoot, QString devRoot)
    : procRoot_(std::move(procRoot)),
      sysRoot_(std::move(sysRoot)),
      devRoot_(std::move(devRoot)),
      userName_(defaultUserName()),
      home_(QDir::homePath()),
      probe_(volumeAnswers) {}

bool MountDriveTable::isShown(const QString& mountPoint, const QString& fsType) const {
    // Pseudo types are tested first, so a pseudo mount under /mnt stays hidden; network types show
    // wherever they are mounted.
    if (isPseudoFileSystem(fsType)) return false;
    if (isNetworkFileSystem(fsType)) return true;
    if (isUnder(mountPoint, "/mnt")) return true;
    if (!userName_.isEmpty() && isUnder(mountPoint, "/run/media/" + userName_)) return true;
    if (isUnder(mountPoint, "/media")) {
        // /media/<volume>, or /media/<user>/<volume> for this user only.
        const QString rest = mountPoint.mid(7);
        return !rest.contains(u'/') || rest.section(u'/', 0, 0) == userName_;
    }
    return false;
}

// The kernel may name the root volume "/dev/root"; its real node name is in sysfs.
QString MountDriveTable::deviceFor(const QString& source, const QString& majorMinor) const {
    // Only the literal "/dev/root" is looked up. A line "DEVNAME=sda2" gives "/dev/sda2", while an
    // unreadable uevent or no such line keeps the source.
    if (source != "/dev/root") return source;
    QFile uevent(sysRoot_ + "/dev/block/" + majorMinor + "/uevent");
    if (!uevent.open(QIODevice::ReadOnly)) return source;
    for (const QByteArray& line : uevent.readAll().split('\n'))
        if (line.startsWith("DEVNAME=")) return "/dev/" + nameFromBytes(line.mid(8));
    return source;
}

QList<Drive> MountDriveTable::drives() {
    const QList<MountEntry> mounts = topmostMounts(readMountInfo(procRoot_));
    // canonicalFilePath is empty when the home folder does not exist; then the cleaned path is
    // matched unresolved.
    const QString homeFolder = QFileInfo(home_).canonicalFilePath();
    const QString homeMount =
        mountPointHolding(mounts, homeFolder.isEmpty() ? QDir::cleanPath(home_) : homeFolder);

    QList<MountEntry> shown;
    for (const MountEntry& m : mounts)
        if (m.mountPoint == "/" || m.mountPoint == homeMount || isShown(m.mountPoint, m.fsType))
            shown.append(m);
    // "/" sorts first, then mount points in case-insensitive order; the stable sort keeps table
    // order for equal keys.
    std::stable_sort(shown.begin(), shown.end(), [](const MountEntry& a, const MountEntry& b) {
        if ((a.mountPoint == "/") != (b.mountPoint == "/")) return a.mountPoint == "/";
        return a.mountPoint.compare(b.mountPoint, Qt::CaseInsensitive) < 0;
    });

    const QHash<QString, QString> labels = readVolumeLabels(devRoot_);
    QSet<QString> volumesSeen;
    QList<Drive> drives;
    for (const MountEntry& m : shown) {
        // The same volume bound at a second place is the same drive.
        if (!m.majorMinor.isEmpty()) {
            // The device number and the mounted folder together name the volume. Two binds of the
            // same folder keep only the first in sorted order, while different subfolders of one
            // device stay separate drives; an entry without a device number is never merged.
            const QString volume = m.majorMinor + u'\x1f' + m.root;
            if (volumesSeen.contains(volume)) continue;
            volumesSeen.insert(volume);
        }
        Drive d;
        d.root = m.mountPoint;
        d.fsType = m.fsType;
        d.device = deviceFor(m.source, m.majorMinor);
        if (m.mountPoint == "/") {
            d.label = kRootLabel;
        } else {
            if (d.device.startsWith("/dev/")) {
                // mid(5) strips "/dev/" so the node is rebuilt under devRoot_, the same way
                // readVolumeLabels resolved the link targets.
                const fs::path node = fileSystemPath(devRoot_) / fileSystemPath(d.device.mid(5));
                d.label = labels.value(resolvedDevicePath(node));
            }
            // Without a label, the mount point's last component names the drive, e.g.
            // "/media/ann/stick" gives "stick".
            if (d.label.isEmpty()) d.label = QFileInfo(m.mountPoint).fileName();
        }
        drives.append(d);
    }
    // The root folder is always offered first, also where the mount table does
    // not list it (unreadable, or inside a chroot).
    if (drives.isEmpty() || drives.front().root != "/")
        drives.prepend(Drive{"/", kRootLabel, {}, {}});
    return drives;
}

bool MountDriveTable::isAvailable(const QString& root) {
    // A mount table that cannot be read counts as mounted, leaving the decision to the probe.
    // Otherwise the cleaned path must be a mount point itself, not a folder below one.
    const QString path = QDir::cleanPath(root);
    if (path.isEmpty()) return false;
    const QList<MountEntry> mounts = readMountInfo(procRoot_);
    const bool mounted = path == "/" || mounts.isEmpty() ||
                         std::any_of(mounts.begin(), mounts.end(),
                                     [&](const MountEntry& m) { return m.mountPoint == path; });
    if (!mounted) return false;
    return probeWithTimeout(probe_, nameToBytes(path), probeTimeout_);
}

DriveType MountDriveTable::driveType(const QString& root) {
    const QString path = QDir::cleanPath(root);
    // A relative or empty root does not start with '/' after cleaning, so it names no volume.
    if (!path.startsWith(u'/')) return DriveType::NoRootDir;
    const QList<MountEntry> mounts = topmostMounts(readMountInfo(procRoot_));
    const QString mountPoint = mountPointHolding(mounts, path);
    const auto mount = std::find_if(mounts.begin(), mounts.end(), [&](const MountEntry& m) {
        return m.mountPoint == mountPoint;
    });
    if (mount == mounts.end()) return DriveType::Unknown;  // no mount table to read

    // The folder itself must answer: the desktop removes the mount point of
    // a volume that was unplugged.
    if (!probeWithTimeout(probe_, nameToBytes(path), probeTimeout_)) return DriveType::NoRootDir;
    // The type comes from the mount that holds the folder, not from the folder itself.
    return volumeType(*mount);
}

DriveType MountDriveTable::volumeType(const MountEntry& mount) const {
    // Network types come first, then tmpfs and ramfs by name, and only then the block device in
    // sysfs; Fixed and Unknown kinds both end as Fixed.
    if (isNetworkFileSystem(mount.fsType)) return DriveType::Remote;
    if (mount.fsType == "tmpfs" || mount.fsType == "ramfs") return DriveType::RamDisk;
    const QString device = deviceFor(mount.source, mount.majorMinor);
    switch (blockDeviceKind(sysRoot_, mount.majorMinor, device)) {
        case BlockDeviceKind::Removable:
            return DriveType::Removable;
        case BlockDeviceKind::Optical:
            return DriveType::CdRom;
        case BlockDeviceKind::Memory:
            return DriveType::RamDisk;
        case BlockDeviceKind::Fixed:
        case BlockDeviceKind::Unknown:
            break;
    }
    return DriveType::Fixed;
}

}  // namespace pictavo
