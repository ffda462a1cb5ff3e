// The module of the HEIF and RAW readers: opened once, whichever thread asks
// first, from the build folder as the program opens it from its own; and,
// missing or damaged, leaving HEIF and RAW pictures unreadable, as a damaged
// file of theirs is, while every other format loads as before.

#include "core/pictures/camera_formats_module.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <thread>
#include <vector>

#include "core/pictures/picture_loader.h"
#include "support/fakes.h"
#include "support/picture_fixtures.h"
#include "system/module_file.h"

namespace pictavo {
namespace {

using test::pictureFixture;
using test::writeFile;

const QString kModuleFile = moduleFileName(QStringLiteral("pictavo_camera_formats"));
const QString kBuiltModule = QStringLiteral(PICTAVO_BUILD_DIR "/") + kModuleFile;

TEST(CameraFormatsModuleTest, AModuleThatCannotBeOpenedLeavesOnlyHeifAndRawPicturesUnreadable) {
    QFile built(kBuiltModule);
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    const QByteArray module = built.readAll();
    QTemporaryDir dir;
    const auto moduleIn = [&](const char* folder, const QByteArray& bytes) {
        return writeFile(dir.filePath(QLatin1String(folder) + QLatin1Char('/') + kModuleFile),
                         bytes);
    };
    const struct {
        const char* what;
        QString path;
    } cases[] = {
        {"missing", dir.filePath(kModuleFile)},
        // The loader would map the parts past the end and fault on them.
        {"cut in its code", moduleIn("code", module.left(20000))},
        {"cut in its headers", moduleIn("headers", module.left(100))},
        {"not a library", moduleIn("text", "not a library\n")},
        {"the program's folder unknown", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CameraFormatsModule unusable(c.path);
        EXPECT_EQ(unusable.readers(), nullptr);
        EXPECT_FALSE(unusable.failureText().isEmpty());
        const CameraFormatsModuleInUse inUse(unusable);
        for (const char* name : {"heif_plain.heic", "avif_plain.avif", "raw_preview.dng"}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(readNaturalSize(pictureFixture(name)), std::nullopt);
            const PictureResult result = loadPicture(pictureFixture(name), QSize(64, 48));
            EXPECT_EQ(result.failure, PictureFailure::NotAPicture);
            EXPECT_EQ(result.errorText, unusable.failureText());
            EXPECT_TRUE(result.picture.image.isNull());
        }
        const PictureResult jpeg = loadPicture(pictureFixture("photo_420.jpg"), QSize(64, 48));
        EXPECT_TRUE(jpeg.ok()) << jpeg.errorText.toStdString();
    }
    // Once the test's module is gone, the program's serves again.
    EXPECT_TRUE(loadPicture(pictureFixture("heif_plain.heic"), QSize(64, 48)).ok());
}

TEST(CameraFormatsModuleTest, OpensOnceWhicheverThreadAsksFirstAndReadsOnEveryThread) {
    CameraFormatsModule module(kBuiltModule);
    const CameraFormatsModuleInUse inUse(module);
    constexpr int kThreads = 4;
    std::vector<const CameraFormatReaders*> seen(kThreads);
    std::vector<PictureResult> loaded(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            seen[i] = module.readers();
            loaded[i] = loadPicture(pictureFixture(i % 2 ? "raw_preview.dng" : "heif_plain.heic"),
                                    QSize(64, 48));
        });
    }
    for (std::thread& thread : threads) thread.join();
    ASSERT_NE(seen[0], nullptr) << module.failureText().toStdString();
    for (int i = 0; i < kThreads; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i], seen[0]);
        EXPECT_TRUE(loaded[i].ok()) << loaded[i].errorText.toStdString();
    }
}

}  // namespace
}  // namespace pictavo
