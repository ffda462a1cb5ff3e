#include "core/pictures/raster_picture_source.h"

#include <QFileInfo>
#include <QImageIOHandler>
#include <QImageReader>
#include <memory>

#include "core/pictures/decode_size.h"
#include "core/pictures/exif_orientation.h"
#include "core/pictures/picture_memory_budget.h"
#include "core/pictures/qt_decoder_gate.h"
#include "core/pictures/qt_image_reader.h"
#include "core/pictures/webp_orientation.h"

namespace pictavo {

namespace {

// A reader for the file's actual format: the sniffed one when it can read
// the data; else the one the file's ending names, since formats without a
// signature (TGA) can pass for others (a cursor); else whichever installed
// decoder recognises the data.
std::unique_ptr<QImageReader> openReader(QFile& file, const QByteArray& sniffedFormat) {
    waitForQtDecoders();
    const QByteArray ending = QFileInfo(file.fileName()).suffix().toLower().toLatin1();
    for (const QByteArray& format : {sniffedFormat, ending}) {
        if (format.isEmpty() || !QImageReader::supportedImageFormats().contains(format)) continue;
        auto reader = qtImageReader(file, format);
        if (reader->canRead()) return reader;
    }
    return qtImageReader(file, QByteArray());
}

// Qt's turns (QImageIOHandler::Transformation, 0 to 7) as EXIF orientations.
constexpr int kExifOrientationOfTurn[8] = {1, 2, 4, 3, 6, 7, 5, 8};

// How the stored picture turns upright, as an EXIF orientation. The reader
// tells it for the formats whose turn it reads (JPEG, TIFF); Qt's WebP reader
// leaves a WebP's EXIF chunk aside, so that is read here.
int uprightOrientation(QFile& file, const QImageReader& reader) {
    if (reader.format() == "webp") return webpOrientation(file);
    return kExifOrientationOfTurn[int(reader.transformation()) & 7];
}

PictureResult failed(const QFile& file, PictureFailure failure, const QString& text) {
    return failedPicture(file.fileName(), failure, text);
}

PictureResult readFailure(const QFile& file, const QImageReader& reader, QSize workingSize) {
    if (reader.error() == QImageReader::DeviceError || file.error() != QFileDevice::NoError) {
        const QString text =
            file.error() != QFileDevice::NoError ? file.errorString() : reader.errorString();
        return failed(file, PictureFailure::Other, text);
    }
    // Decoders report a failed allocation as bad data; if an image of the
    // working size cannot be had now, memory was the cause.
    if (workingSize.isValid() && QImage(workingSize, QImage::Format_ARGB32).isNull())
        return failed(file, PictureFailure::OutOfMemory, reader.errorString());
    return failed(file, PictureFailure::NotAPicture, reader.errorString());
}

}  // namespace

std::optional<QSize> readRasterNaturalSize(QFile& file, const QByteArray& sniffedFormat) {
    const auto reader = openReader(file, sniffedFormat);
    if (!reader->canRead()) return std::nullopt;
    const QSize stored = reader->size();
    if (stored.isEmpty()) return std::nullopt;
    return orientationSwapsSides(uprightOrientation(file, *reader)) ? stored.transposed() : stored;
}

PictureResult loadRasterPicture(QFile& file, const QByteArray& sniffedFormat, QSize maxDecodeSize) {
    const auto reader = openReader(file, sniffedFormat);
    if (!reader->canRead()) return readFailure(file, *reader, QSize());

    const QSize stored = reader->size();
    const int orientation = uprightOrientation(file, *reader);
    const bool turned = orientationSwapsSides(orientation);
    QSize natural = turned ? stored.transposed() : stored;
    QSize workingSize;
    QSize target;
    if (!stored.isEmpty()) {
        target = fittedDecodeSize(natural, maxDecodeSize);
        const QSize storedTarget = turned ? target.transposed() : target;
        workingSize = decoderWorkingSize(reader->format(), stored, storedTarget);
        if (!fitsPictureMemoryBudget(workingSize))
            return failed(file, PictureFailure::OutOfMemory, failure_text::kPictureTooLarge);
        if (storedTarget != stored) reader->setScaledSize(storedTarget);
    }

    QImage image;
    if (!reader->read(&image)) return readFailure(file, *reader, workingSize);
    image = applyExifOrientation(image, orientation);

    if (image.size() != target) {
        // The header did not tell the size, or told another than the decoder
        // gave (a GIF's first frame smaller than its screen): the picture is
        // what was decoded.
        natural = image.size();
        const QSize fitted = fittedDecodeSize(natural, maxDecodeSize);
        if (fitted != natural)
            image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

    PictureResult result;
    result.picture = Picture{std::move(image), natural, file.fileName(), {}};
    return result;
}

}  // namespace pictavo
