#pragma once
// Giving a finished file its real name.

#include <QString>
#include <system_error>

namespace pictavo {

// Renames `from` to `to` in one step of the file system. With `replace` an
// existing file `to` is replaced; without it the rename fails with
// errc::file_exists when an entry named `to` exists. Where the file system
// cannot refuse atomically, it looks first.
std::error_code renameIntoPlace(const QString& from, const QString& to, bool replace);

}  // namespace pictavo
