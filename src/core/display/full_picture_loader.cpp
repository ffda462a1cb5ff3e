#include "core/display/full_picture_loader.h"

#include <QMetaObject>

#include "core/pictures/picture_loader.h"

namespace pictavo {

struct FullPictureLoader::Job {
    enum class State { Waiting, Running, Done, Cancelled };

    PictureRequest request;
    Ready ready;  // called on the user-interface thread only
    State state = State::Waiting;
    PictureResult result;
};

FullPictureLoader::Load FullPictureLoader::defaultLoad() {
    return [](const PictureRequest& request) { return loadPicture(request); };
}

FullPictureLoader::FullPictureLoader(Load load) : load_(std::move(load)) {}

FullPictureLoader::~FullPictureLoader() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
        pending_.reset();
        if (current_) current_->state = Job::State::Cancelled;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void FullPictureLoader::load(const PictureRequest& request, Ready ready) {
    cancel();
    auto job = std::make_shared<Job>();
    job->request = request;
    job->ready = std::move(ready);
    {
        std::lock_guard lock(mutex_);
        current_ = job;
        pending_ = job;
    }
    changed_.notify_all();
    if (worker_.joinable()) return;
    try {
        worker_ = std::thread([this] { work(); });
    } catch (const std::system_error&) {
        // No thread to be had: the view keeps the picture it shows.
        std::lock_guard lock(mutex_);
        current_.reset();
        pending_.reset();
    }
}

void FullPictureLoader::cancel() {
    if (!current_) return;
    std::lock_guard lock(mutex_);
    // A job not started never will; a running one's result is dropped on the
    // worker; a finished one waiting to be delivered lets its picture go now.
    current_->state = Job::State::Cancelled;
    current_->result = PictureResult{};
    pending_.reset();
    current_.reset();
}

void FullPictureLoader::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return ending_ || pending_; });
        if (ending_) return;
        const std::shared_ptr<Job> job = std::move(pending_);
        job->state = Job::State::Running;
        lock.unlock();
        PictureResult result = load_(job->request);
        lock.lock();
        if (job->state == Job::State::Cancelled) continue;
        job->result = std::move(result);
        job->state = Job::State::Done;
        QMetaObject::invokeMethod(
            &receiver_, [this, job] { deliver(job); }, Qt::QueuedConnection);
    }
}

void FullPictureLoader::deliver(const std::shared_ptr<Job>& job) {
    if (job != current_) return;  // replaced or cancelled meanwhile
    current_.reset();
    PictureResult result;
    {
        std::lock_guard lock(mutex_);
        result = std::move(job->result);
    }
    job->ready(std::move(result));
}

}  // namespace pictavo
