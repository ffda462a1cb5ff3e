#pragma once
// Giving a file another name so that the change either completes or leaves
// both files as they were.

#include <QString>
#include <system_error>

#include "system/file_io.h"

namespace pictavo {

enum class RenameOutcome {
    Done,
    NotMoved,    // nothing changed: the source keeps its name
    SourceKept,  // the file was copied to the new name but its source could not be deleted
};

struct RenameResult {
    RenameOutcome outcome = RenameOutcome::NotMoved;
    // Why not Done: a system error or a MoveError. Empty for a source kept
    // because it changed after it was copied.
    std::error_code error;
};

// Gives the file `from` the path `to` through `files`. With `replace` an
// existing file `to` is replaced; without it, any entry named `to` makes the
// rename fail. It is the port's rename, which works on every file system;
// only when the two paths lie on different volumes is the file moved as the
// picture move moves one (a verified copy beside `to`, renamed into place,
// then the source deleted), on a thread of its own while the window goes on
// answering.
RenameResult renameSafely(FileIo& files, const QString& from, const QString& to, bool replace);

}  // namespace pictavo
