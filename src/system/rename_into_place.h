#pragma once
// Giving a finished file its real name.

#include <QString>
#include <system_error>

namespace pictavo {

// The ways of renaming without replacing, strongest first. Each file system
// gets the strongest one its driver allows.
enum class NoReplaceWay {
    Atomic,     // the system's rename that refuses an existing name
    Link,       // a hard link under the new name, then the old name removed
    LookFirst,  // a look for the new name right before a plain rename
};

// Renames `from` to `to`. With `replace` an existing file `to` is replaced;
// without it the rename fails with errc::file_exists when any entry named
// `to` exists (a file, a folder, a link even to nothing). It starts with
// `strongest` and falls back to the next way where the driver refuses one
// (network shares and FUSE drivers refuse the atomic way; vfat and exFAT
// refuse links too). Only the last way leaves a short gap in which a file
// that appears under `to` could be replaced.
std::error_code renameIntoPlace(const QString& from, const QString& to, bool replace,
                                NoReplaceWay strongest = NoReplaceWay::Atomic);

}  // namespace pictavo
