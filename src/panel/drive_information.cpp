/*
 * Turns drive types into the names the transfer commands compare, and walks a drive list to find
 * the removable entries. Each entry's result passes through the shared DriveTypeName:
 * ClassifyDrive sets it, and the scan reads it straight afterwards.
 */
#include "panel/drive_information.h"

#include "system/ports.h"

namespace pictavo {

namespace {

// Drive B (a second floppy drive) is never probed: asking an empty floppy
// drive stalls. Its root is "B:" with or without the separator.
bool isDriveB(const Drive& drive) {
    QString root = drive.root.toUpper();
    while (root.endsWith(u'\\') || root.endsWith(u'/')) root.chop(1);
    return root == QStringLiteral("B:");
}

}  // namespace

QString driveTypeNameOf(DriveType type) {
    switch (type) {
        case DriveType::NoRootDir:
            return QStringLiteral("Drive Unavailable");
        case DriveType::Removable:
            return kRemovableDriveName;
        case DriveType::Fixed:
            return QStringLiteral("Local Drive");
        case DriveType::Remote:
            return QStringLiteral("Network Drive");
        case DriveType::CdRom:
            return QStringLiteral("CDRom");
        case DriveType::RamDisk:
            return QStringLiteral("RamDisk");
        case DriveType::Unknown:
            break;
    }
    return QStringLiteral("Unknown");
}

void ClassifyDrive(const QString& entry) {
    DriveTypeName = driveTypeNameOf(ports().drives->driveType(entry));
}

int scanRemovableDrives(const QList<Drive>& drives,
                        const std::function<ScanStep(int index, const Drive& drive)>& onRemovable) {
    int examined = 0;
    // Starts at index 1, so the first entry is never classified.
    for (int index = 1; index < drives.size(); ++index) {
        const Drive& drive = drives[index];
        if (isDriveB(drive)) continue;
        ++examined;
        ClassifyDrive(drive.root);
        // A drive counts as removable only when its name equals kRemovableDriveName.
        if (DriveTypeName != kRemovableDriveName) continue;
        // When the callback returns Stop, the walk ends; the drive that stopped it is already
        // counted as examined.
        if (onRemovable(index, drive) == ScanStep::Stop) break;
    }
    return examined;
}

}  // namespace pictavo
