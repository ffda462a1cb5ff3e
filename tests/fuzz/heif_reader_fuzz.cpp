// The HEIF reader (libheif behind our picture source), as the loader reaches
// it for a file named .heic: the natural size, and a load for the screen,
// where a thumbnail may serve, and for printing.

#include "core/pictures/picture_loader.h"
#include "fuzz_support.h"
#include "linked_camera_formats.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pictavo::fuzz::ensureGuiApp();
    pictavo::fuzz::useLinkedCameraFormats();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pictavo;
    const QString path = fuzz::writeScratchFile(fuzz::bytesOf(data, size), QStringLiteral(".heic"));
    readNaturalSize(path);
    for (const DecodeQuality quality : {DecodeQuality::Screen, DecodeQuality::Full}) {
        const PictureResult result = loadPicture(path, QSize(64, 64), 96.0, quality);
        const QImage& image = result.picture.image;
        if (result.ok() && (image.isNull() || image.width() > 64 || image.height() > 64)) abort();
    }
    return 0;
}
