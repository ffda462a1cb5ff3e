#pragma once
// What the camera-format module tests expect of the loader.

#include <gtest/gtest.h>

#include "core/pictures/camera_formats_module.h"
#include "core/pictures/picture_loader.h"
#include "support/picture_fixtures.h"
#include "system/module_file.h"

namespace pictavo::test {

inline const QString kModuleFile = moduleFileName(QStringLiteral("pictavo_camera_formats"));
// The module the build made, beside the program.
inline const QString kBuiltModule = QStringLiteral(PICTAVO_BUILD_DIR "/") + kModuleFile;

// HEIF and RAW pictures fail as a reader that is not installed, with the
// module's reason; every other format still loads.
inline void expectOnlyCameraFormatsFail(CameraFormatsModule& unusable) {
    const CameraFormatsModuleInUse inUse(unusable);
    for (const char* name : {"heif_plain.heic", "avif_plain.avif", "raw_preview.dng"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(readNaturalSize(pictureFixture(name)), std::nullopt);
        const PictureResult result = loadPicture(pictureFixture(name), QSize(64, 48));
        EXPECT_EQ(result.failure, PictureFailure::ReaderNotInstalled);
        EXPECT_EQ(result.errorText, unusable.failureText());
        EXPECT_TRUE(result.picture.image.isNull());
    }
    const PictureResult jpeg = loadPicture(pictureFixture("photo_420.jpg"), QSize(64, 48));
    EXPECT_TRUE(jpeg.ok()) << jpeg.errorText.toStdString();
}

}  // namespace pictavo::test
