/*
 * Copies each source into a temporary file beside its destination, reads that copy back from the
 * medium and compares it byte for byte, and only then renames it into place. At that point it
 * records the status of both the source and the copy. deleteSource removes a source only when such
 * a record exists, the destination folder has been flushed, and neither file has changed in size
 * or times since. Totals come from each source's listed size, and every chunk written or compared
 * reports progress and checks the stop flag. Two aligned chunk buffers are made once and shared by
 * writing and comparing.
 */
#include "core/transfer/verified_move.h"

#include <QFileInfo>
#include <cstring>
#include <new>

#include "core/transfer/temporary_copy.h"

namespace pictavo {

namespace {

// The bytes per read and per comparison, and the size of each buffer.
constexpr qint64 kChunk = 1 << 20;
// Reads from the medium want sector-aligned buffers; a page covers every sector size.
constexpr std::align_val_t kAlignment{4096};

CopyResult failedWith(const std::error_code& error) { return {CopyOutcome::Failed, error}; }

QString folderOf(const QString& path) { return QFileInfo(path).path(); }

// Size and times, to the nanosecond. Not the inode number: vfat and exFAT
// give a file a new one whenever it is read back from the disk.
bool unchanged(const FileStatus& now, const FileStatus& then) {
    return now.size == then.size && now.modified == then.modified && now.changed == then.changed;
}

struct AlignedBuffer {
    // Aligned new must be matched by aligned delete with the same alignment, as the destructor
    // does.
    char* data = static_cast<char*>(::operator new[](kChunk, kAlignment));
    AlignedBuffer() = default;
    // Not copyable, so the memory cannot be freed twice.
    AlignedBuffer(const AlignedBuffer&) = delete;
    AlignedBuffer& operator=(const AlignedBuffer&) = delete;
    ~AlignedBuffer() { ::operator delete[](data, kAlignment); }
};

// Fills the buffer with one chunk from `offset`, fewer bytes only at the end.
std::error_code readChunk(OpenFile& file, qint64 offset, char* buffer, qint64& got) {
    got = 0;
    // readAt may return fewer bytes than asked, so this loops. Example: with a file 1.5 chunks
    // long, the first call fills kChunk and the second gets half a chunk.
    while (got < kChunk) {
        qint64 part = 0;
        if (std::error_code error = file.readAt(offset + got, buffer + got, kChunk - got, part))
            return error;
        // Zero bytes means the end of the file, so got stays short.
        if (part == 0) break;
        got += part;
    }
    return {};
}

}  // namespace

void KeptCounts::add(KeptBecause why) {
    switch (why) {
        case KeptBecause::NotCopied:
            ++notCopied;
            break;
        case KeptBecause::NotChecked:
            ++notChecked;
            break;
        case KeptBecause::ChangedSince:
            ++changedSince;
            break;
    }
}

QString keptSourcesText(const KeptCounts& kept) {
    QStringList sentences;
    const auto say = [&](int count, const char* one, const char* many) {
        // A count of zero adds no sentence.
        if (count == 1) sentences << QString::fromLatin1(one);
        if (count > 1) sentences << QString::fromLatin1(many).arg(count);
    };
    say(kept.notChecked, "1 picture was kept on the card because its copy could not be checked.",
        "%1 pictures were kept on the card because their copies could not be checked.");
    say(kept.changedSince, "1 picture was kept on the card because it changed after it was copied.",
        "%1 pictures were kept on the card because they changed after they were copied.");
    say(kept.notCopied, "1 picture was kept on the card because it was not copied.",
        "%1 pictures were kept on the card because they were not copied.");
    return sentences.join(QChar(13));
}

bool isSameFolder(FileIo& files, const QString& first, const QString& second) {
    FileStatus a, b;
    // If either status fails, they are not treated as the same folder.
    if (files.status(first, a) || files.status(second, b)) return false;
    return a.isFolder && b.isFolder && a.sameFileAs(b);
}

struct VerifiedMove::Buffers {
    AlignedBuffer first;
    AlignedBuffer second;
};

VerifiedMove::VerifiedMove(FileIo& files, const QStringList& sources, ProgressReport report,
                           const std::atomic<bool>* stop)
    : files_(files),
      report_(std::move(report)),
      stop_(stop),
      buffers_(std::make_unique<Buffers>()) {
    // Every source is counted up front, so the totals are complete before the first copy.
    for (const QString& source : sources) listedSize(source);
}

VerifiedMove::~VerifiedMove() = default;

// Memoized per path, so a path listed twice adds to the totals once. A failed status counts as
// size 0.
qint64 VerifiedMove::listedSize(const QString& source) {
    const auto listed = sizes_.constFind(source);
    if (listed != sizes_.cend()) return *listed;
    FileStatus status;
    const qint64 size = files_.status(source, status) ? 0 : status.size;
    sizes_.insert(source, size);
    ++progress_.filesTotal;
    progress_.bytesTotal += size;
    return size;
}

void VerifiedMove::finishFile(const QString& source, qint64 bytesAtStart, bool copied) {
    // Resets to the count before this file and adds the full listed size only on success. Example:
    // start 100, size 50, a failure after 30 written gives 100, and success gives 150.
    progress_.bytesCopied = bytesAtStart;
    // A source copied a second time adds nothing.
    if (copied && !copied_.contains(source)) {
        copied_.insert(source);
        ++progress_.filesCopied;
        progress_.bytesCopied += sizes_.value(source);
    }
    report();
}

void VerifiedMove::report() {
    if (report_) report_(progress_);
}

std::error_code VerifiedMove::reportOrStop() {
    report();
    // stop_ may be null, and then the copy never stops early.
    if (stop_ && stop_->load()) return std::make_error_code(std::errc::operation_canceled);
    return {};
}

void VerifiedMove::skip(const QString& source) {
    // Recorded so that deleteSource says NotCopied. listedSize keeps the file in the totals.
    skipped_.insert(source);
    listedSize(source);
    report();
}

CopyResult VerifiedMove::copy(const QString& source, const QString& destination,
                              bool replaceExisting) {
    listedSize(source);
    const qint64 bytesAtStart = progress_.bytesCopied;
    const CopyResult result = copyVerified(source, destination, replaceExisting);
    finishFile(source, bytesAtStart, result.outcome != CopyOutcome::Failed);
    return result;
}

CopyResult VerifiedMove::copyVerified(const QString& source, const QString& destination,
                                      bool replace) {
    std::unique_ptr<OpenFile> original;
    // The original is opened with ReadFrom::Memory, and the read-back below uses ReadFrom::Medium,
    // so the comparison sees what reached the disk.
    if (std::error_code e = files_.openForReading(source, ReadFrom::Memory, original))
        return failedWith(e);
    FileStatus before;
    if (std::error_code e = original->status(before)) return failedWith(e);
    FileStatus existing;
    // A destination that is the source itself is refused before anything is written.
    if (!files_.status(destination, existing) && existing.sameFileAs(before))
        return failedWith(MoveError::SameFile);

    TemporaryCopy copy(files_);
    // From here on, any early return lets TemporaryCopy's destructor remove the temporary file.
    if (std::error_code e = copy.create(destination)) return failedWith(e);
    if (std::error_code e = writeCopy(*original, *copy.file, source, before.modified))
        return failedWith(e);
    // The writer is closed before the copy is reopened for reading.
    copy.file.reset();

    std::unique_ptr<OpenFile> readBack;
    if (std::error_code e = files_.openForReading(copy.path(), ReadFrom::Medium, readBack))
        return failedWith(e);
    bool same = false;
    if (std::error_code e = sameContent(*original, *readBack, same)) return failedWith(e);
    if (!same) return failedWith(MoveError::CopyDiffers);
    readBack.reset();
    FileStatus after;
    // Taken after the comparison, so deleteSource compares against the source as it stood once
    // verified.
    if (std::error_code e = original->status(after)) return failedWith(e);

    CopyOutcome outcome = CopyOutcome::Copied;
    // Without replace, a name that already exists fails with file_exists.
    if (std::error_code e = files_.rename(copy.path(), destination, replace)) {
        // A file of that name appeared meanwhile. It stays; when it holds
        // what the source holds, the source is as safe as after a copy.
        if (replace || e != std::errc::file_exists) return failedWith(e);
        std::unique_ptr<OpenFile> there;
        FileStatus thereStatus;
        if (files_.openForReading(destination, ReadFrom::Memory, there) ||
            there->status(thereStatus))
            return failedWith(e);
        // The name may have appeared as a link to the source itself: a
        // "copy" that is the source is no copy at all.
        if (thereStatus.sameFileAs(after)) return failedWith(MoveError::SameFile);
        bool sameThere = false;
        if (sameContent(*original, *there, sameThere) || !sameThere) return failedWith(e);
        outcome = CopyOutcome::AlreadyThere;
    } else {
        // The path is cleared so the destructor leaves the renamed file alone.
        copy.placed();
    }
    // A new name in this folder means it must be flushed again before a deletion.
    flushedFolders_.remove(folderOf(destination));

    FileStatus placed;
    // If this status fails, no record is kept, so the source is later kept as NotChecked, although
    // the copy reports success.
    if (!files_.status(destination, placed))
        verified_.insert(source, VerifiedCopy{destination, after, placed});
    return {outcome, {}};
}

std::error_code VerifiedMove::writeCopy(OpenFile& original, OpenFile& copy, const QString& source,
                                        const FileTime& modified) {
    const qint64 bytesAtStart = progress_.bytesCopied;
    const qint64 share = sizes_.value(source);
    char* buffer = buffers_->first.data;
    for (qint64 offset = 0;;) {
        qint64 got = 0;
        if (std::error_code e = readChunk(original, offset, buffer, got)) return e;
        if (got == 0) break;
        if (std::error_code e = copy.write(buffer, got)) return e;
        offset += got;
        // Capped at the listed size. Example: share 100 and offset 150 add 100, so a file that
        // grew does not eat into others' share.
        progress_.bytesCopied = bytesAtStart + qMin(offset, share);
        if (std::error_code e = reportOrStop()) return e;
    }
    // The time is set before flush and close, so it reaches the disk with the data.
    if (std::error_code e = copy.setModificationTime(modified)) return e;
    if (std::error_code e = copy.flush()) return e;
    return copy.close();
}

std::error_code VerifiedMove::sameContent(OpenFile& first, OpenFile& second, bool& same) {
    same = false;
    char* a = buffers_->first.data;
    char* b = buffers_->second.data;
    for (qint64 offset = 0;;) {
        qint64 gotA = 0, gotB = 0;
        if (std::error_code e = readChunk(first, offset, a, gotA)) return e;
        if (std::error_code e = readChunk(second, offset, b, gotB)) return e;
        // Different lengths or bytes end with same false and no error. Two empty reads are equal
        // and end the loop.
        if (gotA != gotB || std::memcmp(a, b, size_t(gotA)) != 0) return {};
        if (gotA == 0) break;
        offset += gotA;
        // A stop during the comparison returns operation_canceled.
        if (std::error_code e = reportOrStop()) return e;
    }
    same = true;
    return {};
}

std::error_code VerifiedMove::flushFolderOnce(const QString& folder) {
    // Each folder is flushed once until a new name lands in it.
    if (flushedFolders_.contains(folder)) return {};
    if (std::error_code e = files_.flushFolder(folder)) return e;
    flushedFolders_.insert(folder);
    return {};
}

DeleteResult VerifiedMove::deleteSource(const QString& source) {
    const auto found = verified_.constFind(source);
    // With no record, a skipped source is NotCopied and any other is NotChecked.
    if (found == verified_.cend())
        return {DeleteOutcome::Kept,
                {},
                skipped_.contains(source) ? KeptBecause::NotCopied : KeptBecause::NotChecked};
    const VerifiedCopy verified = *found;
    // The copy's name must be on the medium before its source goes.
    if (std::error_code e = flushFolderOnce(folderOf(verified.destination)))
        return {DeleteOutcome::Failed, e};
    FileStatus now, copy;
    // A failed status of either file also keeps the source, as ChangedSince.
    if (files_.status(source, now) || !unchanged(now, verified.source) ||
        files_.status(verified.destination, copy) || !unchanged(copy, verified.copy))
        return {DeleteOutcome::Kept, {}, KeptBecause::ChangedSince};
    if (std::error_code e = files_.remove(source)) return {DeleteOutcome::Failed, e};
    // The record goes with the file, so a second call returns Kept.
    verified_.remove(source);
    return {DeleteOutcome::Deleted, {}};
}

}  // namespace pictavo
