/*
 * Reads a whole metafile into memory and hands it to the WMF player, either for its natural size
 * alone or for an image fitted within a maximum decode size. Both paths check the file's size
 * against the picture memory budget before reading. Loading also checks the fitted output size
 * before rendering. Each failure becomes a PictureResult that carries a failure category and a
 * message.
 */
#include "core/pictures/wmf_picture_source.h"

#include "core/pictures/decode_size.h"
#include "core/pictures/picture_memory_budget.h"
#include "core/pictures/qt_decoder_gate.h"
#include "core/pictures/wmf/wmf_player.h"

namespace pictavo {

namespace {

// A metafile is a list of drawing records, held whole while it is played.
bool fileFitsBudget(const QFile& file) { return fileFitsPictureMemoryBudget(file.size()); }

std::optional<QByteArray> readWhole(QFile& file) {
    QByteArray data = file.readAll();
    // The error check tells a failed read from a file that is merely empty or short, which the
    // player then judges.
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return data;
}

PictureResult failed(const QFile& file, PictureFailure failure, const QString& text) {
    return failedPicture(file.fileName(), failure, text);
}

}  // namespace

std::optional<QSize> readWmfNaturalSize(QFile& file, double logicalDpi) {
    if (!fileFitsBudget(file)) return std::nullopt;
    const std::optional<QByteArray> data = readWhole(file);
    if (!data) return std::nullopt;
    return wmf::naturalSize(*data, logicalDpi);
}

PictureResult loadWmfPicture(QFile& file, QSize maxDecodeSize, double logicalDpi) {
    waitForQtDecoders();  // the player draws text with the application's fonts
    if (!fileFitsBudget(file))
        return failed(file, PictureFailure::OutOfMemory, failure_text::kMetafileTooLarge);
    const std::optional<QByteArray> data = readWhole(file);
    if (!data) return failed(file, PictureFailure::Other, file.errorString());

    const std::optional<QSize> natural = wmf::naturalSize(*data, logicalDpi);
    // An empty natural size counts as not a metafile, since no decode size could be fitted to it.
    if (!natural || natural->isEmpty())
        return failed(file, PictureFailure::NotAPicture, failure_text::kNotAMetafile);
    // The budget is checked on the fitted size, not the natural one, so a huge picture shrunk by
    // maxDecodeSize can still load.
    const QSize target = fittedDecodeSize(*natural, maxDecodeSize);
    if (!fitsPictureMemoryBudget(target))
        return failed(file, PictureFailure::OutOfMemory, failure_text::kMetafileTooLarge);

    const std::optional<QImage> image = wmf::render(*data, target, logicalDpi);
    if (!image || image->isNull())
        return failed(file, PictureFailure::NotAPicture, failure_text::kDamagedMetafile);

    PictureResult result;
    // The picture keeps its natural size beside the rendered image, which may be smaller.
    result.picture = Picture{*image, *natural, file.fileName(), {}};
    return result;
}

}  // namespace pictavo
