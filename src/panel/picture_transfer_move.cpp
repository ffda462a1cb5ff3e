// Move Pictures Now: the questions and the window on the UI thread, the
// copying, checking and deleting on a worker thread.

#include <QDir>
#include <mutex>

#include "core/browsing/folder_lists.h"
#include "panel/picture_move.h"
#include "panel/picture_transfer.h"
#include "panel/worker_bridge.h"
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

bool isFile(FileIo& files, const QString& path) {
    FileStatus status;
    return !files.status(path, status) && status.isFile;
}

}  // namespace

struct PictureTransfer::MoveJob {
    QString S, D;     // source and destination folders, ending in a separator
    QString pattern;  // the picture patterns of File2
    std::shared_ptr<FileIo> files;
    std::shared_ptr<WorkerBridge> bridge;
    PictureTransfer* ui = nullptr;  // used only in work handed to the UI thread
    // The latest progress, shown by at most one pending update of the label.
    std::mutex progressMutex;
    MoveProgress progress;
    bool progressPending = false;
};

PictureTransfer::~PictureTransfer() { stopMove(); }

bool PictureTransfer::stopRequested() const { return bridge_ && bridge_->stopRequested(); }

void PictureTransfer::stopMove() {
    if (!worker_.joinable()) return;
    bridge_->requestStop();
    if (bridge_->finishedWithin(kStopWaitMs))
        worker_.join();
    else
        worker_.detach();  // stuck in the system: it ends with the program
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
    if (worker_.joinable()) worker_.join();  // the last move's worker has done its work

    auto job = std::make_shared<MoveJob>();
    job->S = S;
    job->D = D;
    job->pattern = c_.File2->pattern();
    job->files = files_;
    job->bridge = bridge_ = std::make_shared<WorkerBridge>(this);
    job->ui = this;
    worker_ = std::thread([job] {
        runMove(job);
        job->bridge->workerFinished();
    });
}

void PictureTransfer::runMove(const Job& job) {
    FileIo& files = *job->files;
    std::vector<FolderEntry> entries;
    if (const std::error_code error = files.readFolder(job->S, entries)) {
        // A card pulled, or a folder that cannot be read: nothing is copied,
        // and nothing may be offered for deletion.
        if (reportFromWorker(job, QString::fromLocal8Bit(error.message()),
                             QStringLiteral("Unable to copy the file "), job->S))
            postFinish(job, true);
        return;
    }
    const QStringList names = fileListNames(entries, job->pattern);
    QStringList sources;
    for (const QString& name : names) sources << job->S + name;

    removeLeftoverCopies(files, job->D);
    PictureMove move(
        files, sources, [job](const MoveProgress& p) { reportProgress(job, p); },
        &job->bridge->stopFlag());
    bool anyVerified = false;
    if (!copyAll(job, move, names, anyVerified)) return;
    if (!anyVerified) return postFinish(job, true);

    const QString question =
        QStringLiteral("All files have been copied. Do you want to delete all the files in ") +
        job->S + QStringLiteral(" ?");
    auto answer = std::make_shared<Answer>(Answer::No);
    if (!job->bridge->callOnUi([job, question, answer] {
            job->ui->showDestination(job->D);
            *answer = MsgBox(question, Buttons::YesNo);
        }))
        return;
    if (*answer != Answer::Yes) return postFinish(job, true);

    KeptCounts kept;
    if (!deleteAll(job, move, names, kept)) return;
    postFinish(job, false, keptSourcesText(kept));
}

