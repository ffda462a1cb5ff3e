/*
 * Gives a test a freshly made NTFS or exFAT volume mounted through FUSE, and keeps in whyNot_ the
 * reason it could not. The constructor makes the image file, formats it and starts the driver
 * through mount, then waitForMount polls until the mount point lies on another device. The
 * destructor undoes this in reverse: it unmounts, waits for the mount to go, then detaches any
 * loop device. Every outside tool goes through run, which finds it with findTool and writes
 * whyNot_ when the tool is missing, times out or exits with an error, so a later failure
 * overwrites an earlier reason.
 */
#include "support/fuse_volume.h"

#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

namespace pictavo::test {

namespace {

// 32 << 20 bytes is 32 MiB, the length the image file is resized to before it is formatted.
constexpr qint64 kImageBytes = 32 << 20;

QString findTool(const QString& name) {
    // The file system tools live in sbin, which a user's PATH may lack.
    QString found = QStandardPaths::findExecutable(name);
    // PATH is searched first, and the listed folders are tried only when that finds nothing.
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(name, {"/usr/sbin", "/sbin", "/usr/bin"});
    return found;
}

}  // namespace

FuseVolume::FuseVolume(FuseKind kind, const QString& workFolder)
    : mountPoint_(QDir(workFolder).filePath(QStringLiteral("volume"))) {
    if (!QFileInfo::exists(QStringLiteral("/dev/fuse"))) {
        whyNot_ = QStringLiteral("no /dev/fuse on this machine");
        return;
    }
    QDir().mkpath(mountPoint_);
    const QString image = QDir(workFolder).filePath(QStringLiteral("volume.img"));
    QFile file(image);
    // Resizing the new empty file extends it to kImageBytes; a failed open or resize returns with
    // mounted_ still false.
    if (!file.open(QIODevice::WriteOnly) || !file.resize(kImageBytes)) {
        whyNot_ = QStringLiteral("cannot make the image file ") + image;
        return;
    }
    file.close();
    // mounted_ is true only when the driver started and the mount point was then seen to change
    // device within the wait.
    mounted_ = mount(kind, image) && waitForMount(true);
}

FuseVolume::~FuseVolume() {
    if (mounted_) {
        // fusermount3 is tried first, and fusermount only when fusermount3 is missing or fails;
        // the wait that follows lets the unmount finish before the loop device is detached.
        if (!run(QStringLiteral("fusermount3"), {"-u", mountPoint_}))
            run(QStringLiteral("fusermount"), {"-u", mountPoint_});
        waitForMount(false);
    }
    // loopDevice_ is only set on the exFAT path, and only once losetup has succeeded, so NTFS
    // volumes skip this step.
    if (!loopDevice_.isEmpty()) run(QStringLiteral("losetup"), {"-d", loopDevice_});
}

bool FuseVolume::mount(FuseKind kind, const QString& image) {
    if (kind == FuseKind::Ntfs)
        return run(QStringLiteral("mkntfs"), {"-F", "-q", "-f", image}) &&
               run(QStringLiteral("ntfs-3g"), {image, mountPoint_});
    if (!run(QStringLiteral("mkfs.exfat"), {image})) return false;
    // The exFAT driver mounts block devices only.
    if (!run(QStringLiteral("losetup"), {"-f", "--show", image}, &loopDevice_)) return false;
    // The printed path ends with a newline, which would otherwise become part of the device name.
    loopDevice_ = loopDevice_.trimmed();
    return run(QStringLiteral("mount.exfat-fuse"), {loopDevice_, mountPoint_});
}

bool FuseVolume::run(const QString& program, const QStringList& arguments, QString* output) {
    const QString path = findTool(program);
    if (path.isEmpty()) {
        whyNot_ = program + QStringLiteral(" is not installed");
        return false;
    }
    QProcess process;
    process.start(path, arguments);
    // Each tool gets twenty seconds. A timeout, a crash or a nonzero exit code all count as
    // failure, and the tool's stderr becomes the reason.
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        whyNot_ = program + QStringLiteral(" failed: ") +
                  QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return false;
    }
    if (output) *output = QString::fromLocal8Bit(process.readAllStandardOutput());
    return true;
}

// A mount point is mounted when it lies on another device than its parent.
bool FuseVolume::waitForMount(bool wanted) {
    const QByteArray point = QFile::encodeName(mountPoint_);
    const QByteArray parent = QFile::encodeName(QFileInfo(mountPoint_).path());
    QElapsedTimer clock;
    clock.start();
    // Polls every 20 ms for up to five seconds. With wanted true it waits for the two st_dev
    // values to differ; with false it waits for them to match again.
    while (clock.elapsed() < 5000) {
        struct stat pointStatus, parentStatus;
        if (::stat(point.constData(), &pointStatus) == 0 &&
            ::stat(parent.constData(), &parentStatus) == 0 &&
            (pointStatus.st_dev != parentStatus.st_dev) == wanted)
            return true;
        QThread::msleep(20);
    }
    whyNot_ = QStringLiteral("the mount point did not change its state in time");
    return false;
}

}  // namespace pictavo::test
