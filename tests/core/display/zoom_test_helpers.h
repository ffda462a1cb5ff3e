#pragma once
// For the tests of zooming: waiting for a background decode's hand-over,
// and a picture loader that counts the full pictures still alive anywhere.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QThread>
#include <atomic>
#include <functional>

#include "core/display/full_picture_loader.h"
#include "core/pictures/picture_loader.h"

namespace pictavo::test {

// Runs the event loop until `done` holds or the time is up; returns `done`.
inline bool processEventsUntil(const std::function<bool()>& done, int milliseconds = 20000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > milliseconds) return false;
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    return true;
}

// Loads through the real picture loader and hands out each picture with
// pixels that tell this counter when their last copy is gone.
class CountedFullPictures {
public:
    FullPictureLoader::Load load() {
        return [this](const PictureRequest& request) {
            PictureResult result = loadPicture(request);
            if (!result.ok()) return result;
            ++loads_;
            auto* owner = new Owner{result.picture.image, this};
            const QImage& pixels = owner->image;
            alive_ += 1;
            bytes_ += pixels.sizeInBytes();
            result.picture.image =
                QImage(pixels.constBits(), pixels.width(), pixels.height(), pixels.bytesPerLine(),
                       pixels.format(), &CountedFullPictures::release, owner);
            return result;
        };
    }
    int alive() const { return alive_; }
    qint64 bytesAlive() const { return bytes_; }
    int loads() const { return loads_; }

private:
    struct Owner {
        QImage image;
        CountedFullPictures* counter;
    };
    static void release(void* info) {
        auto* owner = static_cast<Owner*>(info);
        owner->counter->alive_ -= 1;
        owner->counter->bytes_ -= owner->image.sizeInBytes();
        delete owner;
    }
    std::atomic<int> alive_ = 0;
    std::atomic<qint64> bytes_ = 0;
    std::atomic<int> loads_ = 0;
};

}  // namespace pictavo::test
