#include "core/pictures/picture_prefetch.h"

#include <QFileInfo>
#include <QThreadPool>
#include <QWaitCondition>

#include "core/pictures/picture_loader.h"

namespace pictavo {

struct PicturePrefetcher::Job {
    QString path;
    QSize maxSize;
    FileStamp stamp;
    QMutex mutex;
    QWaitCondition doneSignal;
    bool done = false;
    PictureResult result;
};

FileStamp stampOf(const QString& path) {
    QFileInfo info(path);
    if (!info.exists()) return {};
    return {info.size(), info.lastModified()};
}

PicturePrefetcher::PicturePrefetcher() = default;

PicturePrefetcher::~PicturePrefetcher() {
    // Let a running decode finish before its job is released.
    if (job_) take(job_->path, job_->maxSize);
}

void PicturePrefetcher::prefetch(const QString& path, QSize maxSize) {
    if (job_ && job_->path == path && job_->maxSize == maxSize) return;
    auto job = std::make_shared<Job>();
    job->path = path;
    job->maxSize = maxSize;
    job->stamp = stampOf(path);
    job_ = job;
    QThreadPool::globalInstance()->start([job] {
        PictureResult result = loadPicture(job->path, job->maxSize);
        QMutexLocker lock(&job->mutex);
        job->result = std::move(result);
        job->done = true;
        job->doneSignal.wakeAll();
    });
}

std::optional<PictureResult> PicturePrefetcher::take(const QString& path, QSize maxSize) {
    std::shared_ptr<Job> job = job_;
    if (!job || job->path != path || job->maxSize != maxSize) return std::nullopt;
    job_.reset();
    QMutexLocker lock(&job->mutex);
    while (!job->done) job->doneSignal.wait(&job->mutex);
    if (!job->result.ok() || stampOf(path) != job->stamp) return std::nullopt;
    return job->result;
}

}  // namespace pictavo
