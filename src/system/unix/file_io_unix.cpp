// The file operations of a verified copy on a POSIX system.

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "system/file_io.h"
#include "system/native_name.h"
#include "system/rename_into_place.h"

namespace pictavo {

namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

QByteArray native(const QString& path) { return nameToBytes(path); }

FileStatus statusOf(const struct stat& st) {
    FileStatus s;
    s.size = st.st_size;
    s.modified = {qint64(st.st_mtim.tv_sec), qint32(st.st_mtim.tv_nsec)};
    s.changed = {qint64(st.st_ctim.tv_sec), qint32(st.st_ctim.tv_nsec)};
    s.volume = st.st_dev;
    s.index = st.st_ino;
    s.isFile = S_ISREG(st.st_mode);
    s.isFolder = S_ISDIR(st.st_mode);
    return s;
}

EntryKind kindOf(int folderFd, const char* name, unsigned char type) {
    if (type == DT_LNK || type == DT_UNKNOWN) {
        struct stat st;
        if (::fstatat(folderFd, name, &st, 0) != 0)
            return EntryKind::Other;  // leads nowhere, or gone
        type = S_ISREG(st.st_mode) ? DT_REG : (S_ISDIR(st.st_mode) ? DT_DIR : DT_UNKNOWN);
    }
    if (type == DT_REG) return EntryKind::File;
    if (type == DT_DIR) return EntryKind::Folder;
    return EntryKind::Other;
}

class PosixFile : public OpenFile {
public:
    explicit PosixFile(int fd) : fd_(fd) {}
    ~PosixFile() override {
        if (fd_ >= 0) ::close(fd_);
    }

    std::error_code readAt(qint64 offset, char* buffer, qint64 size, qint64& got) override {
        got = 0;
        ssize_t n;
        do {
            n = ::pread(fd_, buffer, size_t(size), off_t(offset));
        } while (n < 0 && errno == EINTR);
        if (n < 0) return lastError();
        got = n;
        return {};
    }

    std::error_code write(const char* data, qint64 size) override {
        const qint64 start = written_;
        while (size > 0) {
            const ssize_t n = ::write(fd_, data, size_t(size));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return lastError();
            if (n == 0) return std::make_error_code(std::errc::io_error);
            data += n;
            size -= n;
            written_ += n;
        }
        // Start writing this part to the medium now, so that the flush at the
        // end has little left to wait for.
        ::sync_file_range(fd_, start, written_ - start, SYNC_FILE_RANGE_WRITE);
        return {};
    }

    std::error_code status(FileStatus& status) override {
        struct stat st;
        if (::fstat(fd_, &st) != 0) return lastError();
        status = statusOf(st);
        return {};
    }

    std::error_code setModificationTime(const FileTime& modified) override {
        const timespec times[2] = {{0, UTIME_OMIT},
                                   {time_t(modified.seconds), long(modified.nanoseconds)}};
        return ::futimens(fd_, times) == 0 ? std::error_code() : lastError();
    }

    std::error_code flush() override {
        int result;
        do {
            result = ::fsync(fd_);
        } while (result != 0 && errno == EINTR);
        return result == 0 ? std::error_code() : lastError();
    }

