// The module of the HEIF and RAW readers: opened once, whichever thread asks
// first, from the build folder as the program opens it from its own; and,
// missing, damaged or from another build, leaving HEIF and RAW pictures
// failing as a reader that is not installed, with the reason, while every
// other format loads as before.

#include "core/pictures/camera_formats_module.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <thread>
#include <vector>

#include "core/pictures/camera_formats_expectations.h"
#include "core/pictures/picture_loader.h"
#include "support/fakes.h"
#include "support/picture_fixtures.h"

namespace pictavo {
namespace {

using test::expectOnlyCameraFormatsFail;
using test::kBuiltModule;
using test::kModuleFile;
using test::pictureFixture;
using test::writeFile;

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
        expectOnlyCameraFormatsFail(unusable);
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
