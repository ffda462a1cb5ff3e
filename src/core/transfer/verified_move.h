#pragma once
// Moving files without ever losing one. Each file is copied to a
// temporary name beside its destination, with every write checked; the copy
// is flushed to the medium, read back from the medium and compared with its
// source, given the source's modification time, and only then renamed into
// place. Every failure removes the temporary file, so nothing half-copied is
// left under a real name. A source is deleted only when its copy was
// verified (or its destination already held the same content) and neither
// has changed since.
//
// Every step goes through the FileIo port it is given, and every failure comes
// back as an outcome with its error code. A move runs on a worker thread:
// nothing here touches a window. A stop asked for from another thread ends
// the file at hand at its next chunk, with its temporary file removed.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>

#include "core/transfer/move_errors.h"
#include "system/file_io.h"

namespace pictavo {

// How far a move has come. Only what was copied counts: a file skipped, not
// found or whose copy failed adds nothing. The bytes include those of the
// file being copied so far.
struct MoveProgress {
    int filesCopied = 0;
    int filesTotal = 0;
    qint64 bytesCopied = 0;
    qint64 bytesTotal = 0;
};

enum class CopyOutcome {
    Copied,        // verified and in place
    AlreadyThere,  // the destination appeared meanwhile holding the same content
    Failed,        // nothing changed at the destination; error says why
};

struct CopyResult {
    CopyOutcome outcome = CopyOutcome::Failed;
    // A system error, a MoveError, or errc::operation_canceled after a stop.
    std::error_code error;
};

enum class DeleteOutcome {
    Deleted,
    Kept,    // not verified, or the source or its copy changed since: left alone
    Failed,  // error says why
};

// Why a source was kept.
enum class KeptBecause {
    NotCopied,     // skipped (the user kept the file already there) or not found
    NotChecked,    // its copy failed or could not be checked
    ChangedSince,  // the source or its copy changed after the copy was checked
};

// How many sources a deletion kept, by why.
struct KeptCounts {
    int notCopied = 0;
    int notChecked = 0;
    int changedSince = 0;
    void add(KeptBecause why);
};

// The one message at the end of a deletion that kept sources: how many and
// why, a sentence for each reason, joined by carriage returns.
QString keptSourcesText(const KeptCounts& kept);

struct DeleteResult {
    DeleteOutcome outcome = DeleteOutcome::Kept;
    std::error_code error;
    KeptBecause keptBecause = KeptBecause::NotChecked;  // for Kept
};

// True when both paths name one existing folder, also through a link or a
// second mount of it.
bool isSameFolder(FileIo& files, const QString& first, const QString& second);

class VerifiedMove {
public:
    // Called after every chunk of a copy or its check, so the caller can keep
    // the window responsive during a large file.
    using ProgressReport = std::function<void(const MoveProgress&)>;

    // `sources` are the files to be moved, for the totals of the progress.
    // While `stop` (when given) is set, a copy ends at its next chunk.
    VerifiedMove(FileIo& files, const QStringList& sources, ProgressReport report = {},
                 const std::atomic<bool>* stop = nullptr);
    ~VerifiedMove();

    // Copies `source` to the file `destination`. An existing destination is
    // replaced only with `replaceExisting` (the user agreed to overwrite it).
    CopyResult copy(const QString& source, const QString& destination, bool replaceExisting);
    // Notes a listed file that is not copied (skipped, or gone): it is kept
    // as not copied, and not counted as copied.
    void skip(const QString& source);
    // Deletes `source` only when its copy was verified, the destination's
    // folder entry is on the medium, and source and copy are unchanged since.
    DeleteResult deleteSource(const QString& source);
    // True while `source` has a verified copy whose source was not deleted.
    bool verified(const QString& source) const { return verified_.contains(source); }

    const MoveProgress& progress() const { return progress_; }

private:
    struct VerifiedCopy {
        QString destination;
        FileStatus source;
        FileStatus copy;
    };

    qint64 listedSize(const QString& source);
    void finishFile(const QString& source, qint64 bytesAtStart, bool copied);
    void report();
    CopyResult copyVerified(const QString& source, const QString& destination, bool replace);
    // Writes the whole source into the copy, gives it the source's time,
    // flushes and closes it.
    std::error_code writeCopy(OpenFile& original, OpenFile& copy, const QString& source,
                              const FileTime& modified);
    // Reports progress; errc::operation_canceled once a stop was asked for.
    std::error_code reportOrStop();
    std::error_code sameContent(OpenFile& first, OpenFile& second, bool& same);
    std::error_code flushFolderOnce(const QString& folder);

    FileIo& files_;
    ProgressReport report_;
    MoveProgress progress_;
    QHash<QString, qint64> sizes_;  // every file of the move, by source
    const std::atomic<bool>* stop_;
    QSet<QString> copied_;
    QSet<QString> skipped_;
    QHash<QString, VerifiedCopy> verified_;
    QSet<QString> flushedFolders_;
    struct Buffers;
    std::unique_ptr<Buffers> buffers_;
};

}  // namespace pictavo
