#include "core/pictures/picture_loader.h"

#include <QFile>
#include <QFileInfo>
#include <new>

#include "core/pictures/jpeg/jpeg_picture_source.h"
#include "core/pictures/picture_format_sniffer.h"
#include "core/pictures/raster_picture_source.h"
#include "core/pictures/wmf_picture_source.h"

namespace pictavo {

namespace {

// Opens `path` for reading; on failure `error` gets the system's wording.
bool openForReading(QFile& file, QString& error) {
    if (QFileInfo(file.fileName()).isDir()) {
        error = QStringLiteral("Is a directory");
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    return true;
}

// A device or pipe under a picture's name: its bytes may never end and it
// cannot be read twice, so no decoder is given it.
bool isStream(const QFile& file) { return file.isSequential(); }

PictureResult loadFile(const QString& path, QSize maxDecodeSize, double logicalDpi) {
    QFile file(path);
    QString error;
    if (!openForReading(file, error)) return failedPicture(path, PictureFailure::Other, error);
    if (isStream(file))
        return failedPicture(path, PictureFailure::NotAPicture, QStringLiteral("Not a file"));
    const QByteArray format = sniffPictureFormat(file.peek(kPictureSniffBytes));
    if (format == "wmf") return loadWmfPicture(file, maxDecodeSize, logicalDpi);
    if (format == "jpeg") return loadJpegPicture(file, maxDecodeSize);
    return loadRasterPicture(file, format, maxDecodeSize);
}

std::optional<QSize> readFileNaturalSize(const QString& path, double logicalDpi) {
    QFile file(path);
    QString error;
    if (!openForReading(file, error) || isStream(file)) return std::nullopt;
    const QByteArray format = sniffPictureFormat(file.peek(kPictureSniffBytes));
    if (format == "wmf") return readWmfNaturalSize(file, logicalDpi);
    if (format == "jpeg") {
        if (std::optional<QSize> size = readJpegNaturalSize(file)) return size;
    }
    return readRasterNaturalSize(file, format);
}

}  // namespace

PictureResult loadPicture(const QString& path, QSize maxDecodeSize, double logicalDpi) {
    // Every route may run out of memory on the way, on any thread: that is a
    // failure to report, never the end of the program.
    try {
        return loadFile(path, maxDecodeSize, logicalDpi);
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
    QFile file(path);
    QString error;
    openForReading(file, error);
    return error;
}

}  // namespace pictavo
