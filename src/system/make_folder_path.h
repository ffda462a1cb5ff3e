#pragma once
// Creating a folder together with its missing parents.

#include <QString>

namespace pictavo {

// Appends the platform separator to the path if it has none, creates every
// missing folder of it, and on failure shows "Unable to create " and the
// path. Never fails towards its caller.
void MakeFolderPath(QString& path);

}  // namespace pictavo