bool PictureTransfer::copyAll(const Job& job, PictureMove& move, const QStringList& names,
                              bool& anyVerified) {
    FileIo& files = *job->files;
    for (const QString& name : names) {
        if (job->bridge->stopRequested()) return false;
        const QString source = job->S + name;
        const QString destination = job->D + name;
        bool replace = false;
        if (isFile(files, destination)) {
            const Answer answer =
                askFromWorker(job,
                              QStringLiteral("The file ") + destination +
                                  QStringLiteral(" already exists. Do you want to overwrite it?"),
                              Buttons::YesNoCancel);
            if (job->bridge->stopRequested()) return false;
            if (answer == Answer::No) {
                move.skip(source);
                continue;
            }
            if (answer == Answer::Cancel) {
                postFinish(job, true);
                return false;
            }
            replace = true;
        }
        if (!isFile(files, source)) {
            move.skip(source);
            continue;
        }
        const CopyResult result = move.copy(source, destination, replace);
        if (job->bridge->stopRequested()) return false;
        if (result.outcome != CopyOutcome::Failed) anyVerified = true;
        if (result.outcome == CopyOutcome::Failed &&
            !reportFromWorker(job, result.errorText, QStringLiteral("Unable to copy the file "),
                              source))
            return false;
    }
    return true;
}

bool PictureTransfer::deleteAll(const Job& job, PictureMove& move, const QStringList& names,
                                KeptCounts& kept) {
    for (const QString& name : names) {
        if (job->bridge->stopRequested()) return false;
        const QString source = job->S + name;
        if (!isFile(*job->files, source)) continue;
        const DeleteResult result = move.deleteSource(source);
        if (result.outcome == DeleteOutcome::Kept) kept.add(result.keptBecause);
        if (result.outcome == DeleteOutcome::Failed &&
            !reportFromWorker(job, result.errorText, QStringLiteral("Unable to delete the file "),
                              source))
            return false;
    }
    return true;
}

Answer PictureTransfer::askFromWorker(const Job& job, const QString& text, Buttons buttons) {
    auto answer = std::make_shared<Answer>(Answer::Cancel);
    job->bridge->callOnUi([text, buttons, answer] { *answer = MsgBox(text, buttons); });
    return *answer;
}

bool PictureTransfer::reportFromWorker(const Job& job, const QString& errorText,
                                       const QString& what, const QString& name) {
    if (askFromWorker(job, errorText + CR + what + name, Buttons::OkCancel) == Answer::Ok)
        return true;
    if (!job->bridge->stopRequested()) postFinish(job, true);
    return false;
}

void PictureTransfer::postFinish(const Job& job, bool enableMove, const QString& keptText) {
    job->bridge->postToUi(
        [ui = job->ui, enableMove, keptText] { ui->finishMove(enableMove, keptText); });
}

void PictureTransfer::reportProgress(const Job& job, const MoveProgress& progress) {
    std::lock_guard lock(job->progressMutex);
    job->progress = progress;
    if (job->progressPending) return;
    job->progressPending = true;
    job->bridge->postToUi([job] {
        MoveProgress latest;
        {
            std::lock_guard lock(job->progressMutex);
            job->progressPending = false;
            latest = job->progress;
        }
        job->ui->showProgress(latest);
    });
}

void PictureTransfer::showProgress(const MoveProgress& progress) {
    c_.progress->setCaption(
        QStringLiteral(" Moving pictures: %1 of %2 files, %3 of %4 MB")
            .arg(progress.filesDone)
            .arg(progress.filesTotal)
            .arg(megabytes(progress.bytesDone), megabytes(progress.bytesTotal)));
}

void PictureTransfer::showDestination(const QString& folder) {
    c_.Drive1->reload();  // a card mounted since the list was read
    c_.Drive1->setDrive(folder);
    c_.Dir1->setPath(folder);
    c_.File1->setPath(folder);
}

void PictureTransfer::finishMove(bool enableMove, const QString& keptText) {
    moving_ = false;
    if (enableMove) {
        c_.Command5[command5::MoveNow]->setEnabled(true);
    } else {
        c_.File1->refresh();
        pathBoxUpdate(0);
    }
    if (!keptText.isEmpty()) MsgBox(keptText);
}

}  // namespace pictavo
