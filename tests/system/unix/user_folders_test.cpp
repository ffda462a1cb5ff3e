// The user's folders as the desktop names them, by their bytes: a Pictures
// folder named in Latin-1 comes back in the held form that names it again.

#include "system/user_folders.h"

#include <gtest/gtest.h>

#include "support/fakes.h"
#include "system/native_name.h"

namespace pictavo::test {
namespace {

TEST(UserFoldersTest, ThePicturesFolderAsTheDesktopNamesIt) {
    TempHome home;
    const QByteArray homeBytes = QFile::encodeName(home.path());
    const struct {
        const char* what;
        QByteArray userDirs;  // empty: no user-dirs.dirs
        QByteArray folder;    // the expected bytes
    } cases[] = {
        {"no user-dirs.dirs", "", homeBytes + "/Pictures"},
        {"under the home folder",
         "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         homeBytes + "/Bilder"},
        {"a name that is not UTF-8", "XDG_PICTURES_DIR=\"$HOME/Fot\xF3s\"\n",
         homeBytes + "/Fot\xF3s"},
        {"an absolute path with shell escapes",
         "  XDG_PICTURES_DIR=\"/srv/\\\"our\\\" \\$pictures/\"  \n", "/srv/\"our\" $pictures"},
        {"the home folder itself", "XDG_PICTURES_DIR=\"$HOME/\"\n", homeBytes},
        {"a value the desktop would not write", "XDG_PICTURES_DIR=Pictures\n",
         homeBytes + "/Pictures"},
        {"commented out", "#XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", homeBytes + "/Pictures"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(home.file(".config/user-dirs.dirs"));
        if (!c.userDirs.isEmpty()) writeFile(home.file(".config/user-dirs.dirs"), c.userDirs);
        EXPECT_EQ(nameToBytes(PicturesFolder()), c.folder);
    }
}

TEST(UserFoldersTest, TheHomeFolderByItsBytes) {
    TempHome home;  // puts HOME back at the end
    const QByteArray foreign = QFile::encodeName(home.path()) + "/Fot\xF3s/";
    qputenv("HOME", foreign);
    EXPECT_EQ(nameToBytes(HomeFolder()), foreign.chopped(1)) << "without its trailing separator";
    EXPECT_EQ(nameToBytes(PicturesFolder()), foreign + "Pictures");
    qputenv("HOME", "/");
    EXPECT_EQ(HomeFolder(), "/");
    EXPECT_EQ(PicturesFolder(), "/Pictures");
}

}  // namespace
}  // namespace pictavo::test
