#pragma once
// Drive information: what kind of drive a drive-list entry names, and the
// one walk over a drive list that finds the removable drives (card readers).

#include <QList>
#include <QString>
#include <functional>

#include "system/drive_table.h"

namespace pictavo {

// The type name of the drive classified last; empty until the first call.
inline QString DriveTypeName;

// The name the picture-transfer commands look for.
inline const QString kRemovableDriveName = QStringLiteral("Removeable Drive");

// The type name of a drive type: "Drive Unavailable", "Removeable Drive",
// "Local Drive", "Network Drive", "CDRom", "RamDisk"; "Unknown" when the
// type cannot be determined.
QString driveTypeNameOf(DriveType type);

// Sets DriveTypeName for the drive whose root `entry` names (a drive-list
// entry's root, or any folder on that drive). Never fails.
void ClassifyDrive(const QString& entry);

enum class ScanStep { GoOn, Stop };

// The removable-drive scan. Walks `drives` from index 1 on (the first entry,
// the system's own drive, is never examined), skips drive B, classifies each
// other entry and hands every removable one to `onRemovable`, which says
// whether to go on. Returns how many entries were examined. Reads the list
// as it is; refreshing it is the caller's business.
int scanRemovableDrives(const QList<Drive>& drives,
                        const std::function<ScanStep(int index, const Drive& drive)>& onRemovable);

}  // namespace pictavo
