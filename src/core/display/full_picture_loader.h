#pragma once
// Decodes a picture at its full size in the background for a zoomed view and
// hands it to the user-interface thread. One worker of its own decodes one
// picture at a time; only the latest request counts: a replaced request
// never starts, and the result of one that was already running is dropped
// rather than delivered. The destructor waits for a running decode.

#include <QObject>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "core/pictures/picture.h"
#include "core/pictures/picture_request.h"

namespace pictavo {

class FullPictureLoader {
public:
    using Load = std::function<PictureResult(const PictureRequest&)>;
    using Ready = std::function<void(PictureResult)>;

    // `load` decodes on the worker; the picture loader by default. Create
    // and use the loader on the user-interface thread.
    explicit FullPictureLoader(Load load = defaultLoad());
    ~FullPictureLoader();
    FullPictureLoader(const FullPictureLoader&) = delete;
    FullPictureLoader& operator=(const FullPictureLoader&) = delete;

    // Starts decoding `request`; `ready` gets the result on this thread,
    // from its event loop, unless a later request or cancel() came first.
    void load(const PictureRequest& request, Ready ready);
    void cancel();
    // A request is waiting or decoding.
    bool busy() const { return current_ != nullptr; }

    static Load defaultLoad();

private:
    struct Job;
    void work();
    void deliver(const std::shared_ptr<Job>& job);

    const Load load_;
    // Posted deliveries go through this object: it lives on the thread that
    // made the loader, and one not yet run is dropped when the loader goes.
    QObject receiver_;
    std::shared_ptr<Job> current_;  // the user-interface thread's only
    // Standard locks, so that the thread checker sees each hand-over.
    std::mutex mutex_;  // guards the jobs' state and the two below
    std::condition_variable changed_;
    std::shared_ptr<Job> pending_;  // the job the worker has not started
    bool ending_ = false;
    std::thread worker_;  // started at the first request
};

}  // namespace pictavo
