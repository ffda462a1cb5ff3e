/*
 * Builds the platform's drive table as a MountDriveTable on this system.
 */
#include "system/unix/mount_drive_table_unix.h"
#include "system/system_drive_table.h"

namespace pictavo {

std::unique_ptr<DriveTable> makeSystemDriveTable() { return std::make_unique<MountDriveTable>(); }

}  // namespace pictavo
