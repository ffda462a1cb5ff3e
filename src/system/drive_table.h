#pragma once
// Port: the drives a file manager shows. On Linux a drive is a mounted
// volume; its root folder is its mount point.

#include <QList>
#include <QString>

namespace pictavo {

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
};

}  // namespace pictavo
