/*
 * Decodes pictures on one worker thread, started at the first prefetch. It keeps the latest job
 * for the caller (job_) and the job the worker has yet to start (pending_). prefetch replaces both
 * and marks the old job cancelled. work decodes outside the lock and stores the result unless the
 * job was cancelled. take waits for the matching job to finish and checks the file stamp. job_ is
 * used without the lock, so prefetch and take must run on one thread.
 */
#include "core/pictures/picture_prefetch.h"

#include "core/pictures/picture_loader.h"

namespace pictavo {

struct PicturePrefetcher::Job {
    enum class State { Waiting, Running, Done, Cancelled };

    PictureRequest request;
    FileStamp stamp;
    State state = State::Waiting;
    PictureResult result;
};

PicturePrefetcher::Load PicturePrefetcher::defaultLoad() {
    return [](const PictureRequest& request) { return loadPicture(request); };
}

PicturePrefetcher::PicturePrefetcher(Load load) : load_(std::move(load)) {}

PicturePrefetcher::~PicturePrefetcher() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
        // With pending_ cleared and ending_ set, the worker starts nothing more; a load already
        // running finishes before join returns.
        pending_.reset();
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void PicturePrefetcher::prefetch(const PictureRequest& request) {
    // The same request is not started again, whether it is still decoding or already done.
    if (job_ && job_->request == request) return;
    auto job = std::make_shared<Job>();
    job->request = request;
    // Taken on the caller's thread before the decode, so take can see a change made while the
    // worker reads the file.
    job->stamp = stampOf(request.path);
    {
        std::lock_guard lock(mutex_);
        if (job_ && job_->state != Job::State::Done) job_->state = Job::State::Cancelled;
        job_ = job;
        pending_ = job;  // a replaced job that has not started never will
    }
    changed_.notify_all();
    // One worker serves every request; later calls only hand it the new job.
    if (worker_.joinable()) return;
    try {
        worker_ = std::thread([this] { work(); });
    } catch (const std::system_error&) {
        // No thread to be had: nothing is decoded ahead, the display loads it.
        std::lock_guard lock(mutex_);
        job_.reset();
        pending_.reset();
    }
}

void PicturePrefetcher::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return ending_ || pending_; });
        if (ending_) return;
        // Moving clears pending_, so the worker never picks up the same job twice.
        const std::shared_ptr<Job> job = std::move(pending_);
        job->state = Job::State::Running;
        // Unlocked while decoding, so that prefetch and take are not held up for the whole decode.
        lock.unlock();
        PictureResult result = load_(job->request);
        lock.lock();
        // A replaced job's result is thrown away and its state stays Cancelled.
        if (job->state == Job::State::Cancelled) continue;
        job->result = std::move(result);
        job->state = Job::State::Done;
        changed_.notify_all();
    }
}

std::optional<PictureResult> PicturePrefetcher::take(const PictureRequest& request) {
    if (!job_ || job_->request != request) return std::nullopt;
    // job_ is moved out, so a second take for the same request finds nothing.
    const std::shared_ptr<Job> job = std::move(job_);
    std::unique_lock lock(mutex_);
    // Only the current job can be here, and it is never cancelled, so it reaches Done.
    changed_.wait(lock, [&] { return job->state == Job::State::Done; });
    if (!job->result.ok() || stampOf(request.path) != job->stamp) return std::nullopt;
    return std::move(job->result);
}

}  // namespace pictavo
