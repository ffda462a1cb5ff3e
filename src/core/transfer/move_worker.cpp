#include "core/transfer/move_worker.h"

#include "core/browsing/file_pattern.h"
#include "core/browsing/natural_order.h"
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

}  // namespace

MoveEnd MoveWorker::endAfter(Went went) {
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
    if (end.ending != MoveEnding::Stopped)
        bridge_->postToUi([self = shared_from_this(), end] { self->view_.moveEnded(end); });
    bridge_->workerFinished();
}

void MoveWorker::requestStop() { bridge_->requestStop(); }

bool MoveWorker::stopRequested() const { return bridge_->stopRequested(); }

bool MoveWorker::finishedWithin(int milliseconds) { return bridge_->finishedWithin(milliseconds); }

MoveEnd MoveWorker::moveAll() {
    const QString& S = request_.source;
    const QString& D = request_.destination;
    QStringList names;
    if (const std::error_code error = files_->listFolder(S, names)) {
        // A card pulled, or a folder that cannot be read: nothing is copied,
        // and nothing may be offered for deletion.
        const Went went = report(error, kUnableToCopy, S);
        return went == Went::On ? endWith(MoveEnding::NothingCopied) : endAfter(went);
    }
    naturalSort(names);
    names = filterByPattern(names, request_.pattern);
    names.removeIf([&](const QString& name) { return !isFile(S + name); });
    QStringList sources;
    for (const QString& name : names) sources << S + name;

    removeLeftoverCopies(*files_, D);
    VerifiedMove move(
        *files_, sources, [this](const MoveProgress& p) { reportProgress(p); },
        &bridge_->stopFlag());
    bool anyVerified = false;
    if (const Went went = copyAll(move, names, anyVerified); went != Went::On)
        return endAfter(went);
    if (!anyVerified) return endWith(MoveEnding::NothingCopied);

    // The answer outlives this frame: a stop lets the worker go on while the
    // question may still be open.
    auto answer = std::make_shared<Answer>(Answer::No);
    if (!bridge_->callOnUi([self = shared_from_this(), answer, question = deletionQuestion(S)] {
            self->view_.showDestination(self->request_.destination);
            *answer = MsgBox(question, Buttons::YesNo);
        }))
        return endWith(MoveEnding::Stopped);
    if (*answer != Answer::Yes) return endWith(MoveEnding::SourcesKept);

    KeptCounts kept;
    if (const Went went = deleteAll(move, names, kept); went != Went::On) return endAfter(went);
    return endWith(MoveEnding::SourcesDeleted, keptSourcesText(kept));
}

MoveWorker::Went MoveWorker::copyAll(VerifiedMove& move, const QStringList& names,
                                     bool& anyVerified) {
    for (const QString& name : names) {
        if (stopRequested()) return Went::Stopped;
        const QString source = request_.source + name;
        const QString destination = request_.destination + name;
        bool replace = false;
        if (isFile(destination)) {
            const std::optional<Answer> answer =
                ask(overwriteQuestion(destination), Buttons::YesNoCancel);
            if (!answer || stopRequested()) return Went::Stopped;
            if (*answer == Answer::Cancel) return Went::Cancelled;
            if (*answer == Answer::No) {
                move.skip(source);
                continue;
            }
            replace = true;
        }
        if (!isFile(source)) {
            move.skip(source);
            continue;
        }
        const CopyResult result = move.copy(source, destination, replace);
        if (stopRequested()) return Went::Stopped;
        if (result.outcome != CopyOutcome::Failed) {
            anyVerified = true;
            continue;
        }
        if (const Went went = report(result.error, kUnableToCopy, source); went != Went::On)
            return went;
    }
    return Went::On;
}

MoveWorker::Went MoveWorker::deleteAll(VerifiedMove& move, const QStringList& names,
                                       KeptCounts& kept) {
    for (const QString& name : names) {
        if (stopRequested()) return Went::Stopped;
        const QString source = request_.source + name;
        if (!isFile(source)) continue;
        const DeleteResult result = move.deleteSource(source);
        if (result.outcome == DeleteOutcome::Kept) kept.add(result.keptBecause);
        if (result.outcome != DeleteOutcome::Failed) continue;
        if (const Went went = report(result.error, kUnableToDelete, source); went != Went::On)
            return went;
    }
    return Went::On;
}

std::optional<Answer> MoveWorker::ask(const QString& text, Buttons buttons) {
    auto answer = std::make_shared<Answer>(Answer::Cancel);
    if (!bridge_->callOnUi([answer, text, buttons] { *answer = MsgBox(text, buttons); }))
        return std::nullopt;
    return *answer;
}

MoveWorker::Went MoveWorker::report(const std::error_code& error, const QString& what,
                                    const QString& path) {
    const std::optional<Answer> answer =
        ask(moveFailureText(error) + CR + what + path, Buttons::OkCancel);
    if (!answer) return Went::Stopped;
    return *answer == Answer::Ok ? Went::On : Went::Cancelled;
}

bool MoveWorker::isFile(const QString& path) {
    FileStatus status;
    return !files_->status(path, status) && status.isFile;
}

void MoveWorker::reportProgress(const MoveProgress& progress) {
    std::lock_guard lock(progressMutex_);
    progress_ = progress;
    if (progressPending_) return;
    progressPending_ = true;
    bridge_->postToUi([self = shared_from_this()] {
        MoveProgress latest;
        {
            std::lock_guard lock(self->progressMutex_);
            self->progressPending_ = false;
            latest = self->progress_;
        }
        self->view_.showMoveProgress(latest);
    });
}

}  // namespace pictavo
