// The folder the lists show at a first start, found by its own bytes: a
// Pictures folder whose name is not UTF-8 (as an old archive or camera named
// it) is shown with its pictures, not lost to the home folder.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "mainwindow/main_window_fixture.h"
#include "system/native_name.h"

namespace pictavo::test {
namespace {

class FirstStartFolderTest : public ::testing::Test {
protected:
    FirstStartFolderTest() {
        ensureGuiApp();
        setLogicalDpiOverride(96);
        fakes.drives.list = {{"/", "File System", "/dev/vda", "ext4"}};
    }
    // Qt's own removal of the temporary home cannot name these folders.
    ~FirstStartFolderTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(homeBytes.toStdString(), ignored);
    }
    void makeFolder(const QByteArray& name, const QList<QByteArray>& files) {
        ASSERT_EQ(::mkdir((homeBytes + '/' + name).constData(), 0755), 0);
        for (const QByteArray& file : files) {
            const int fd = ::open((homeBytes + '/' + name + '/' + file).constData(),
                                  O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            ASSERT_GE(fd, 0);
            ::close(fd);
        }
    }

    TempHome home;
    FakePorts fakes;
    QByteArray homeBytes = QFile::encodeName(home.path());
};

TEST_F(FirstStartFolderTest, APicturesFolderNamedInLatin1IsShownWithItsPictures) {
    // Beside it, the folder that a lossy decoding of the name would find.
    makeFolder("Fot\xF3s", {"IMG_2.bmp", "IMG_10.bmp"});
    makeFolder("Fot\xEF\xBF\xBDs", {"wrong.bmp"});
    writeFile(home.file(".config/user-dirs.dirs"), "XDG_PICTURES_DIR=\"$HOME/Fot\xF3s\"\n");

    Form1 form;
    form.load();

    EXPECT_EQ(nameToBytes(form.Dir1->path()), homeBytes + "/Fot\xF3s");
    EXPECT_EQ(nameToBytes(form.File1->path()), homeBytes + "/Fot\xF3s");
    EXPECT_EQ(form.File1->items(), (QStringList{"IMG_2.bmp", "IMG_10.bmp"}));
}

TEST_F(FirstStartFolderTest, APicturesFolderThatIsNotThereLeavesTheHomeFolder) {
    makeFolder("Fot\xEF\xBF\xBDs", {"wrong.bmp"});
    writeFile(home.file(".config/user-dirs.dirs"), "XDG_PICTURES_DIR=\"$HOME/Fot\xF3s\"\n");

    Form1 form;
    form.load();

    EXPECT_EQ(form.File1->path(), QDir::cleanPath(home.path()));
    EXPECT_TRUE(form.File1->items().isEmpty());
}

}  // namespace
}  // namespace pictavo::test
