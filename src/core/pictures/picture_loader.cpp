#include "core/pictures/picture_loader.h"

#include <QFile>
#include <new>

#include "core/pictures/heif_picture_source.h"
#include "core/pictures/jpeg/jpeg_picture_source.h"
#include "core/pictures/picture_format_sniffer.h"
#include "core/pictures/raster_picture_source.h"
#include "core/pictures/raw_picture_source.h"
#include "core/pictures/srgb_conversion.h"
#include "core/pictures/wmf_picture_source.h"
#include "system/file_stamp.h"
#include "system/plain_file.h"

namespace pictavo {

namespace {

PictureResult loadFile(const QString& path, QSize maxDecodeSize, double logicalDpi,
                       DecodeQuality quality) {
    PlainFile file(path);
    QString error;
    switch (openPlainFile(file, error)) {
        case PlainFileOpen::Opened:
            break;
        case PlainFileOpen::NotAFile:
            return failedPicture(path, PictureFailure::NotAPicture, error);
        case PlainFileOpen::Failed:
            return failedPicture(path, PictureFailure::Other, error);
    }
    const QByteArray format = pictureFormatOf(file.peek(kPictureSniffBytes), path);
    if (format == "wmf") return loadWmfPicture(file, maxDecodeSize, logicalDpi);
    if (format == "jpeg") return loadJpegPicture(file, maxDecodeSize, quality);
    if (format == "heif") return loadHeifPicture(file, maxDecodeSize, quality);
    if (format == "raw") return loadRawPicture(file, maxDecodeSize, quality);
    return loadRasterPicture(file, format, maxDecodeSize);
}

std::optional<QSize> readFileNaturalSize(const QString& path, double logicalDpi) {
    PlainFile file(path);
    QString error;
    if (openPlainFile(file, error) != PlainFileOpen::Opened) return std::nullopt;
    const QByteArray format = pictureFormatOf(file.peek(kPictureSniffBytes), path);
    if (format == "wmf") return readWmfNaturalSize(file, logicalDpi);
    if (format == "heif") return readHeifNaturalSize(file);
    if (format == "raw") return readRawNaturalSize(file);
    if (format == "jpeg") {
        if (std::optional<QSize> size = readJpegNaturalSize(file)) return size;
    }
    return readRasterNaturalSize(file, format);
}

}  // namespace

PictureResult loadPicture(const QString& path, QSize maxDecodeSize, double logicalDpi,
                          DecodeQuality quality) {
    // Every route may run out of memory on the way, on any thread: that is a
    // failure to report, never the end of the program.
    try {
        // Taken before the file is read: a change while it is decoded shows.
        const FileStamp stamp = stampOf(path);
        PictureResult result = loadFile(path, maxDecodeSize, logicalDpi, quality);
        convertToSrgb(result.picture.image);
        result.picture.stamp = stamp;
        return result;
    } catch (const std::bad_alloc&) {
        return failedPicture(path, PictureFailure::OutOfMemory, QStringLiteral("Out of memory"));
    }
}

std::optional<QSize> readNaturalSize(const QString& path, double logicalDpi) {
    try {
        return readFileNaturalSize(path, logicalDpi);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

QString openFailureText(const QString& path) {
    PlainFile file(path);
    QString error;
    openPlainFile(file, error);
    return error;
}

}  // namespace pictavo
