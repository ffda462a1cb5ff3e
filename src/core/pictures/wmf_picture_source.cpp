#include "core/pictures/wmf_picture_source.h"

#include "core/pictures/decode_size.h"
#include "core/pictures/picture_memory_budget.h"
#include "core/pictures/wmf/wmf_player.h"

namespace pictavo {

namespace {

// A metafile is a list of drawing records; one larger than the whole picture
// budget is not worth reading.
bool fileFitsBudget(const QFile& file)
{
    return file.size() <= kPictureMemoryBudgetBytes;
}

std::optional<QByteArray> readWhole(QFile& file)
{
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return data;
}

PictureResult failed(QFile& file, PictureFailure failure, const QString& text)
{
    PictureResult result;
    result.picture.path = file.fileName();
    result.failure = failure;
    result.errorText = text;
    return result;
}

}  // namespace

std::optional<QSize> readWmfNaturalSize(QFile& file, double logicalDpi)
{
    if (!fileFitsBudget(file))
        return std::nullopt;
    const std::optional<QByteArray> data = readWhole(file);
    if (!data)
        return std::nullopt;
    return wmf::naturalSize(*data, logicalDpi);
}

PictureResult loadWmfPicture(QFile& file, QSize maxDecodeSize, double logicalDpi)
{
    if (!fileFitsBudget(file))
        return failed(file, PictureFailure::OutOfMemory, QStringLiteral("Metafile too large"));
    const std::optional<QByteArray> data = readWhole(file);
    if (!data)
        return failed(file, PictureFailure::Other, file.errorString());

    const std::optional<QSize> natural = wmf::naturalSize(*data, logicalDpi);
    if (!natural || natural->isEmpty())
        return failed(file, PictureFailure::NotAPicture, QStringLiteral("Not a metafile picture"));
    const QSize target = fittedDecodeSize(*natural, maxDecodeSize);
    if (!fitsPictureMemoryBudget(target))
        return failed(file, PictureFailure::OutOfMemory, QStringLiteral("Metafile too large"));

    std::optional<QImage> image;
    try {
        image = wmf::render(*data, target, logicalDpi);
    } catch (const std::bad_alloc&) {
        return failed(file, PictureFailure::OutOfMemory, QStringLiteral("Out of memory"));
    }
    if (!image || image->isNull())
        return failed(file, PictureFailure::NotAPicture, QStringLiteral("Damaged metafile"));

    PictureResult result;
    result.picture = Picture{*image, *natural, file.fileName()};
    return result;
}

}  // namespace pictavo
