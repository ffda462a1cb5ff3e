// Move Pictures Now on the UI thread: the copy question, the start of the
// worker that moves (core/transfer/move_worker.h), and the window's side of
// the move: its progress, the destination shown and its end.

#include <QDir>

#include "core/transfer/move_worker.h"
#include "core/transfer/verified_move.h"
#include "panel/picture_transfer.h"
#include "system/message.h"
#include "system/time_limited.h"

namespace pictavo {

namespace {

// How long Exit waits for the file at hand to end.
constexpr int kStopWaitMs = 5000;

void endWithSeparator(TextBox* box) {
    if (!box->text().endsWith(QDir::separator())) box->setText(box->text() + QDir::separator());
}

QString megabytes(qint64 bytes) { return QString::number(double(bytes) / (1024 * 1024), 'f', 1); }

}  // namespace

PictureTransfer::~PictureTransfer() { stopMove(); }

bool PictureTransfer::stopRequested() const { return worker_ && worker_->stopRequested(); }

void PictureTransfer::stopMove() {
    if (!workerThread_.joinable()) return;
    worker_->requestStop();
    if (worker_->finishedWithin(kStopWaitMs))
        workerThread_.join();
    else
        workerThread_.detach();  // stuck in the system: it ends with the program
}

void PictureTransfer::movePicturesNow() {
    if (moving_) return;  // one move at a time; a click during a move does nothing
    CommandButton* moveButton = c_.Command5[command5::MoveNow];
    endWithSeparator(c_.Text2[1]);
    endWithSeparator(c_.Text2[0]);
    const QString S = c_.Text2[0]->text();
    const QString D = c_.Text2[1]->text();
    // A disk that does not answer is no reason to refuse: the worker reports it.
    const auto sameFolder = [files = files_, S, D] { return isSameFolder(*files, S, D); };
    if (S.compare(D, Qt::CaseInsensitive) == 0 ||
        answerWithin(QStringLiteral("isSameFolder ") + S + u'\n' + D, kCheckLimit, sameFolder)
            .value_or(false)) {
        moveButton->setEnabled(false);
        return;
    }
    if (MsgBox(QStringLiteral("Copy all files from ") + S + QStringLiteral(" to ") + D +
                   QStringLiteral("  ?"),
               Buttons::YesNo) != Answer::Yes)
        return;
    moveButton->setEnabled(false);
    moving_ = true;
    if (workerThread_.joinable()) workerThread_.join();  // the last move's worker is done

    MoveView& view = *this;
    worker_ =
        std::make_shared<MoveWorker>(MoveRequest{S, D, c_.File2->pattern()}, files_, this, view);
    workerThread_ = std::thread([worker = worker_] { worker->run(); });
}

void PictureTransfer::showMoveProgress(const MoveProgress& progress) {
    c_.progress->setCaption(
        QStringLiteral(" Moving pictures: %1 of %2 files, %3 of %4 MB")
            .arg(progress.filesCopied)
            .arg(progress.filesTotal)
            .arg(megabytes(progress.bytesCopied), megabytes(progress.bytesTotal)));
}

void PictureTransfer::showDestination(const QString& folder) {
    c_.Drive1->reload();  // a card mounted since the list was read
    c_.Drive1->setDrive(folder);
    c_.Dir1->setPath(folder);
    c_.File1->setPath(folder);
}

void PictureTransfer::moveEnded(const MoveEnd& end) {
    moving_ = false;
    if (end.ending == MoveEnding::SourcesDeleted) {
        c_.File1->refresh();
        pathBoxUpdate(0);
    } else {
        c_.Command5[command5::MoveNow]->setEnabled(true);
    }
    if (!end.message.isEmpty()) MsgBox(end.message);
}

}  // namespace pictavo
