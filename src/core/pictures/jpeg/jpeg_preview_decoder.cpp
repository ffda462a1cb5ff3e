#include "core/pictures/jpeg/jpeg_preview_decoder.h"

#include <algorithm>
#include <vector>

#include "core/pictures/jpeg/jpeg_preview_limits.h"
#include "core/pictures/preview_stand_in.h"
#include "core/pictures/qt_image_reader.h"

namespace pictavo::jpeg {

namespace {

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
    if (!previewCanStandFor(size, mainSize, storedTarget, "jpeg")) return std::nullopt;

    std::optional<QByteArray> bytes =
        embedded.size == head->size() ? head : reader.read(embedded.offset, embedded.size);
    if (!bytes) return std::nullopt;
    // The main image's orientation is applied by the caller.
    std::optional<QImage> image = readJpegWithQt(*preview, *bytes, storedTarget);
    if (!image || hasBlackBars(*image)) return std::nullopt;
    return image;
}

}  // namespace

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
