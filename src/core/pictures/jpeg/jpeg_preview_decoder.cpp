#include "core/pictures/jpeg/jpeg_preview_decoder.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <vector>

#include "core/pictures/decode_size.h"
#include "core/pictures/jpeg/jpeg_preview_limits.h"
#include "core/pictures/picture_memory_budget.h"
#include "core/pictures/qt_decoder_gate.h"

namespace pictavo::jpeg {

namespace {

// The brightest a bar's pixel may be: compression leaves a little noise.
constexpr int kBarMaxLevel = 24;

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

// Whether a preview of `size` can stand for the main image shown at
// `storedTarget`: smaller than the main image (or it saves nothing), at least
// the size shown, of the same aspect, and within the memory budget.
bool suits(QSize size, QSize mainSize, QSize storedTarget) {
    return !size.isEmpty() && size.width() < mainSize.width() &&
           size.width() >= storedTarget.width() && size.height() >= storedTarget.height() &&
           sameAspect(size, mainSize) &&
           fitsPictureMemoryBudget(decoderWorkingSize("jpeg", size, storedTarget));
}

// Reads the file for the preview search, counting against its budget; empty
// when the bytes are not all there or the budget would be passed.
class BudgetedReader {
public:
    explicit BudgetedReader(QFile& file) : file_(file) {}

    std::optional<QByteArray> read(qint64 offset, qint64 size) {
        if (size > left_ || !file_.seek(offset)) return std::nullopt;
        left_ -= size;
        QByteArray bytes = file_.read(size);
        if (bytes.size() != size) return std::nullopt;
        return bytes;
    }

private:
    QFile& file_;
    qint64 left_ = limits::kPreviewReadBudget;
};

std::optional<QImage> decodeCandidate(QFile& file, BudgetedReader& reader, EmbeddedPicture embedded,
                                      QSize mainSize, QSize storedTarget) {
    if (embedded.offset <= 0 || embedded.size <= 0 || embedded.offset > file.size() ||
        embedded.size > file.size() - embedded.offset)
        return std::nullopt;

    // Its first bytes first: a JPEG, and its frame header tells a size that suits.
    const std::optional<QByteArray> head =
        reader.read(embedded.offset, std::min(embedded.size, limits::kCandidateHeadBytes));
    if (!head) return std::nullopt;
    const std::optional<Stream> preview =
        readStream(reinterpret_cast<const uchar*>(head->constData()), head->size());
    if (!preview) return std::nullopt;
    const QSize size(preview->width, preview->height);
    if (!suits(size, mainSize, storedTarget)) return std::nullopt;

    std::optional<QByteArray> bytes =
        embedded.size == head->size() ? head : reader.read(embedded.offset, embedded.size);
    if (!bytes) return std::nullopt;
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    waitForQtDecoders();
    QImageReader imageReader(&buffer, "jpeg");
    imageReader.setAutoDetectImageFormat(false);
    imageReader.setAutoTransform(false);  // the main image's orientation is applied by the caller
    imageReader.setQuality(75);
    if (size != storedTarget) imageReader.setScaledSize(storedTarget);
    QImage image;
    if (!imageReader.read(&image) || image.size() != storedTarget || hasBlackBars(image))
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
    BudgetedReader reader(file);
    std::vector<EmbeddedPicture> tried;
    for (const EmbeddedPicture& embedded : main.embedded) {
        if (std::find(tried.begin(), tried.end(), embedded) != tried.end()) continue;
        if (int(tried.size()) == limits::kMaxPreviewCandidates) break;
        tried.push_back(embedded);
        if (std::optional<QImage> image =
                decodeCandidate(file, reader, embedded, mainSize, storedTarget))
            return image;
    }
    return std::nullopt;
}

}  // namespace pictavo::jpeg
