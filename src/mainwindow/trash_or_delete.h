#pragma once
#include <QString>

namespace pictavo {

// Moves the file to the desktop's trash where there is one, else deletes it.
// False when the file is still there.
bool moveToTrashOrDelete(const QString& path);

}  // namespace pictavo
