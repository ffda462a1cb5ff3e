/*
 * Wraps a real file port. Each operation first runs its hook from FaultyFileIo; a returned error
 * is passed back without the real operation running. Otherwise the call goes to the real port.
 * Opened and created files are wrapped in FaultyFile, which applies the read, write and flush
 * hooks and can alter bytes read from the medium. Each wrapped file holds a reference to its
 * FaultyFileIo, so the port must outlive every file it opens.
 */
#include "support/faulty_file_io.h"

namespace pictavo::test {

namespace {

class FaultyFile : public OpenFile {
public:
    FaultyFile(FaultyFileIo& owner, std::unique_ptr<OpenFile> real, QString path, ReadFrom from)
        : owner_(owner), real_(std::move(real)), path_(std::move(path)), from_(from) {}

    std::error_code readAt(qint64 offset, char* buffer, qint64 size, qint64& got) override {
        // Zeroed first, so a read stopped by the hook reports no bytes read.
        got = 0;
        if (owner_.beforeRead)
            if (std::error_code e = owner_.beforeRead(path_, offset)) return e;
        const std::error_code e = real_->readAt(offset, buffer, size, got);
        // Bytes are altered only after a successful read, and only for files opened to read from
        // the medium. Files from createNew are tagged Memory, so their reads are never altered.
        if (!e && from_ == ReadFrom::Medium && owner_.alterReadBack)
            owner_.alterReadBack(path_, offset, buffer, got);
        return e;
    }
    std::error_code write(const char* data, qint64 size) override {
        // The hook sees how many bytes this handle has written so far. After one 4096-byte write
        // it sees 4096, which lets a test fail exactly the second write.
        if (owner_.beforeWrite)
            if (std::error_code e = owner_.beforeWrite(path_, written_)) return e;
        const std::error_code e = real_->write(data, size);
        // A failed write does not advance the count.
        if (!e) written_ += size;
        return e;
    }
    // Status, modification time and close have no hooks. alterStatus applies only to status by
    // path.
    std::error_code status(FileStatus& status) override { return real_->status(status); }
    std::error_code setModificationTime(const FileTime& modified) override {
        return real_->setModificationTime(modified);
    }
    std::error_code flush() override {
        if (owner_.beforeFlush)
            if (std::error_code e = owner_.beforeFlush(path_)) return e;
        return real_->flush();
    }
    std::error_code close() override { return real_->close(); }

private:
    FaultyFileIo& owner_;
    std::unique_ptr<OpenFile> real_;
    QString path_;
    ReadFrom from_;
    qint64 written_ = 0;
};

}  // namespace

std::error_code FaultyFileIo::openForReading(const QString& path, ReadFrom from,
                                             std::unique_ptr<OpenFile>& file) {
    if (beforeOpen)
        if (std::error_code e = beforeOpen(path)) return e;
    std::unique_ptr<OpenFile> real;
    if (std::error_code e = real_.openForReading(path, from, real)) return e;
    // A file is handed out only after the real open succeeds. On any failure the out parameter is
    // left as it was.
    file = std::make_unique<FaultyFile>(*this, std::move(real), path, from);
    return {};
}

// Creation has no hook. A path is recorded in created only after the real creation succeeds.
std::error_code FaultyFileIo::createNew(const QString& path, std::unique_ptr<OpenFile>& file) {
    std::unique_ptr<OpenFile> real;
    if (std::error_code e = real_.createNew(path, real)) return e;
    created << path;
    file = std::make_unique<FaultyFile>(*this, std::move(real), path, ReadFrom::Memory);
    return {};
}

// Rename, remove, folder listing, folder flush and lock all follow the same pattern: run the hook,
// then delegate.
std::error_code FaultyFileIo::rename(const QString& from, const QString& to, bool replace) {
    if (beforeRename)
        if (std::error_code e = beforeRename(from, to)) return e;
    return real_.rename(from, to, replace);
}

std::error_code FaultyFileIo::remove(const QString& path) {
    if (beforeRemove)
        if (std::error_code e = beforeRemove(path)) return e;
    return real_.remove(path);
}

std::error_code FaultyFileIo::readFolder(const QString& path, std::vector<FolderEntry>& entries) {
    if (beforeList)
        if (std::error_code e = beforeList(path)) return e;
    return real_.readFolder(path, entries);
}

std::error_code FaultyFileIo::flushFolder(const QString& path) {
    if (beforeFlushFolder)
        if (std::error_code e = beforeFlushFolder(path)) return e;
    return real_.flushFolder(path);
}

std::error_code FaultyFileIo::lockFile(const QString& path, std::unique_ptr<FileLock>& lock) {
    if (beforeLock)
        if (std::error_code e = beforeLock(path)) return e;
    return real_.lockFile(path, lock);
}

}  // namespace pictavo::test
