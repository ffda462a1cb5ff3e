#include "core/pictures/jpeg/jpeg_preview_decoder.h"

#include <QBuffer>
#include <QImageReader>
#include <cmath>

#include "core/pictures/picture_memory_budget.h"
#include "core/pictures/qt_decoder_gate.h"

namespace pictavo::jpeg {

namespace {

constexpr double kAspectTolerance = 0.01;
// The brightest a bar's pixel may be: compression leaves a little noise.
constexpr int kBarMaxLevel = 24;

bool sameAspect(QSize a, QSize b) {
    const double aspectA = double(a.width()) / a.height();
    const double aspectB = double(b.width()) / b.height();
    return std::abs(aspectA - aspectB) <= kAspectTolerance * aspectB;
}

bool isDark(QRgb pixel) {
    return qRed(pixel) <= kBarMaxLevel && qGreen(pixel) <= kBarMaxLevel &&
           qBlue(pixel) <= kBarMaxLevel;
}

bool rowIsBlack(const QImage& image, int y) {
    for (int x = 0; x < image.width(); ++x)
        if (!isDark(image.pixel(x, y))) return false;
    return true;
}

bool columnIsBlack(const QImage& image, int x) {
    for (int y = 0; y < image.height(); ++y)
        if (!isDark(image.pixel(x, y))) return false;
    return true;
}

std::optional<QImage> decodeCandidate(QFile& file, EmbeddedPicture embedded, QSize mainSize,
                                      QSize storedTarget) {
    if (embedded.offset <= 0 || embedded.size <= 0 || embedded.offset > file.size() ||
        embedded.size > file.size() - embedded.offset)
        return std::nullopt;
    if (!file.seek(embedded.offset)) return std::nullopt;
    QByteArray bytes = file.read(embedded.size);
    if (bytes.size() != embedded.size) return std::nullopt;

    const std::optional<Stream> preview =
        readStream(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
    if (!preview) return std::nullopt;
    const QSize size(preview->width, preview->height);
    // Smaller than the main image, or it saves nothing; at least the size shown.
    if (size.isEmpty() || size.width() >= mainSize.width() || size.width() < storedTarget.width() ||
        size.height() < storedTarget.height() || !sameAspect(size, mainSize))
        return std::nullopt;
    if (!fitsPictureMemoryBudget(decoderWorkingSize("jpeg", size, storedTarget)))
        return std::nullopt;

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    waitForQtDecoders();
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(false);  // the main image's orientation is applied by the caller
    reader.setQuality(75);
    if (size != storedTarget) reader.setScaledSize(storedTarget);
    QImage image;
    if (!reader.read(&image) || image.size() != storedTarget || hasBlackBars(image))
        return std::nullopt;
    return image;
}

}  // namespace

bool hasBlackBars(const QImage& image) {
    if (image.isNull()) return false;
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    return (rowIsBlack(image, 0) && rowIsBlack(image, bottom)) ||
           (columnIsBlack(image, 0) && columnIsBlack(image, right));
}

std::optional<QImage> decodeFromPreview(QFile& file, const Stream& main, QSize storedTarget) {
    const QSize mainSize(main.width, main.height);
    if (mainSize.isEmpty() || storedTarget.isEmpty()) return std::nullopt;
    for (const EmbeddedPicture& embedded : main.embedded) {
        if (std::optional<QImage> image = decodeCandidate(file, embedded, mainSize, storedTarget))
            return image;
    }
    return std::nullopt;
}

}  // namespace pictavo::jpeg