    std::error_code close() override {
        const int fd = fd_;
        fd_ = -1;
        // After EINTR the descriptor is closed all the same on Linux.
        if (::close(fd) != 0 && errno != EINTR) return lastError();
        return {};
    }

private:
    int fd_;
    qint64 written_ = 0;
};

// flock() locks belong to the open file: closing it releases the lock.
class PosixLock : public FileLock {
public:
    explicit PosixLock(int fd) : fd_(fd) {}
    ~PosixLock() override { ::close(fd_); }
    PosixLock(const PosixLock&) = delete;
    PosixLock& operator=(const PosixLock&) = delete;

private:
    int fd_;
};

class PosixFileIo : public FileIo {
public:
    std::error_code openForReading(const QString& path, ReadFrom from,
                                   std::unique_ptr<OpenFile>& file) override {
        // Without blocking: a named pipe must not stall the caller.
        const int fd = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) return lastError();
        auto opened = std::make_unique<PosixFile>(fd);
        struct stat st;
        if (::fstat(fd, &st) != 0) return lastError();
        if (S_ISDIR(st.st_mode)) return std::make_error_code(std::errc::is_a_directory);
        if (!S_ISREG(st.st_mode)) return std::make_error_code(std::errc::invalid_argument);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        // A file read back was flushed, so its pages in memory are clean and
        // can be dropped: the reads that follow go to the medium, with the
        // read-ahead that direct reads (O_DIRECT) would forgo.
        if (from == ReadFrom::Medium) ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        file = std::move(opened);
        return {};
    }

    std::error_code createNew(const QString& path, std::unique_ptr<OpenFile>& file) override {
        const int fd =
            ::open(native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) return lastError();
        file = std::make_unique<PosixFile>(fd);
        return {};
    }

    std::error_code status(const QString& path, FileStatus& status) override {
        struct stat st;
        if (::stat(native(path).constData(), &st) != 0) return lastError();
        status = statusOf(st);
        return {};
    }

    std::error_code rename(const QString& from, const QString& to, bool replace) override {
        return renameIntoPlace(from, to, replace);
    }

    std::error_code remove(const QString& path) override {
        return ::unlink(native(path).constData()) == 0 ? std::error_code() : lastError();
    }

    std::error_code flushFolder(const QString& path) override {
        const int fd = ::open(native(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return lastError();
        PosixFile folder(fd);
        const std::error_code error = folder.flush();
        // Some file systems (network shares, FUSE) cannot flush a folder; their
        // names are as safe as they will get.
        if (error == std::errc::invalid_argument || error == std::errc::not_supported ||
            error == std::errc::read_only_file_system)
            return {};
        return error;
    }

    // The entry's type comes with its name, so only links (and file systems
    // that do not give types) cost a look at the entry itself.
    std::error_code readFolder(const QString& path, std::vector<FolderEntry>& entries) override {
        entries.clear();
        DIR* folder = ::opendir(native(path).constData());
        if (!folder) return lastError();
        const int fd = ::dirfd(folder);
        std::error_code error;
        for (;;) {
            errno = 0;
            const dirent* entry = ::readdir(folder);
            if (!entry) {
                if (errno) error = lastError();
                break;
            }
            const char* name = entry->d_name;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
                continue;
            entries.push_back(
                {nameFromBytes(name), kindOf(fd, name, entry->d_type), name[0] == '.'});
        }
        ::closedir(folder);
        return error;
    }

    std::error_code lockFile(const QString& path, std::unique_ptr<FileLock>& lock) override {
        // Without blocking: a named pipe under that name must not stall the caller.
        const int fd = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) return lastError();
        auto held = std::make_unique<PosixLock>(fd);
        int result;
        do {
            result = ::flock(fd, LOCK_EX | LOCK_NB);
        } while (result != 0 && errno == EINTR);
        if (result != 0)
            return errno == EWOULDBLOCK
                       ? std::make_error_code(std::errc::resource_unavailable_try_again)
                       : lastError();
        // The name may have been removed, or given to another file, between
        // the open and the lock: the lock is only worth anything on the file
        // that the name still names.
        struct stat locked, named;
        if (::fstat(fd, &locked) != 0) return lastError();
        if (::stat(native(path).constData(), &named) != 0) return lastError();
        if (locked.st_dev != named.st_dev || locked.st_ino != named.st_ino)
            return std::make_error_code(std::errc::no_such_file_or_directory);
        lock = std::move(held);
        return {};
    }
};

}  // namespace

std::unique_ptr<FileIo> makeSystemFileIo() { return std::make_unique<PosixFileIo>(); }

}  // namespace pictavo
