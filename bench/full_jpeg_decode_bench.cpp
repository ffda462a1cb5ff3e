// Decodes a JPEG at full size the way printing and zooming in ask for it
// (full quality, the natural size): on every core by our own decoder when it
// can, else by the general route.
//
//   full_jpeg_decode_bench FILE [ITERATIONS]     decode FILE, print the
//                                                picture and the median time
//                                                of one decode
//   full_jpeg_decode_bench --general FILE [ITERATIONS]
//                                                the same through Qt's JPEG
//                                                reader (the general route)
//   full_jpeg_decode_bench --threads N FILE [ITERATIONS]
//                                                our decoder alone, its scan
//                                                in N parts, the file read
//                                                once before
//
// With one iteration the process does the decode once and nothing else, so
// that timing the whole process shows what a user waits for.

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/pictures/jpeg/jpeg_full_decoder.h"
#include "core/pictures/jpeg/jpeg_stream.h"
#include "core/pictures/picture_loader.h"

namespace {

QImage decodeGeneral(const QString& path) {
    QImageReader reader(path, "jpeg");
    reader.setAutoTransform(false);
    reader.setQuality(75);
    return reader.read();
}

QImage decodeFull(const QString& path) {
    const pictavo::PictureResult result =
        pictavo::loadPicture(path, QSize(), 96.0, pictavo::DecodeQuality::Full);
    if (!result.ok()) std::fprintf(stderr, "%s\n", qPrintable(result.errorText));
    return result.picture.image;
}

QImage decodeInParts(const QByteArray& data, int threads) {
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    const std::optional<pictavo::jpeg::Stream> stream =
        pictavo::jpeg::readStream(bytes, data.size());
    if (!stream) return {};
    return pictavo::jpeg::decodeFull(*stream, bytes, data.size(), threads).value_or(QImage());
}

}  // namespace

int main(int argc, char** argv) {
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const bool general = mode == QLatin1String("--general");
    const int threads = mode == QLatin1String("--threads") && argc > 2 ? std::atoi(argv[2]) : 0;
    const int first = general ? 2 : threads > 0 ? 3 : 1;
    if (argc < first + 1 || argc > first + 2) {
        std::fprintf(stderr, "usage: %s [--general | --threads N] FILE [ITERATIONS]\n", argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[first]);
    QByteArray data;
    if (threads > 0) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) data = file.readAll();
    }
    const int iterations = argc == first + 2 ? std::max(1, std::atoi(argv[first + 1])) : 1;
    std::vector<double> millis;
    QImage image;
    for (int i = 0; i < iterations; ++i) {
        image = QImage();
        const auto start = std::chrono::steady_clock::now();
        image = general       ? decodeGeneral(path)
                : threads > 0 ? decodeInParts(data, threads)
                              : decodeFull(path);
        const auto end = std::chrono::steady_clock::now();
        millis.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        if (image.isNull()) {
            std::fprintf(stderr, "cannot decode %s\n", qPrintable(path));
            return 1;
        }
    }
    std::sort(millis.begin(), millis.end());
    std::printf("decoded %dx%d, median %.2f ms over %d\n", image.width(), image.height(),
                millis[millis.size() / 2], iterations);
    return 0;
}
