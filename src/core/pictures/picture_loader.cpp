#include "core/pictures/picture_loader.h"

#include <QFile>
#include <new>

#include "core/pictures/camera_formats_module.h"
#include "core/pictures/jpeg/jpeg_memory_decoder.h"
#include "core/pictures/jpeg/jpeg_picture_source.h"
#include "core/pictures/picture_format_sniffer.h"
#include "core/pictures/raster_picture_source.h"
#include "core/pictures/srgb_conversion.h"
#include "core/pictures/wmf_picture_source.h"
#include "system/file_stamp.h"
#include "system/plain_file.h"

namespace pictavo {

namespace {

// HEIF and RAW pictures, read by the module of their readers.
PictureResult loadCameraFormatPicture(QFile& file, const QByteArray& format, QSize maxDecodeSize,
                                      DecodeQuality quality) {
    CameraFormatsModule& module = cameraFormatsModule();
    const CameraFormatReaders* readers = module.readers();
    if (!readers)
        return failedPicture(file.fileName(), PictureFailure::NotAPicture, module.failureText());
    if (format == "heif") return readers->loadHeifPicture(file, maxDecodeSize, quality);
    return readers->loadRawPicture(file, maxDecodeSize, quality, jpeg::decodeInMemory);
}

std::optional<QSize> readCameraFormatNaturalSize(QFile& file, const QByteArray& format) {
    const CameraFormatReaders* readers = cameraFormatsModule().readers();
    if (!readers) return std::nullopt;
    return format == "heif" ? readers->readHeifNaturalSize(file)
                            : readers->readRawNaturalSize(file);
}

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
    if (format == "heif" || format == "raw")
        return loadCameraFormatPicture(file, format, maxDecodeSize, quality);
    return loadRasterPicture(file, format, maxDecodeSize);
}

std::optional<QSize> readFileNaturalSize(const QString& path, double logicalDpi) {
    PlainFile file(path);
    QString error;
    if (openPlainFile(file, error) != PlainFileOpen::Opened) return std::nullopt;
    const QByteArray format = pictureFormatOf(file.peek(kPictureSniffBytes), path);
    if (format == "wmf") return readWmfNaturalSize(file, logicalDpi);
    if (format == "heif" || format == "raw") return readCameraFormatNaturalSize(file, format);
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
