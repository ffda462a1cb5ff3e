#pragma once
// The hidden file a copy is written to beside its destination until it is
// checked and given its real name: "." + up to 64 characters of the name +
// "." + a number in base 36 + ".part", a name that no picture pattern
// matches. While it exists its move holds an advisory lock on it, so the
// clean-up of another move into the same folder (another window, another
// program instance) can tell it from a copy that a crash left behind.

#include <QString>
#include <memory>
#include <system_error>

#include "system/file_io.h"

namespace pictavo {

class TemporaryCopy {
public:
    explicit TemporaryCopy(FileIo& files) : files_(files) {}
    TemporaryCopy(const TemporaryCopy&) = delete;
    TemporaryCopy& operator=(const TemporaryCopy&) = delete;
    // Removes the file unless it was placed; then lets go of the lock.
    ~TemporaryCopy();

    // Creates the file beside `destination`, opened for writing, and locks it.
    std::error_code create(const QString& destination);
    const QString& path() const { return path_; }
    // The file now has its real name: nothing is left to remove or guard.
    // The lock goes at once: on some file systems (ntfs-3g) letting go of
    // the last open file changes its times.
    void placed() {
        path_.clear();
        lock_.reset();
    }

    std::unique_ptr<OpenFile> file;

private:
    FileIo& files_;
    QString path_;
    std::unique_ptr<FileLock> lock_;
};

// True for a name that TemporaryCopy gives.
bool isTemporaryCopyName(const QString& name);

// Removes the temporary copies in `folder` that no move holds any more: those
// that a move cut short (a crash, a power cut) left behind. A copy that a
// running move is writing or checking is locked and stays.
void removeLeftoverCopies(FileIo& files, const QString& folder);

}  // namespace pictavo
