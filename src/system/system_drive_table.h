#pragma once
// The drive table of this platform.

#include <memory>

#include "system/drive_table.h"

namespace pictavo {

std::unique_ptr<DriveTable> makeSystemDriveTable();

}  // namespace pictavo
