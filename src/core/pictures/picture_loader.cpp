#include "core/pictures/picture_loader.h"

#include <QFile>
#include <iterator>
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

// The formats the loader tells apart by their leading bytes (and the RAW files
// laid out as TIFF, by their ending), each read by one reader. Every other
// file goes to Qt's image readers, which know it by its sniffed name, its
// ending or its data.
enum class PictureFormat { Jpeg, Wmf, Heif, Raw, QtReadable };

PictureFormat formatNamed(const QByteArray& sniffed) {
    if (sniffed == "jpeg") return PictureFormat::Jpeg;
    if (sniffed == "wmf") return PictureFormat::Wmf;
    if (sniffed == "heif") return PictureFormat::Heif;
    if (sniffed == "raw") return PictureFormat::Raw;
    return PictureFormat::QtReadable;
}

// One format's reader: its natural size from the header, and its picture.
// `sniffed` is the name the leading bytes gave (empty for none).
struct FormatReader {
    std::optional<QSize> (*naturalSize)(QFile& file, const QByteArray& sniffed, double logicalDpi);
    PictureResult (*load)(QFile& file, const QByteArray& sniffed, const PictureRequest& request);
};

// The module's readers of HEIF and RAW pictures; null when it cannot be used.
const CameraFormatReaders* cameraFormatReaders() { return cameraFormatsModule().readers(); }

PictureResult readerNotInstalled(const QFile& file) {
    return failedPicture(file.fileName(), PictureFailure::ReaderNotInstalled,
                         cameraFormatsModule().failureText());
}

constexpr FormatReader kJpegReader = {
    [](QFile& file, const QByteArray& sniffed, double) {
        // A header that our reader does not follow may still be Qt's.
        if (std::optional<QSize> size = readJpegNaturalSize(file)) return size;
        return readRasterNaturalSize(file, sniffed);
    },
    [](QFile& file, const QByteArray&, const PictureRequest& request) {
        return loadJpegPicture(file, request.maxDecodeSize, request.quality);
    },
};

constexpr FormatReader kWmfReader = {
    [](QFile& file, const QByteArray&, double logicalDpi) {
        return readWmfNaturalSize(file, logicalDpi);
    },
    [](QFile& file, const QByteArray&, const PictureRequest& request) {
        return loadWmfPicture(file, request.maxDecodeSize, request.logicalDpi);
    },
};

constexpr FormatReader kHeifReader = {
    [](QFile& file, const QByteArray&, double) -> std::optional<QSize> {
        const CameraFormatReaders* readers = cameraFormatReaders();
        return readers ? readers->readHeifNaturalSize(file) : std::nullopt;
    },
    [](QFile& file, const QByteArray&, const PictureRequest& request) {
        const CameraFormatReaders* readers = cameraFormatReaders();
        if (!readers) return readerNotInstalled(file);
        return readers->loadHeifPicture(file, request.maxDecodeSize, request.quality);
    },
};

constexpr FormatReader kRawReader = {
    [](QFile& file, const QByteArray&, double) -> std::optional<QSize> {
        const CameraFormatReaders* readers = cameraFormatReaders();
        return readers ? readers->readRawNaturalSize(file) : std::nullopt;
    },
    [](QFile& file, const QByteArray&, const PictureRequest& request) {
        const CameraFormatReaders* readers = cameraFormatReaders();
        if (!readers) return readerNotInstalled(file);
        return readers->loadRawPicture(file, request.maxDecodeSize, request.quality,
                                       jpeg::decodeInMemory);
    },
};

constexpr FormatReader kQtReader = {
    [](QFile& file, const QByteArray& sniffed, double) {
        return readRasterNaturalSize(file, sniffed);
    },
    [](QFile& file, const QByteArray& sniffed, const PictureRequest& request) {
        return loadRasterPicture(file, sniffed, request.maxDecodeSize);
    },
};

// In the order of PictureFormat.
constexpr const FormatReader* kReaders[] = {&kJpegReader, &kWmfReader, &kHeifReader, &kRawReader,
                                            &kQtReader};
static_assert(std::size(kReaders) == size_t(PictureFormat::QtReadable) + 1);

// The name the leading bytes of the open `file` give its format.
QByteArray sniffedFormatOf(PlainFile& file) {
    return pictureFormatOf(file.peek(kPictureSniffBytes), file.fileName());
}

const FormatReader& readerOf(const QByteArray& sniffed) {
    return *kReaders[size_t(formatNamed(sniffed))];
}

PictureResult loadFile(const PictureRequest& request) {
    PlainFile file(request.path);
    QString error;
    switch (openPlainFile(file, error)) {
        case PlainFileOpen::Opened:
            break;
        case PlainFileOpen::NotAFile:
            return failedPicture(request.path, PictureFailure::NotAPicture, error);
        case PlainFileOpen::Failed:
            return failedPicture(request.path, PictureFailure::Other, error);
    }
    const QByteArray sniffed = sniffedFormatOf(file);
    return readerOf(sniffed).load(file, sniffed, request);
}

std::optional<QSize> readFileNaturalSize(const QString& path, double logicalDpi) {
    PlainFile file(path);
    QString error;
    if (openPlainFile(file, error) != PlainFileOpen::Opened) return std::nullopt;
    const QByteArray sniffed = sniffedFormatOf(file);
    return readerOf(sniffed).naturalSize(file, sniffed, logicalDpi);
}

}  // namespace

PictureResult loadPicture(const QString& path, QSize maxDecodeSize, double logicalDpi,
                          DecodeQuality quality) {
    // Every route may run out of memory on the way, on any thread: that is a
    // failure to report, never the end of the program.
    try {
        // Taken before the file is read: a change while it is decoded shows.
        const FileStamp stamp = stampOf(path);
        PictureResult result = loadFile(PictureRequest{path, maxDecodeSize, logicalDpi, quality});
        convertToSrgb(result.picture.image);
        result.picture.stamp = stamp;
        return result;
    } catch (const std::bad_alloc&) {
        return failedPicture(path, PictureFailure::OutOfMemory, failure_text::kOutOfMemory);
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
