// The camera RAW reader (LibRaw behind our picture source), as the loader
// reaches it for a file named .dng: the natural size, and a load for the
// screen, from the embedded preview or the sensor data at half size.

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
    const QString path = fuzz::writeScratchFile(fuzz::bytesOf(data, size), QStringLiteral(".dng"));
    readNaturalSize(path);
    const PictureResult result = loadPicture(path, QSize(64, 64));
    const QImage& image = result.picture.image;
    if (result.ok() && (image.isNull() || image.width() > 64 || image.height() > 64)) abort();
    if (!result.ok() && result.failure == PictureFailure::Other && result.errorText.isEmpty())
        abort();
    return 0;
}
