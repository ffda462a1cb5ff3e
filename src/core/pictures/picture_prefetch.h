#pragma once
// Decodes the next picture of a slideshow in the background while the
// current one is shown, so that it appears at once when the wait ends. A
// file that changed or vanished after its decode is read again.

#include <QDateTime>
#include <QFuture>
#include <QMutex>
#include <QSize>
#include <memory>
#include <optional>

#include "core/pictures/picture.h"

namespace pictavo {

class PicturePrefetcher {
public:
    PicturePrefetcher();
    ~PicturePrefetcher();
    // Starts decoding `path` at `maxSize` on a worker thread, replacing any
    // earlier request.
    void prefetch(const QString& path, QSize maxSize);
    // The prefetched result for exactly this request, waiting for the worker
    // if it is still decoding; empty when there is none or the file changed.
    std::optional<PictureResult> take(const QString& path, QSize maxSize);

private:
    struct Job;
    std::shared_ptr<Job> job_;
};

// A file's identity for the prefetcher: size and modification time.
struct FileStamp {
    qint64 size = -1;
    QDateTime modified;
    bool operator==(const FileStamp&) const = default;
};
FileStamp stampOf(const QString& path);

}  // namespace pictavo
