// Opens a large JPEG the way a click in the file list does: natural size
// from the header, decoded at the size that fits the picture area.
//
//   picture_open_bench FILE [ITERATIONS]   open FILE, print the picture and
//                                          the median time of one open
//   picture_open_bench --make-photo FILE   write a 6000 x 4000 photo-like
//                                          JPEG (quality 90) to FILE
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
#include <vector>

#include "core/pictures/picture_loader.h"

namespace {

// The picture area of the main window at 96 DPI.
constexpr QSize kPictureArea(425, 345);

// Smooth colour gradients with sensor-like grain: compresses about as well
// as a camera photo does.
int makePhoto(const QString& path)
{
    QImage image(6000, 4000, QImage::Format_RGB32);
    QRandomGenerator noise(20240601);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grain = int(noise.bounded(24u)) - 12;
            const int r = (x * 255 / 6000 + grain);
            const int g = (y * 255 / 4000 + grain);
            const int b = ((x + y) % 1024) / 4 + grain;
            line[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        }
    }
    if (!image.save(path, "JPEG", 90)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}

int openPicture(const QString& path, int iterations)
{
    std::vector<double> millis;
    pictavo::PictureResult result;
    for (int i = 0; i < iterations; ++i) {
        const auto start = std::chrono::steady_clock::now();
        result = pictavo::loadPicture(path, kPictureArea);
        const auto end = std::chrono::steady_clock::now();
        millis.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        if (!result.ok()) {
            std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(path), qPrintable(result.errorText));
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

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && QString::fromLocal8Bit(argv[1]) == QLatin1String("--make-photo"))
        return makePhoto(QString::fromLocal8Bit(argv[2]));
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s FILE [ITERATIONS] | --make-photo FILE\n", argv[0]);
        return 2;
    }
    const int iterations = argc == 3 ? std::max(1, std::atoi(argv[2])) : 1;
    return openPicture(QString::fromLocal8Bit(argv[1]), iterations);
}
