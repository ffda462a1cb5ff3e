// The file operations of a verified copy on Windows.

#include <windows.h>

#include <QDir>
#include <string>

#include "system/file_io.h"
#include "system/rename_into_place.h"
#include "system/win/win32/file_calls.h"

namespace pictavo {

namespace {

// Both "already exists" codes map to errc::file_exists, so callers can test one portable code;
// every other error keeps its system category.
std::error_code lastError() {
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
        return std::make_error_code(std::errc::file_exists);
    return {static_cast<int>(error), std::system_category()};
}

// The wide call needs backslash separators and a UTF-16 string.
std::wstring native(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }

// FILETIME counts 100 ns from 1601, FileTime seconds and nanoseconds from 1970.
constexpr qint64 kSecondsFrom1601To1970 = 11644473600LL;
constexpr qint64 kTicksPerSecond = 10'000'000;

// For example, 116444736012345678 ticks give 11644473601 - 11644473600 = 1 second, and the
// remainder 2345678 times 100 gives 234567800 ns.
FileTime unixTime(qint64 ticksFrom1601) {
    const qint64 seconds = ticksFrom1601 / kTicksPerSecond - kSecondsFrom1601To1970;
    return {seconds, static_cast<qint32>(ticksFrom1601 % kTicksPerSecond * 100)};
}

// Joins the two 32-bit halves into one 64-bit tick count.
FileTime unixTime(FILETIME time) {
    ULARGE_INTEGER t;
    t.LowPart = time.dwLowDateTime;
    t.HighPart = time.dwHighDateTime;
    return unixTime(static_cast<qint64>(t.QuadPart));
}

// Inverse of unixTime: nanoseconds below 100 are lost, so 234567899 ns becomes 2345678 ticks.
FILETIME fileTime(const FileTime& time) {
    ULARGE_INTEGER t;
    t.QuadPart = static_cast<ULONGLONG>((time.seconds + kSecondsFrom1601To1970) * kTicksPerSecond +
                                        time.nanoseconds / 100);
    return {t.LowPart, t.HighPart};
}

// This record has no change time, so changed starts equal to modified and statusOfHandle replaces
// it when it can. Folders and devices are not counted as files.
FileStatus statusOf(const BY_HANDLE_FILE_INFORMATION& info) {
    FileStatus s;
    s.size = (static_cast<qint64>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    s.modified = unixTime(info.ftLastWriteTime);
    s.changed = s.modified;
    s.volume = info.dwVolumeSerialNumber;
    s.index = (static_cast<quint64>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    s.isFolder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    s.isFile = !s.isFolder && (info.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) == 0;
    return s;
}

std::error_code statusOfHandle(HANDLE handle, FileStatus& status) {
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(handle, &info)) return lastError();
    status = statusOf(info);
    FILE_BASIC_INFO basic;
    // When the extended query fails, changed keeps the write time and no error is reported.
    if (::GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic))
        status.changed = unixTime(basic.ChangeTime.QuadPart);
    return {};
}

EntryKind kindOf(const win32::FolderEntry& entry) {
    if (entry.isFolder()) return EntryKind::Folder;
    return entry.isDevice() ? EntryKind::Other : EntryKind::File;
}

// Owns its handle; the destructor closes the handle unless close has already done so.
class WinFile : public OpenFile {
public:
    explicit WinFile(HANDLE handle) : handle_(handle) {}
    ~WinFile() override {
        if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
    }

    std::error_code readAt(qint64 offset, char* buffer, qint64 size, qint64& got) override {
        got = 0;
        // At the end, an unbuffered read would fail on an offset that is not
        // a whole number of sectors: the end is answered without reading.
        LARGE_INTEGER end;
        if (!::GetFileSizeEx(handle_, &end)) return lastError();
        // An offset at or past the end answers got = 0 with no error, which is the caller's sign
        // of end of file.
        if (offset >= end.QuadPart) return {};
        OVERLAPPED at = {};
        // The 64-bit offset is split over the two DWORD fields, so each read names its own
        // position instead of using the handle's file pointer.
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD read = 0;
        if (!::ReadFile(handle_, buffer, static_cast<DWORD>(size), &read, &at)) {
            // An end-of-file error is answered like the case above: got stays 0 and no error is
            // returned.
            if (::GetLastError() == ERROR_HANDLE_EOF) return {};
            return lastError();
        }
        got = read;
        return {};
    }

    std::error_code write(const char* data, qint64 size) override {
        while (size > 0) {
            // WriteFile takes a DWORD count, so data goes out in parts of at most 1 GiB. A write
            // of zero bytes is an io_error, which stops the loop from spinning.
            const DWORD part = static_cast<DWORD>(qMin<qint64>(size, 1 << 30));
            DWORD written = 0;
            if (!::WriteFile(handle_, data, part, &written, nullptr)) return lastError();
            if (written == 0) return std::make_error_code(std::errc::io_error);
            data += written;
            size -= written;
        }
        return {};
    }

    std::error_code status(FileStatus& status) override { return statusOfHandle(handle_, status); }

    // Only the last-write time is set; the two nullptrs leave the creation and access times
    // untouched.
    std::error_code setModificationTime(const FileTime& modified) override {
        const FILETIME time = fileTime(modified);
        return ::SetFileTime(handle_, nullptr, nullptr, &time) ? std::error_code() : lastError();
    }

    std::error_code flush() override {
        return ::FlushFileBuffers(handle_) ? std::error_code() : lastError();
    }

