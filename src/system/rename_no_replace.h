#pragma once
// Renaming a file without ever replacing another, in one step of the file
// system, so that a name that appeared after it was checked is not lost.

#include <QString>
#include <system_error>

namespace pictavo {

// Renames `from` to `to` unless an entry named `to` exists. Gives
// errc::file_exists when one does, errc::function_not_supported when the
// file system cannot refuse atomically, and the system's error otherwise.
std::error_code renameNoReplace(const QString& from, const QString& to);

}  // namespace pictavo
