// The program's folder named in bytes that are not UTF-8 (a copy unpacked
// from an old archive, a user folder named in Latin-1): the module of the
// HEIF and RAW readers beside the program is checked and loaded by the
// folder's own bytes, not by a lossy decoding of them.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <filesystem>

#include "core/pictures/camera_formats_expectations.h"
#include "core/pictures/camera_formats_module.h"
#include "core/pictures/picture_loader.h"
#include "support/picture_fixtures.h"
#include "system/native_name.h"

namespace pictavo {
namespace {

using test::kBuiltModule;
using test::kModuleFile;
using test::pictureFixture;

// A folder made by its exact bytes, removed by them at the end.
class ForeignFolder {
public:
    explicit ForeignFolder(const QByteArray& name)
        : bytes_(QFile::encodeName(parent_.path()) + '/' + name) {
        created_ = ::mkdir(bytes_.constData(), 0700) == 0;
    }
    ~ForeignFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(bytes_.toStdString()), ignored);
    }
    bool created() const { return created_; }
    QByteArray bytes() const { return bytes_; }

private:
    QTemporaryDir parent_;
    QByteArray bytes_;
    bool created_ = false;
};

bool writeByBytes(const QByteArray& path, const QByteArray& content) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = ::write(fd, content.constData(), size_t(content.size())) == content.size();
    return ::close(fd) == 0 && written;
}

TEST(ForeignProgramFolderTest, TheModuleBesideTheProgramIsFoundAndCheckedByTheFoldersBytes) {
    QFile built(kBuiltModule);
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    const QByteArray module = built.readAll();
    const struct {
        const char* what;
        QByteArray folder;  // the program's folder, Latin-1 bytes
        QByteArray content;
        bool usable;
    } cases[] = {
        {"the whole module", "Fot\xF3s", module, true},
        // Refused by the check that reads the file: opened by a lossy name it
        // would be passed on to the system's loader, which faults on it.
        {"a module cut in its code",
         "Gr\xFC\xDF"
         "e",
         module.left(20000), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ForeignFolder folder(c.folder);
        ASSERT_TRUE(folder.created());
        const QByteArray path = folder.bytes() + '/' + kModuleFile.toUtf8();
        ASSERT_TRUE(writeByBytes(path, c.content));
        const QString heldPath = nameFromBytes(path);
        ASSERT_TRUE(holdsForeignBytes(heldPath));

        CameraFormatsModule beside(heldPath);
        const CameraFormatsModuleInUse inUse(beside);
        const PictureResult heif = loadPicture(pictureFixture("heif_plain.heic"), QSize(64, 48));
        if (c.usable) {
            EXPECT_NE(beside.readers(), nullptr) << beside.failureText().toStdString();
            EXPECT_TRUE(heif.ok()) << heif.errorText.toStdString();
        } else {
            EXPECT_EQ(heif.failure, PictureFailure::ReaderNotInstalled);
            EXPECT_TRUE(beside.failureText().endsWith(QLatin1String("the file is cut short")))
                << beside.failureText().toStdString();
            // The folder as the user reads it.
            EXPECT_TRUE(beside.failureText().contains(readableName(heldPath)));
        }
    }
}

}  // namespace
}  // namespace pictavo
