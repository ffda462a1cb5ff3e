// The colour conversion's share of opening a tagged photo: the open as a
// click does it (decoded for the picture area, converted to sRGB) and as the
// full-screen view does it (for the screen), each against what colour costs
// on its own: reading the profile and converting the picture that open
// produced.
//
//   colour_conversion_bench FILE [ITERATIONS]
//
// FILE is a JPEG that carries a colour profile (bench/colour_conversion_share.sh
// makes a 24 MP one tagged Adobe RGB). Prints the median times and the share.

#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/pictures/jpeg/jpeg_stream.h"
#include "core/pictures/picture_loader.h"
#include "core/pictures/srgb_conversion.h"

namespace {

// The picture area of the main window at 96 DPI, and a screen the
// full-screen view fills.
constexpr QSize kPictureArea(425, 345);
constexpr QSize kScreen(1920, 1080);

using Clock = std::chrono::steady_clock;

double millisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

QByteArray profileOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray head = file.read(512 * 1024);
    const auto stream =
        pictavo::jpeg::readStream(reinterpret_cast<const uchar*>(head.constData()), head.size());
    return stream ? stream->iccProfile : QByteArray();
}

// Opens `path` for `shown`, then reads the file's profile and converts the
// picture the open gave from it again; prints both medians and the share.
// False when it cannot.
bool measure(const char* what, const QString& path, QSize shown, const QByteArray& profile,
             int iterations) {
    std::vector<double> opens;
    std::vector<double> conversions;
    QSize decoded;
    for (int i = 0; i < iterations; ++i) {
        const auto start = Clock::now();
        const pictavo::PictureResult result = pictavo::loadPicture(path, shown);
        opens.push_back(millisSince(start));
        if (!result.ok()) {
            std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(path),
                         qPrintable(result.errorText));
            return false;
        }
        QImage image = result.picture.image.copy();
        decoded = image.size();
        const auto convertStart = Clock::now();
        image.setColorSpace(QColorSpace::fromIccProfile(profile));
        pictavo::convertToSrgb(image);
        conversions.push_back(millisSince(convertStart));
    }
    const double open = median(opens);
    const double conversion = median(conversions);
    std::printf(
        "%-12s decoded %4dx%-4d  open %8.2f ms  of which conversion %6.2f ms  share %5.1f %%\n",
        what, decoded.width(), decoded.height(), open, conversion, 100.0 * conversion / open);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s FILE [ITERATIONS]\n", argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int iterations = argc == 3 ? std::max(1, std::atoi(argv[2])) : 11;
    const QByteArray profile = profileOf(path);
    const QColorSpace space = QColorSpace::fromIccProfile(profile);
    if (!space.isValid() || space == QColorSpace::SRgb) {
        std::fprintf(stderr, "%s carries no profile other than sRGB\n", qPrintable(path));
        return 1;
    }
    std::printf("%s, profile \"%s\", median of %d\n", qPrintable(path),
                qPrintable(space.description()), iterations);
    const bool ok = measure("click", path, kPictureArea, profile, iterations) &&
                    measure("full screen", path, kScreen, profile, iterations);
    return ok ? 0 : 1;
}
