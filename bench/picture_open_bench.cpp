// Opens a large JPEG the way a click in the file list does: natural size
// from the header, decoded at the size that fits the picture area.
//
//   picture_open_bench FILE [ITERATIONS]   open FILE, print the picture and
//                                          the median time of one open
//   picture_open_bench --make-photo FILE [WIDTH HEIGHT]
//                                          write a photo-like picture, 6000 x
//                                          4000 unless told, to FILE: a JPEG
//                                          (quality 90), or what its ending
//                                          names (.ppm for cjpeg)
//   picture_open_bench --read-ahead FILE [ITERATIONS]
//                                          Enter in the full-screen view: FILE
//                                          is read ahead at the screen's size
//                                          while the current picture is looked
//                                          at; prints the median time from the
//                                          key to the picture being ready
//
// With one iteration the process does the open once and nothing else, so
// that timing the whole process shows what a user waits for.

#include <QImage>
#include <QRandomGenerator>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "core/pictures/picture_loader.h"
#include "core/pictures/picture_prefetch.h"

namespace {

// The picture area of the main window at 96 DPI.
constexpr QSize kPictureArea(425, 345);
// The screen the full-screen view fills.
constexpr QSize kScreen(1920, 1080);
// How long a user looks at a picture before pressing Enter, at least.
constexpr std::chrono::milliseconds kLookingTime(1000);

// Smooth colour gradients with sensor-like grain: compresses about as well
// as a camera photo does.
int makePhoto(const QString& path, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator noise(20240601);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grain = int(noise.bounded(24u)) - 12;
            const int r = (x * 255 / size.width() + grain);
            const int g = (y * 255 / size.height() + grain);
            const int b = ((x + y) % 1024) / 4 + grain;
            line[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        }
    }
    if (!image.save(path, nullptr, 90)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}

int openPicture(const QString& path, int iterations) {
    std::vector<double> millis;
    pictavo::PictureResult result;
    for (int i = 0; i < iterations; ++i) {
        const auto start = std::chrono::steady_clock::now();
        result = pictavo::loadPicture(path, kPictureArea);
        const auto end = std::chrono::steady_clock::now();
        millis.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        if (!result.ok()) {
            std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(path),
                         qPrintable(result.errorText));
            return 1;
        }
    }
    std::sort(millis.begin(), millis.end());
    const QImage& image = result.picture.image;
    std::printf("natural %dx%d, decoded %dx%d, median %.2f ms over %d\n",
                result.picture.naturalSize.width(), result.picture.naturalSize.height(),
                image.width(), image.height(), millis[millis.size() / 2], iterations);
    return 0;
}

int readAhead(const QString& path, int iterations) {
    std::vector<double> millis;
    pictavo::PicturePrefetcher prefetcher;
    const pictavo::PictureRequest request{path, kScreen, 96.0};
    for (int i = 0; i < iterations; ++i) {
        prefetcher.prefetch(request);
        std::this_thread::sleep_for(kLookingTime);
        const auto start = std::chrono::steady_clock::now();
        std::optional<pictavo::PictureResult> ready = prefetcher.take(request);
        if (!ready) {
            std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
            return 1;
        }
        const auto end = std::chrono::steady_clock::now();
        millis.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(millis.begin(), millis.end());
    std::printf("read ahead for %dx%d, median %.3f ms over %d\n", kScreen.width(), kScreen.height(),
                millis[millis.size() / 2], iterations);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("--make-photo") && (argc == 3 || argc == 5)) {
        const QSize size =
            argc == 5 ? QSize(std::atoi(argv[3]), std::atoi(argv[4])) : QSize(6000, 4000);
        return makePhoto(QString::fromLocal8Bit(argv[2]), size);
    }
    const bool ahead = mode == QLatin1String("--read-ahead");
    const int first = ahead ? 2 : 1;
    if (argc < first + 1 || argc > first + 2) {
        std::fprintf(stderr,
                     "usage: %s FILE [ITERATIONS] | --read-ahead FILE [ITERATIONS] | "
                     "--make-photo FILE [WIDTH HEIGHT]\n",
                     argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[first]);
    const int iterations = argc == first + 2 ? std::max(1, std::atoi(argv[first + 1])) : 1;
    return ahead ? readAhead(path, iterations) : openPicture(path, iterations);
}
