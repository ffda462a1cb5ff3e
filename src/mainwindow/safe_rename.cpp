#include "mainwindow/safe_rename.h"

#include "panel/picture_move.h"
#include "system/file_io.h"
#include "system/rename_into_place.h"

namespace pictavo {

namespace {

// The verified move's copy: the file's own bytes name it on both volumes,
// and the original goes only once its copy was read back and matched.
RenameOutcome copyAcrossVolumes(const QString& from, const QString& to, bool replace) {
    const std::unique_ptr<FileIo> files = makeSystemFileIo();
    PictureMove move(*files, {from});
    if (move.copy(from, to, replace).outcome == CopyOutcome::Failed) return RenameOutcome::NotMoved;
    return move.deleteSource(from).outcome == DeleteOutcome::Deleted ? RenameOutcome::Done
                                                                     : RenameOutcome::SourceKept;
}
}  // namespace

RenameOutcome renameSafely(const QString& from, const QString& to, bool replace) {
    const std::error_code error = renameIntoPlace(from, to, replace);
    if (!error) return RenameOutcome::Done;
    if (error == std::errc::cross_device_link) return copyAcrossVolumes(from, to, replace);
    return RenameOutcome::NotMoved;
}

}  // namespace pictavo
