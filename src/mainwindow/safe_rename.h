#pragma once
// Giving a file another name so that the change either completes or leaves
// both files as they were.

#include <QString>

namespace pictavo {

enum class RenameOutcome {
    Done,
    NotMoved,    // nothing changed: the source keeps its name
    SourceKept,  // the file was copied to the new name but its source could not be deleted
};

// Gives the file `from` the path `to`. With `replace` an existing file `to`
// is replaced; without it, any entry named `to` makes the rename fail. It is
// the rename of renameIntoPlace(), which works on every file system; only
// when the two paths lie on different volumes is the file copied to a
// temporary name beside `to`, compared with its source, renamed into place,
// and then the source deleted.
RenameOutcome renameSafely(const QString& from, const QString& to, bool replace);

}  // namespace pictavo
