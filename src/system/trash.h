#pragma once
// The desktop's trash.

#include <QString>

namespace pictavo {

// Moves the file at the held path (see native_name.h) to the trash: the
// freedesktop trash of its volume on Linux, the recycle bin on Windows.
// False when there is no trash for it or the move failed; the file is then
// where it was.
bool moveToTrash(const QString& path);

}  // namespace pictavo
