#pragma once
// Move Pictures Now, once the user has agreed to copy: lists the source
// folder, copies every picture with its sidecars (card_contents.h), with a
// question before an existing file is replaced, asks whether the sources are
// to be deleted, deletes those whose copies were verified, and says at the
// end what stayed on the card and why. It runs on a worker
// thread of its own; each question and each change of a control is handed to
// the UI thread, and a stop asked for there ends the move at the file at hand.

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <mutex>
#include <optional>

#include "core/transfer/card_contents.h"
#include "core/transfer/verified_move.h"
#include "system/file_io.h"
#include "system/user_prompts.h"

namespace pictavo {

class UiThreadBridge;

struct MoveRequest {
    QString source;       // S, ending in a separator
    QString destination;  // D, ending in a separator
    QString pattern;      // the picture patterns of File2
};

// How a move ended.
enum class MoveEnding {
    Stopped,         // a stop was asked for: the window is closing
    Cancelled,       // Cancel at an overwrite question or a failure report
    NothingCopied,   // no copy was verified, so no deletion was offered
    SourcesKept,     // No to the deletion question
    SourcesDeleted,  // Yes to it: the sources of verified copies are gone
};

struct MoveEnd {
    MoveEnding ending = MoveEnding::Stopped;
    QString message;  // to be said at the end; empty for none
};

// The window's side of a move. Every call comes on the UI thread.
class MoveView {
public:
    virtual void showMoveProgress(const MoveProgress& progress) = 0;
    // Right before the deletion question: the main window shows the copies.
    virtual void showDestination(const QString& folder) = 0;
    // The move's end; never called after a stop.
    virtual void moveEnded(const MoveEnd& end) = 0;

protected:
    ~MoveView() = default;
};

class MoveWorker : public std::enable_shared_from_this<MoveWorker> {
public:
    // Made on the UI thread. `target` is the object that `view` is, or that
    // owns it: work for the view is dropped once it is gone.
    MoveWorker(MoveRequest request, std::shared_ptr<FileIo> files, QObject* target, MoveView& view);

    // The whole move, on the worker thread. It ends in one place: the view
    // hears of the end unless the move was stopped.
    void run();

    // UI side.
    void requestStop();
    bool stopRequested() const;
    // Waits at most `milliseconds` for run() to return; true when it has.
    bool finishedWithin(int milliseconds);

private:
    enum class Went { On, Cancelled, Stopped };

    MoveEnd moveAll();
    // The end of a move that did not go on.
    static MoveEnd endAfter(Went went);
    Went copyAll(VerifiedMove& move, const CardContents& card, bool& anyVerified);
    // Copies one listed file; `copied` when its copy is verified.
    Went copyFile(VerifiedMove& move, const QString& name, bool replace, bool& copied);
    // Deletes the sources of verified copies. `left` counts the sidecars that
    // stay although all their pictures went.
    Went deleteAll(VerifiedMove& move, const CardContents& card, KeptCounts& kept, int& left);
    // The answer, or none after a stop.
    std::optional<Answer> ask(const QString& text, Buttons buttons);
    // The failure report with OK and Cancel.
    Went report(const std::error_code& error, const QString& what, const QString& path);
    bool isFile(const QString& path);
    // Keeps at most one update of the progress waiting for the UI thread.
    void reportProgress(const MoveProgress& progress);

    const MoveRequest request_;
    const std::shared_ptr<FileIo> files_;
    MoveView& view_;
    const std::shared_ptr<UiThreadBridge> bridge_;
    std::mutex progressMutex_;
    MoveProgress progress_;
    bool progressPending_ = false;
};

}  // namespace pictavo
