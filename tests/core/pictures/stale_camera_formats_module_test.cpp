// A module of the HEIF and RAW readers left from another build of the
// program (stale_camera_formats_module.cpp, built beside the tests) is
// refused before any of its readers is called, and the user is told that the
// reader is not installed, and why.

#include <gtest/gtest.h>

#include "core/display/file_display.h"
#include "core/pictures/camera_formats_expectations.h"
#include "core/pictures/camera_formats_module.h"
#include "core/pictures/picture_loader.h"
#include "support/picture_fixtures.h"
#include "system/message.h"

namespace pictavo {
namespace {

using test::expectOnlyCameraFormatsFail;
using test::kModuleFile;
using test::pictureFixture;

QString staleModule(const char* kind) {
    return QStringLiteral(PICTAVO_BUILD_DIR "/tests/stale_modules/") + QLatin1String(kind) +
           QLatin1Char('/') + kModuleFile;
}

// A module left from another build is called through a table of another
// shape: it is refused before any of its readers is called (one that is
// called ends the test program).
TEST(StaleCameraFormatsModuleTest, AModuleFromAnotherBuildIsRefusedWithItsReason) {
    const struct {
        const char* kind;
        const char* reason;
    } cases[] = {
        {"before_versions", "is from another build of Pictavo: its reader table is version"},
        {"other_version", "is from another build of Pictavo: its reader table is version"},
        {"other_types", "is from another build of Pictavo: the pictures its readers hand back"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        CameraFormatsModule stale(staleModule(c.kind));
        EXPECT_EQ(stale.readers(), nullptr);
        EXPECT_TRUE(stale.failureText().contains(QLatin1String(c.reason)))
            << stale.failureText().toStdString();
        EXPECT_TRUE(stale.failureText().startsWith(staleModule(c.kind)));
        expectOnlyCameraFormatsFail(stale);
    }
}

TEST(StaleCameraFormatsModuleTest, TheUserIsToldThatTheReaderIsNotInstalledAndWhy) {
    CameraFormatsModule missing(QStringLiteral("/nonexistent/") + kModuleFile);
    const CameraFormatsModuleInUse inUse(missing);
    const PictureResult result = loadPicture(pictureFixture("heif_plain.heic"), QSize(64, 48));
    EXPECT_EQ(displayFailureMessage(result.failure, result.errorText),
              QStringLiteral("Pictavo's reader for this type of picture is not installed") + CR +
                  missing.failureText());
    EXPECT_TRUE(missing.failureText().contains(QLatin1String("/nonexistent/")));
}

}  // namespace
}  // namespace pictavo
