// The module of the HEIF and RAW readers: opened once, whichever thread asks
// first, from the build folder as the program opens it from its own; and,
// missing or damaged, leaving HEIF and RAW pictures unreadable, as a damaged
// file of theirs is, while every other format loads as before.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <thread>
#include <vector>

#include "core/pictures/camera_formats_module.h"
#include "core/pictures/picture_loader.h"

namespace pictavo {
namespace {

QString fixture(const char* name) {
    return QStringLiteral(PICTAVO_TEST_DATA "/pictures/") + QLatin1String(name);
}

const QString kBuiltModule = QStringLiteral(PICTAVO_BUILD_DIR "/pictavo_camera_formats");
const QString kBuiltModuleFile = QStringLiteral(PICTAVO_BUILD_DIR "/libpictavo_camera_formats.so");

QString writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    return path;
}

TEST(CameraFormatsModuleTest, AModuleThatCannotBeOpenedLeavesOnlyHeifAndRawPicturesUnreadable) {
    QFile built(kBuiltModuleFile);
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    const QByteArray module = built.readAll();
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    QDir(dir.path()).mkdir(QStringLiteral("cut"));
    QDir(dir.path()).mkdir(QStringLiteral("text"));
    writeFile(folder + "cut/libpictavo_camera_formats.so", module.left(module.size() / 3));
    writeFile(folder + "text/libpictavo_camera_formats.so", "not a library\n");
    const struct {
        const char* what;
        QString path;
    } cases[] = {
        {"missing", folder + "pictavo_camera_formats"},
        {"cut short", folder + "cut/pictavo_camera_formats"},
        {"not a library", folder + "text/pictavo_camera_formats"},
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
            EXPECT_EQ(readNaturalSize(fixture(name)), std::nullopt);
            const PictureResult result = loadPicture(fixture(name), QSize(64, 48));
            EXPECT_EQ(result.failure, PictureFailure::NotAPicture);
            EXPECT_EQ(result.errorText, unusable.failureText());
            EXPECT_TRUE(result.picture.image.isNull());
        }
        const PictureResult jpeg = loadPicture(fixture("photo_420.jpg"), QSize(64, 48));
        EXPECT_TRUE(jpeg.ok()) << jpeg.errorText.toStdString();
    }
    // Once the test's module is gone, the program's serves again.
    EXPECT_TRUE(loadPicture(fixture("heif_plain.heic"), QSize(64, 48)).ok());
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
            loaded[i] = loadPicture(fixture(i % 2 ? "raw_preview.dng" : "heif_plain.heic"),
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
