#include "core/pictures/picture_prefetch.h"

#include <QFileInfo>
#include <QMutex>
#include <QWaitCondition>

#include "core/pictures/picture_loader.h"

namespace pictavo {

struct PicturePrefetcher::Job {
    enum class State { Waiting, Running, Done, Cancelled };

    PictureRequest request;
    FileStamp stamp;
    QMutex mutex;
    QWaitCondition doneSignal;
    State state = State::Waiting;
    PictureResult result;
};

FileStamp stampOf(const QString& path) {
    QFileInfo info(path);
    if (!info.exists()) return {};
    return {info.size(), info.lastModified()};
}

PicturePrefetcher::Load PicturePrefetcher::defaultLoad() {
    return [](const PictureRequest& request) { return loadPicture(request); };
}

PicturePrefetcher::PicturePrefetcher(Load load) : load_(std::move(load)) {
    pool_.setMaxThreadCount(1);
}

PicturePrefetcher::~PicturePrefetcher() {
    cancelJob();
    pool_.waitForDone();
}

void PicturePrefetcher::cancelJob() {
    if (!job_) return;
    // The job may end here: its mutex is unlocked before it goes.
    const std::shared_ptr<Job> job = std::move(job_);
    QMutexLocker lock(&job->mutex);
    if (job->state != Job::State::Done) job->state = Job::State::Cancelled;
}

void PicturePrefetcher::prefetch(const PictureRequest& request) {
    if (job_ && job_->request == request) return;
    cancelJob();
    auto job = std::make_shared<Job>();
    job->request = request;
    job->stamp = stampOf(request.path);
    job_ = job;
    pool_.start([job, load = load_] {
        {
            QMutexLocker lock(&job->mutex);
            if (job->state == Job::State::Cancelled) return;
            job->state = Job::State::Running;
        }
        PictureResult result = load(job->request);
        QMutexLocker lock(&job->mutex);
        if (job->state == Job::State::Cancelled) return;
        job->result = std::move(result);
        job->state = Job::State::Done;
        job->doneSignal.wakeAll();
    });
}

std::optional<PictureResult> PicturePrefetcher::take(const PictureRequest& request) {
    if (!job_ || job_->request != request) return std::nullopt;
    const std::shared_ptr<Job> job = std::move(job_);
    QMutexLocker lock(&job->mutex);
    while (job->state != Job::State::Done) job->doneSignal.wait(&job->mutex);
    if (!job->result.ok() || stampOf(request.path) != job->stamp) return std::nullopt;
    return std::move(job->result);
}

}  // namespace pictavo
