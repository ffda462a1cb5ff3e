#pragma once
// Port: the file operations of a verified copy. The real adapter is the
// platform's file system; tests wrap it to make any step fail. Every
// operation reports the system's error (its message() is the platform's
// description) and none throws. Paths and names, given and returned, are in
// the held form of native_name.h: they keep bytes that are not UTF-8.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <system_error>
#include <vector>

namespace pictavo {

// A time as the file system keeps it: seconds since 1970 (negative before)
// and the nanoseconds after them, always 0 to 999999999. Holds any time a
// file system can, centuries before 1970 and after 2262 included.
struct FileTime {
    qint64 seconds = 0;
    qint32 nanoseconds = 0;
    bool operator==(const FileTime&) const = default;
};

struct FileStatus {
    qint64 size = 0;
    FileTime modified;    // last change of the content
    FileTime changed;     // last change of the content or the entry (its status)
    quint64 volume = 0;   // volume and index together identify the file:
    quint64 index = 0;    // two paths with the same pair name the same file
    bool isFile = false;  // a regular file
    bool isFolder = false;

    bool sameFileAs(const FileStatus& other) const {
        return volume == other.volume && index == other.index;
    }
};

class OpenFile {
public:
    virtual ~OpenFile() = default;  // closes the file if still open, ignoring errors
    // Reads up to `size` bytes from `offset`; `got` is 0 at the end of the file.
    virtual std::error_code readAt(qint64 offset, char* buffer, qint64 size, qint64& got) = 0;
    // Appends all `size` bytes, or says why they could not all be written.
    virtual std::error_code write(const char* data, qint64 size) = 0;
    virtual std::error_code status(FileStatus& status) = 0;
    virtual std::error_code setModificationTime(const FileTime& modified) = 0;
    // Puts the file's data and metadata on the medium.
    virtual std::error_code flush() = 0;
    virtual std::error_code close() = 0;
};

// An advisory lock on a file, released when this is destroyed.
class FileLock {
public:
    virtual ~FileLock() = default;
};

// Where reads come from: memory may hold the file's pages; reading back what
// was just written and flushed must see the medium. Reads from the medium
// start at multiples of 4096 bytes into buffers aligned to 4096 bytes.
enum class ReadFrom { Memory, Medium };

// What a folder entry is, links followed: a link to a file is a file; a link
// that leads nowhere, a device, a pipe or a socket is something else.
enum class EntryKind { File, Folder, Other };

// One entry of a folder as the system lists it. What a list shows of it is
// the browsing lists' choice, not the system's.
struct FolderEntry {
    QString name;  // without the folder
    EntryKind kind = EntryKind::Other;
    bool hidden = false;  // the system's own mark: a leading dot, or the hidden attribute
    bool operator==(const FolderEntry&) const = default;
};

class FileIo {
public:
    virtual ~FileIo() = default;
    // Opens a regular file for reading.
    virtual std::error_code openForReading(const QString& path, ReadFrom from,
                                           std::unique_ptr<OpenFile>& file) = 0;
    // Creates a new empty file for writing; errc::file_exists when the name is taken.
    virtual std::error_code createNew(const QString& path, std::unique_ptr<OpenFile>& file) = 0;
    // Follows links.
    virtual std::error_code status(const QString& path, FileStatus& status) = 0;
    // Gives the file `from` the name `to` in one step. Without `replace` an
    // existing `to` is never replaced: errc::file_exists.
    virtual std::error_code rename(const QString& from, const QString& to, bool replace) = 0;
    virtual std::error_code remove(const QString& path) = 0;
    // Puts the folder's entries (names just given) on the medium.
    virtual std::error_code flushFolder(const QString& path) = 0;
    // One read of the folder: every entry but "." and "..", hidden ones
    // included, in the order the system gives them. Fails when the folder is
    // gone or cannot be read; `entries` then holds those read before.
    virtual std::error_code readFolder(const QString& path, std::vector<FolderEntry>& entries) = 0;
    // Takes an advisory lock on the file at `path`, held until `lock` is
    // destroyed. It keeps nobody from reading, writing, renaming or removing
    // the file: it only keeps a second lock out, on this machine and, where
    // the file system passes locks on, on others.
    // errc::resource_unavailable_try_again when another holder has it;
    // errc::no_such_file_or_directory also when the name was removed or
    // given to another file while the lock was being taken.
    virtual std::error_code lockFile(const QString& path, std::unique_ptr<FileLock>& lock) = 0;
};

// The platform's file system.
std::unique_ptr<FileIo> makeSystemFileIo();

}  // namespace pictavo
