/*
 * Runs one move on the worker thread. moveAll lists the source, copies pictures with their
 * sidecars through one VerifiedMove, asks about deletion, deletes the verified sources and returns
 * a single MoveEnd, which run passes to the view unless the move was stopped. Each dialog goes
 * through ask or callOnUi: these block the worker until the UI thread answers and give no answer
 * after a stop. Each step returns a Went, and any value other than On unwinds at once to an
 * ending. Progress comes from VerifiedMove's callback and is merged so that at most one update
 * waits on the UI thread.
 */
#include "core/transfer/move_worker.h"

#include <QSet>
#include <algorithm>

#include "core/browsing/folder_lists.h"
#include "core/transfer/move_errors.h"
#include "core/transfer/temporary_copy.h"
#include "core/transfer/ui_thread_bridge.h"
#include "system/message.h"

namespace pictavo {

namespace {

const QString kUnableToCopy = QStringLiteral("Unable to copy the file ");
const QString kUnableToDelete = QStringLiteral("Unable to delete the file ");

QString overwriteQuestion(const QString& destination) {
    return QStringLiteral("The file ") + destination +
           QStringLiteral(" already exists. Do you want to overwrite it?");
}

QString deletionQuestion(const QString& source) {
    return QStringLiteral("All files have been copied. Do you want to delete all the files in ") +
           source + QStringLiteral(" ?");
}

MoveEnd endWith(MoveEnding ending, const QString& message = {}) { return {ending, message}; }

// Files that are not pictures stay where they are, and the end says so.
QString stayingFilesText(int count) {
    // A count of zero gives an empty string, which joinSentences drops.
    if (count == 1) return QStringLiteral("1 file that is not a picture stays on the card.");
    if (count > 1)
        return QStringLiteral("%1 files that are not pictures stay on the card.").arg(count);
    return {};
}

// The sentences of one message, each on a line of its own.
QString joinSentences(QStringList sentences) {
    // Drops empty sentences, so stayingFilesText(0), or a keptSourcesText with no counts, leaves
    // no blank line.
    sentences.removeAll(QString());
    return sentences.join(CR);
}

}  // namespace

MoveEnd MoveWorker::endAfter(Went went) {
    // Callers pass only a Went other than On, so anything that is not Stopped is Cancelled.
    return endWith(went == Went::Stopped ? MoveEnding::Stopped : MoveEnding::Cancelled);
}

MoveWorker::MoveWorker(MoveRequest request, std::shared_ptr<FileIo> files, QObject* target,
                       MoveView& view)
    : request_(std::move(request)),
      files_(std::move(files)),
      view_(view),
      bridge_(std::make_shared<UiThreadBridge>(target)) {}

void MoveWorker::run() {
    const MoveEnd end = moveAll();
    // A stopped move tells the view nothing, because the window is closing. workerFinished comes
    // after the post, so finishedWithin turns true only once the end has been queued.
    if (end.ending != MoveEnding::Stopped)
        bridge_->postToUi([self = shared_from_this(), end] { self->view_.moveEnded(end); });
    bridge_->workerFinished();
}

void MoveWorker::requestStop() { bridge_->requestStop(); }

bool MoveWorker::stopRequested() const { return bridge_->stopRequested(); }

bool MoveWorker::finishedWithin(int milliseconds) { return bridge_->finishedWithin(milliseconds); }

MoveEnd MoveWorker::moveAll() {
    const QString& S = request_.source;
    std::vector<FolderEntry> entries;
    if (const std::error_code error = files_->readFolder(S, entries)) {
        // A card pulled, or a folder that cannot be read: nothing is copied,
        // and nothing may be offered for deletion.
        const Went went = report(error, kUnableToCopy, S);
        // Even OK on the report ends the move, as NothingCopied, because there is nothing to copy.
        // Cancel or a stop ends it as that.
        return went == Went::On ? endWith(MoveEnding::NothingCopied) : endAfter(went);
    }
    const CardContents card = sortCard(fileListNames(entries), request_.pattern);
    QStringList sources;
    // S ends in a separator, so the path is a plain concatenation. Only pictures and sidecars are
    // listed, so files that stay never count toward the progress totals.
    for (const QString& name : card.pictures + card.sidecars) sources << S + name;

    // Done before any copy, so temporary copies that an earlier crash left in D are cleared.
    // Locked ones that belong to a running move stay.
    removeLeftoverCopies(*files_, request_.destination);
    VerifiedMove move(
        *files_, sources, [this](const MoveProgress& p) { reportProgress(p); },
        &bridge_->stopFlag());
    bool anyVerified = false;
    if (const Went went = copyAll(move, card, anyVerified); went != Went::On) return endAfter(went);
    // A folder without pictures says why nothing was moved.
    if (!anyVerified)
        return endWith(MoveEnding::NothingCopied,
                       card.pictures.isEmpty() ? stayingFilesText(card.staying.size()) : QString());

    // The answer outlives this frame: a stop lets the worker go on while the
    // question may still be open.
    auto answer = std::make_shared<Answer>(Answer::No);
    // False means a stop came, or the target is gone, before the question was answered.
    if (!bridge_->callOnUi([self = shared_from_this(), answer, question = deletionQuestion(S)] {
            self->view_.showDestination(self->request_.destination);
            *answer = MsgBox(question, Buttons::YesNo);
        }))
        return endWith(MoveEnding::Stopped);
    // No keeps every source. The No set when answer was made covers a dialog that never wrote.
    if (*answer != Answer::Yes) return endWith(MoveEnding::SourcesKept);

    KeptCounts kept;
    int sidecarsLeft = 0;
    if (const Went went = deleteAll(move, card, kept, sidecarsLeft); went != Went::On)
        return endAfter(went);
    // Example: two pictures kept as NotChecked and one non-picture staying give two lines, the
    // kept sentence first.
    return endWith(MoveEnding::SourcesDeleted,
                   joinSentences({keptSourcesText(kept),
                                  stayingFilesText(card.staying.size() + sidecarsLeft)}));
}

// A picture's overwrite question covers its sidecars: it names the picture
// when the destination has it, else the first of its sidecars there.
MoveWorker::Went MoveWorker::copyAll(VerifiedMove& move, const CardContents& card,
                                     bool& anyVerified) {
    QSet<QString> sidecarsDone;  // a RAW+JPEG pair's sidecar goes with the first of the two
    for (const QString& picture : card.pictures) {
        if (stopRequested()) return Went::Stopped;
        QStringList sidecars;
        // A sidecar already copied with the other picture of a RAW+JPEG pair is left out here.
        for (const QString& sidecar : card.sidecarsOf.value(picture))
            if (!sidecarsDone.contains(sidecar)) sidecars << sidecar;
        QString taken;
        // The picture is checked first. Example: IMG.CR2 is absent in D but IMG.xmp is there, so
        // the question names IMG.xmp.
        for (const QString& name : QStringList{picture} + sidecars) {
            if (isFile(request_.destination + name)) {
                taken = name;
                break;
            }
        }
        bool replace = false;
        if (!taken.isEmpty()) {
            const std::optional<Answer> answer =
                ask(overwriteQuestion(request_.destination + taken), Buttons::YesNoCancel);
            // No answer means a stop. A stop that came while the box was open also wins over
            // whatever was answered.
            if (!answer || stopRequested()) return Went::Stopped;
            if (*answer == Answer::Cancel) return Went::Cancelled;
            if (*answer == Answer::No) {
                // Marked skipped, so its deletion later is kept as NotCopied. Its sidecars are not
                // marked done, so another picture that shares them asks again.
                move.skip(request_.source + picture);
                continue;
            }
            // The Yes covers the picture and every sidecar copied with it.
            replace = true;
        }
        bool copied = false;
        if (const Went went = copyFile(move, picture, replace, copied); went != Went::On)
            return went;
        if (!copied) continue;  // its sidecars stay with it
        anyVerified = true;
        for (const QString& sidecar : sidecars) {
            // Marked before its copy, so a sidecar whose copy failed is not tried again for the
            // pair's other picture.
            sidecarsDone << sidecar;
            bool sidecarCopied = false;
            if (const Went went = copyFile(move, sidecar, replace, sidecarCopied); went != Went::On)
                return went;
        }
    }
    return Went::On;
}

MoveWorker::Went MoveWorker::copyFile(VerifiedMove& move, const QString& name, bool replace,
                                      bool& copied) {
    const QString source = request_.source + name;
    copied = false;
    // A listed file that is gone by now is marked skipped rather than reported.
    if (!isFile(source)) {
        move.skip(source);
        return Went::On;
    }
    const CopyResult result = move.copy(source, request_.destination + name, replace);
    // A copy cut short by a stop fails with operation_canceled. This returns Stopped without a
    // report.
    if (stopRequested()) return Went::Stopped;
    // AlreadyThere counts as copied, because the file in D holds the same bytes.
    copied = result.outcome != CopyOutcome::Failed;
    if (copied) return Went::On;
    // OK on the report returns On, and the move goes on to the next file.
    return report(result.error, kUnableToCopy, source);
}

// A picture goes only when its sidecars were copied too, and a sidecar only
// once every picture it belongs to has gone: nothing is parted from what
// belongs to it on the card.
MoveWorker::Went MoveWorker::deleteAll(VerifiedMove& move, const CardContents& card,
                                       KeptCounts& kept, int& left) {
    const QString& S = request_.source;
    QSet<QString> sidecarsStaying;
    for (const QString& picture : card.pictures) {
        if (stopRequested()) return Went::Stopped;
        const QString source = S + picture;
        // A source that is already gone is skipped and counted nowhere.
        if (!isFile(source)) continue;
        const QStringList sidecars = card.sidecarsOf.value(picture);
        const bool sidecarsSafe =
            std::all_of(sidecars.begin(), sidecars.end(), [&](const QString& sidecar) {
                // A sidecar that has vanished from the card can no longer be parted from its
                // picture.
                return move.verified(S + sidecar) || !isFile(S + sidecar);
            });
        // A picture that was not copied itself is kept for its own reason.
        const DeleteResult result =
            sidecarsSafe || !move.verified(source)
                ? move.deleteSource(source)
                : DeleteResult{DeleteOutcome::Kept, {}, KeptBecause::NotChecked};
        if (result.outcome == DeleteOutcome::Deleted) continue;
        // Any picture that stays keeps all its sidecars, so a sidecar shared by a RAW+JPEG pair
        // stays if either picture stays.
        for (const QString& sidecar : sidecars) sidecarsStaying << sidecar;
        // Failed is not counted as kept; it is reported below instead.
        if (result.outcome == DeleteOutcome::Kept) kept.add(result.keptBecause);
        if (result.outcome != DeleteOutcome::Failed) continue;
        if (const Went went = report(result.error, kUnableToDelete, source); went != Went::On)
            return went;
    }
    for (const QString& sidecar : card.sidecars) {
        if (stopRequested()) return Went::Stopped;
        const QString source = S + sidecar;
        if (sidecarsStaying.contains(sidecar) || !isFile(source)) continue;
        const DeleteResult result = move.deleteSource(source);
        if (result.outcome == DeleteOutcome::Deleted) continue;
        // Kept and Failed both count. Example: a sidecar whose copy was never verified, while its
        // picture went, is Kept and adds one.
        ++left;
        if (result.outcome != DeleteOutcome::Failed) continue;
        if (const Went went = report(result.error, kUnableToDelete, source); went != Went::On)
            return went;
    }
    return Went::On;
}

std::optional<Answer> MoveWorker::ask(const QString& text, Buttons buttons) {
    // The default is overwritten once the box has run.
    auto answer = std::make_shared<Answer>(Answer::Cancel);
    if (!bridge_->callOnUi([answer, text, buttons] { *answer = MsgBox(text, buttons); }))
        return std::nullopt;
    return *answer;
}

MoveWorker::Went MoveWorker::report(const std::error_code& error, const QString& what,
                                    const QString& path) {
    const std::optional<Answer> answer =
        ask(moveFailureText(error) + CR + what + path, Buttons::OkCancel);
    // No answer becomes Stopped, OK becomes On, and Cancel becomes Cancelled.
    if (!answer) return Went::Stopped;
    return *answer == Answer::Ok ? Went::On : Went::Cancelled;
}

bool MoveWorker::isFile(const QString& path) {
    FileStatus status;
    // A failed status counts as not a file.
    return !files_->status(path, status) && status.isFile;
}

void MoveWorker::reportProgress(const MoveProgress& progress) {
    // The latest progress always replaces the stored one. Only the first report since the UI last
    // ran posts work, and the UI reads whatever is latest then. Example: three reports before the
    // UI runs cause one post, and it shows the third.
    std::lock_guard lock(progressMutex_);
    progress_ = progress;
    if (progressPending_) return;
    progressPending_ = true;
    bridge_->postToUi([self = shared_from_this()] {
        MoveProgress latest;
        {
            std::lock_guard lock(self->progressMutex_);
            // Cleared under the lock together with the read, so a report arriving after this posts
            // again.
            self->progressPending_ = false;
            latest = self->progress_;
        }
        self->view_.showMoveProgress(latest);
    });
}

}  // namespace pictavo
