#pragma once
// Decodes the next picture of a slideshow in the background while the
// current one is shown, so that it appears at once when the wait ends. One
// worker of its own decodes one picture at a time. A file that changed or
// vanished after the request is read again.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "core/pictures/picture.h"
#include "core/pictures/picture_request.h"
#include "system/file_stamp.h"

namespace pictavo {

class PicturePrefetcher {
public:
    using Load = std::function<PictureResult(const PictureRequest&)>;

    // `load` decodes a request on the worker; the picture loader by default.
    explicit PicturePrefetcher(Load load = defaultLoad());
    // Cancels the jobs not yet started and waits for every running one.
    ~PicturePrefetcher();
    PicturePrefetcher(const PicturePrefetcher&) = delete;
    PicturePrefetcher& operator=(const PicturePrefetcher&) = delete;

    // Starts decoding `request` on the worker. An earlier request is
    // cancelled: it never runs if it has not started, and its result is
    // dropped if it has.
    void prefetch(const PictureRequest& request);
    // The decoded picture for exactly this request, waiting for the worker if
    // it is still decoding; empty when there is none, the decode failed or
    // the file changed.
    std::optional<PictureResult> take(const PictureRequest& request);

private:
    struct Job;
    static Load defaultLoad();
    void work();

    const Load load_;
    std::shared_ptr<Job> job_;  // the latest request; the caller's thread only
    // Standard locks rather than Qt's, whose waiting happens inside the Qt
    // library, where the thread checker does not see the lock change hands.
    std::mutex mutex_;  // guards the jobs' state and result, and the two below
    std::condition_variable changed_;
    std::shared_ptr<Job> pending_;  // a job the worker has not started
    bool ending_ = false;
    std::thread worker_;  // started at the first request
};

}  // namespace pictavo
