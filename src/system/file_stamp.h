#pragma once
// A file's identity, to tell whether a picture decoded from it earlier still
// shows what the file holds. Size and modification time alone miss an edit in
// place that keeps both (a tool that restores the time, a rewrite within the
// file system's time grain): the change time, which no tool can set back, and
// the file's number, which a replacement by rename changes, catch those.

#include <QString>

namespace pictavo {

struct FileStamp {
    qint64 size = -1;
    qint64 modifiedNs = 0;  // since the epoch, in the file system's own grain
    qint64 changedNs = 0;   // the status change time (Windows: creation time)
    quint64 device = 0;
    quint64 fileNumber = 0;  // the inode
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at `path`; the empty stamp when there is none.
FileStamp stampOf(const QString& path);

}  // namespace pictavo
