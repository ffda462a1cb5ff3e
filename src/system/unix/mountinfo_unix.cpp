/*
 * Parses the kernel's mountinfo text into MountEntry records and sorts file system types into
 * network and pseudo sets. readMountInfo reads the whole proc file in chunks and hands it to
 * parseMountInfo. parseMountInfo splits each line on spaces, finds the '-' separator and decodes
 * the path fields with decodeMountField.
 */
#include "system/unix/mountinfo_unix.h"

#include <QFile>
#include <QSet>

#include "system/native_name.h"

namespace pictavo {

QString decodeMountField(const QByteArray& field) {
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field[i];
        // An escape needs a backslash and exactly three octal digits, e.g. "\040" gives a space. A
        // backslash with too few bytes after it, or with other digits, is kept literally.
        if (c == '\\' && i + 3 < field.size()) {
            const QByteArray digits = field.mid(i + 1, 3);
            bool ok = digits.size() == 3;
            for (char d : digits) ok = ok && d >= '0' && d <= '7';
            if (ok) {
                out.append(static_cast<char>(digits.toInt(nullptr, 8)));
                i += 3;
                continue;
            }
        }
        out.append(c);
    }
    // The decoded bytes become a name through nameFromBytes, as other file names do.
    return nameFromBytes(out);
}

QList<MountEntry> parseMountInfo(const QByteArray& text) {
    QList<MountEntry> entries;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        // The separator is searched from field 6 on, past the fixed fields, because a varying
        // number of optional fields sits before it; the type and source follow it. Lines with
        // fewer than 10 fields, no separator or no source are skipped, which also drops the empty
        // piece after the final newline.
        const qsizetype dash = f.indexOf(QByteArray("-"), 6);
        if (f.size() < 10 || dash < 0 || dash + 2 >= f.size()) continue;
        MountEntry e;
        bool idOk = false, parentOk = false;
        e.id = f[0].toInt(&idOk);
        e.parentId = f[1].toInt(&parentOk);
        if (!idOk || !parentOk) continue;
        e.majorMinor = QString::fromLatin1(f[2]);
        e.root = decodeMountField(f[3]);
        e.mountPoint = decodeMountField(f[4]);
        e.fsType = decodeMountField(f[dash + 1]);
        e.source = decodeMountField(f[dash + 2]);
        // An entry whose mount point does not begin with '/' is left out.
        if (!e.mountPoint.startsWith(u'/')) continue;
        entries.append(e);
    }
    return entries;
}

QList<MountEntry> readMountInfo(const QString& procRoot) {
    // Read until a read comes back empty: proc files report a size of 0, so
    // QFile's end-of-file test would stop before the first byte.
    QFile file(procRoot + "/self/mountinfo");
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return {};
    QByteArray text;
    for (QByteArray chunk; !(chunk = file.read(64 * 1024)).isEmpty();) text += chunk;
    return parseMountInfo(text);
}

// clang-format off
bool isNetworkFileSystem(const QString& fsType) {
    // Types match whole, so each fuse subtype must be listed by name; "fuse.sshfs" and "sshfs" are
    // separate entries.
    static const QSet<QString> types = {
        "nfs", "nfs4", "cifs", "smb3", "smbfs", "sshfs", "fuse.sshfs", "9p", "virtiofs", "afs",
        "ncpfs", "coda", "ceph", "fuse.ceph", "glusterfs", "fuse.glusterfs", "lustre", "beegfs",
        "gpfs", "davfs", "fuse.davfs2", "fuse.rclone", "fuse.s3fs", "fuse.curlftpfs",
        "fuse.smbnetfs"};
    return types.contains(fsType);
}

bool isPseudoFileSystem(const QString& fsType) {
    // Any type not listed here counts as a real file system for isShown.
    static const QSet<QString> types = {
        "proc", "sysfs", "devtmpfs", "devpts", "cgroup", "cgroup2", "mqueue", "debugfs", "tracefs",
        "securityfs", "pstore", "bpf", "configfs", "fusectl", "hugetlbfs", "autofs", "binfmt_misc",
        "efivarfs", "rpc_pipefs", "nsfs", "selinuxfs", "nfsd", "devfs", "usbfs",
        "fuse.gvfsd-fuse", "fuse.portal", "fuse.xdg-document-portal", "fuse.lxcfs",
        "fuse.snapfuse"};
    return types.contains(fsType);
}
// clang-format on

}  // namespace pictavo