    std::error_code close() override {
        // The handle is cleared before closing, so the destructor never closes it a second time,
        // even if CloseHandle fails.
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return ::CloseHandle(handle) ? std::error_code() : lastError();
    }

private:
    HANDLE handle_;
};

// Closing the handle releases its lock.
class WinLock : public FileLock {
public:
    explicit WinLock(HANDLE handle) : handle_(handle) {}
    ~WinLock() override { ::CloseHandle(handle_); }
    WinLock(const WinLock&) = delete;
    WinLock& operator=(const WinLock&) = delete;

private:
    HANDLE handle_;
};

class WinFileIo : public FileIo {
public:
    std::error_code openForReading(const QString& path, ReadFrom from,
                                   std::unique_ptr<OpenFile>& file) override {
        // Unbuffered reads bypass the system's cache and go to the medium.
        const DWORD flags =
            from == ReadFrom::Medium ? FILE_FLAG_NO_BUFFERING : FILE_FLAG_SEQUENTIAL_SCAN;
        // All three sharing modes are given, so this reader does not block other processes from
        // writing, renaming or deleting the file.
        const HANDLE handle =
            ::CreateFileW(native(path).c_str(), GENERIC_READ,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | flags, nullptr);
        if (handle == INVALID_HANDLE_VALUE) return lastError();
        auto opened = std::make_unique<WinFile>(handle);
        // Pipes, consoles and devices are rejected with invalid_argument; opened already owns the
        // handle, so this return closes it.
        if (::GetFileType(handle) != FILE_TYPE_DISK)
            return std::make_error_code(std::errc::invalid_argument);
        file = std::move(opened);
        return {};
    }

    std::error_code createNew(const QString& path, std::unique_ptr<OpenFile>& file) override {
        // Shared for reading only, so that lockFile can open it beside the writer.
        const HANDLE handle = ::CreateFileW(native(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                            nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) return lastError();
        file = std::make_unique<WinFile>(handle);
        return {};
    }

    std::error_code status(const QString& path, FileStatus& status) override {
        // Backup semantics open folders too; no access is asked for.
        const HANDLE handle = ::CreateFileW(
            native(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (handle == INVALID_HANDLE_VALUE) return lastError();
        // Wrapping the handle in a WinFile closes it when the function returns.
        WinFile opened(handle);
        return opened.status(status);
    }

    std::error_code rename(const QString& from, const QString& to, bool replace) override {
        // Replacing or not is left to renameIntoPlace.
        return renameIntoPlace(from, to, replace);
    }

    std::error_code remove(const QString& path) override {
        return ::DeleteFileW(native(path).c_str()) ? std::error_code() : lastError();
    }

    std::error_code flushFolder(const QString& path) override {
        const HANDLE handle =
            ::CreateFileW(native(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        // A folder that cannot be opened for flushing (no write access, a
        // network share) keeps its names as safe as the system keeps them.
        if (handle == INVALID_HANDLE_VALUE) return {};
        WinFile folder(handle);
        const std::error_code error = folder.flush();
        const int code = error.value();
        // A folder that cannot be flushed, with access denied or an unsupported call, counts as
        // flushed.
        if (code == ERROR_ACCESS_DENIED || code == ERROR_INVALID_FUNCTION) return {};
        return error;
    }

    std::error_code readFolder(const QString& path, std::vector<FolderEntry>& entries) override {
        entries.clear();
        std::vector<win32::FolderEntry> found;
        const std::uint32_t error =
            win32::listFolder(QDir::toNativeSeparators(path).toStdString(), found);
        // Entries are filled even when listing fails, so the caller gets any partial list together
        // with the error code.
        entries.reserve(found.size());
        for (const win32::FolderEntry& entry : found)
            entries.push_back(
                {QString::fromStdString(entry.name), kindOf(entry), entry.isHidden()});
        if (error == 0) return {};
        return {static_cast<int>(error), std::system_category()};
    }

    std::error_code lockFile(const QString& path, std::unique_ptr<FileLock>& lock) override {
        const auto busy = std::make_error_code(std::errc::resource_unavailable_try_again);
        // Shared for everything, so that the writer goes on writing and the
        // file can still be renamed into place while the lock is held.
        const HANDLE handle = ::CreateFileW(native(path).c_str(), GENERIC_READ,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        // A sharing violation means someone holds the file without sharing it, and it is reported
        // as busy like a held lock.
        if (handle == INVALID_HANDLE_VALUE)
            return ::GetLastError() == ERROR_SHARING_VIOLATION ? busy : lastError();
        // The handle is wrapped before LockFileEx, so a failed lock closes it on return.
        auto held = std::make_unique<WinLock>(handle);
        // Locks on Windows keep reads and writes of their bytes out: the one
        // byte locked lies far past any file's data.
        OVERLAPPED at = {};
        // The locked byte sits at offset 0x7FFFFFFF_FFFFFFFF, the largest signed 64-bit offset.
        // LOCKFILE_FAIL_IMMEDIATELY makes a second locker get busy at once instead of waiting.
        at.Offset = 0xFFFFFFFF;
        at.OffsetHigh = 0x7FFFFFFF;
        if (!::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                          &at))
            return ::GetLastError() == ERROR_LOCK_VIOLATION ? busy : lastError();
        lock = std::move(held);
        return {};
    }
};

}  // namespace

std::unique_ptr<FileIo> makeSystemFileIo() { return std::make_unique<WinFileIo>(); }

}  // namespace pictavo
