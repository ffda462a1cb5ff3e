#pragma once
// Port: the drives a file manager shows. On Linux a drive is a mounted
// volume; its root folder is its mount point, in the held form of
// native_name.h (a label or mount point may hold bytes that are not UTF-8).

#include <QList>
#include <QString>

namespace pictavo {

// What kind of drive a root folder belongs to; the numbers are those of the
// classic drive-type query.
enum class DriveType {
    Unknown = 0,    // the type cannot be determined
    NoRootDir = 1,  // no volume there, or it does not answer
    Removable = 2,  // a card, a stick, a drive that can be unplugged
    Fixed = 3,
    Remote = 4,  // a network share
    CdRom = 5,
    RamDisk = 6,
};

struct Drive {
    QString root;   // mount point (a drive's root folder)
    QString label;  // volume label or a readable name; may be empty
    QString device; // the block device or remote source, for classification
    QString fsType;
};

class DriveTable {
public:
    virtual ~DriveTable() = default;
    virtual QList<Drive> drives() = 0;
    // False when the drive's medium cannot be read now (gone, hung, no medium).
    virtual bool isAvailable(const QString& root) = 0;
    // The type of the drive whose root folder `root` names. The platform
    // decides how a longer text maps to a root (on Linux the mount point that
    // holds the path; on Windows the drive letter's root). May wait a short
    // while for a volume that does not answer.
    virtual DriveType driveType(const QString& root) = 0;
};

}  // namespace pictavo
