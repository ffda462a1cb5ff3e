/*
 * Tries an in-place rename first. Only a cross-device error falls back to a verified copy and
 * source deletion off the UI thread, and the outcome separates nothing moved from a copy left
 * beside its source.
 */
#include "mainwindow/safe_rename.h"

#include "core/transfer/ui_thread_bridge.h"
#include "core/transfer/verified_move.h"

namespace pictavo {

namespace {

// The original goes only once its copy was read back and matched.
RenameResult moveAcrossVolumes(FileIo& files, const QString& from, const QString& to,
                               bool replace) {
    VerifiedMove move(files, {from});
    const CopyResult copied = move.copy(from, to, replace);
    if (copied.outcome == CopyOutcome::Failed) return {RenameOutcome::NotMoved, copied.error};
    const DeleteResult deleted = move.deleteSource(from);
    if (deleted.outcome == DeleteOutcome::Deleted) return {RenameOutcome::Done, {}};
    return {RenameOutcome::SourceKept, deleted.error};
}

}  // namespace

RenameResult renameSafely(FileIo& files, const QString& from, const QString& to, bool replace) {
    const std::error_code error = files.rename(from, to, replace);
    if (!error) return {RenameOutcome::Done, {}};
    if (error != std::errc::cross_device_link) return {RenameOutcome::NotMoved, error};
    RenameResult result;
    // The result is captured by reference, so reading it afterwards relies on the call having
    // finished.
    runOffUiThread([&] { result = moveAcrossVolumes(files, from, to, replace); });
    return result;
}

}  // namespace pictavo
