#pragma once
// A file port that passes every operation to a real one, except where a
// test makes it fail. Each hook runs before its operation with the path it
// concerns; it may act (remove a file, create another) and may return an
// error, which the operation then gives instead of doing its work.

#include <QStringList>
#include <functional>

#include "system/file_io.h"

namespace pictavo::test {

class FaultyFileIo : public FileIo {
public:
    explicit FaultyFileIo(FileIo& real) : real_(real) {}

    using PathHook = std::function<std::error_code(const QString& path)>;
    PathHook beforeOpen;
    std::function<std::error_code(const QString& path, qint64 offset)> beforeRead;
    std::function<std::error_code(const QString& path, qint64 bytesWritten)> beforeWrite;
    PathHook beforeFlush;
    std::function<std::error_code(const QString& from, const QString& to)> beforeRename;
    PathHook beforeRemove;
    PathHook beforeFlushFolder;
    PathHook beforeList;
    // Changes what a read from the medium returns (a copy that reads back wrong).
    std::function<void(const QString& path, qint64 offset, char* data, qint64 got)> alterReadBack;

    // Changes what a status by path says (an inode number handed out afresh).
    std::function<void(const QString& path, FileStatus& status)> alterStatus;

    QStringList created;  // every file created, in order

    std::error_code openForReading(const QString& path, ReadFrom from,
                                   std::unique_ptr<OpenFile>& file) override;
    std::error_code createNew(const QString& path, std::unique_ptr<OpenFile>& file) override;
    std::error_code status(const QString& path, FileStatus& status) override {
        const std::error_code error = real_.status(path, status);
        if (!error && alterStatus) alterStatus(path, status);
        return error;
    }
    std::error_code rename(const QString& from, const QString& to, bool replace) override;
    std::error_code remove(const QString& path) override;
    std::error_code flushFolder(const QString& path) override;
    std::error_code readFolder(const QString& path, std::vector<FolderEntry>& entries) override;
    PathHook beforeLock;
    std::error_code lockFile(const QString& path, std::unique_ptr<FileLock>& lock) override;

private:
    FileIo& real_;
};

}  // namespace pictavo::test
