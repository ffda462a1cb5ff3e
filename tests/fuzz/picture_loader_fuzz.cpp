// The picture loader's front, as the display calls it: the format by its
// leading bytes, the natural size from the header, EXIF orientation (also a
// WebP's), and the load itself with its failure kinds, from a file.

#include <QBuffer>

#include "core/pictures/exif_orientation.h"
#include "core/pictures/picture_format_sniffer.h"
#include "core/pictures/picture_loader.h"
#include "core/pictures/webp_orientation.h"
#include "fuzz_support.h"
#include "linked_camera_formats.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pictavo::fuzz::ensureGuiApp();
    pictavo::fuzz::useLinkedCameraFormats();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pictavo;
    const QByteArray bytes = fuzz::bytesOf(data, size);
    sniffPictureFormat(bytes.left(kPictureSniffBytes));
    const int orientation = exifOrientation(data, qsizetype(size));
    if (orientation < 1 || orientation > 8) abort();
    QByteArray webp = bytes;
    QBuffer webpDevice(&webp);
    webpDevice.open(QIODevice::ReadOnly);
    const int webpTurn = webpOrientation(webpDevice);
    if (webpTurn < 1 || webpTurn > 8) abort();

    const QString path = fuzz::writeScratchFile(bytes, QStringLiteral(".jpg"));
    readNaturalSize(path);
    const PictureResult result = loadPicture(path, QSize(64, 64));
    const QImage& image = result.picture.image;
    if (result.ok() && (image.isNull() || image.width() > 64 || image.height() > 64)) abort();
    if (!result.ok() && result.failure == PictureFailure::Other && result.errorText.isEmpty())
        abort();
    return 0;
}
