/*
 * Builds Qt image readers set up one way, and decodes a JPEG with Qt at an exact stored size. Each
 * reader first raises Qt's allocation limit, once per process, and starts at the device's
 * beginning.
 */
#include "core/pictures/qt_image_reader.h"

#include <QBuffer>
#include <mutex>

#include "core/pictures/jpeg/jpeg_data_bound.h"
#include "core/pictures/picture_memory_budget.h"
#include "core/pictures/qt_decoder_gate.h"

namespace pictavo {

namespace {

void matchQtAllocationLimit() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Qt counts this limit in megabytes: 1 GiB / 1 MiB gives 1024.
        QImageReader::setAllocationLimit(int(kPictureMemoryBudgetBytes / (1024 * 1024)));
    });
}

}  // namespace

std::unique_ptr<QImageReader> qtImageReader(QIODevice& device, const QByteArray& format) {
    matchQtAllocationLimit();
    // Earlier peeks or readers may have moved the position.
    device.seek(0);
    auto reader = std::make_unique<QImageReader>(&device, format);
    // An empty format lets the content decide; a named one turns off detection, so that only that
    // format's handler reads the data.
    if (format.isEmpty())
        reader->setDecideFormatFromContent(true);
    else
        reader->setAutoDetectImageFormat(false);
    reader->setAutoTransform(false);
    reader->setQuality(75);
    return reader;
}

std::optional<QImage> readJpegWithQt(const jpeg::Stream& stream, const QByteArray& bytes,
                                     QSize storedTarget) {
    if (storedTarget.isEmpty() || !jpeg::dataCanHoldFrame(stream, bytes.size()))
        return std::nullopt;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // Held here until the Qt plug-ins may be used.
    waitForQtDecoders();
    const std::unique_ptr<QImageReader> reader = qtImageReader(buffer, "jpeg");
    if (reader->size() != storedTarget) reader->setScaledSize(storedTarget);
    QImage image;
    // A decode at any other size than asked for counts as a failure.
    if (!reader->read(&image) || image.size() != storedTarget) return std::nullopt;
    return image;
}

}  // namespace pictavo
