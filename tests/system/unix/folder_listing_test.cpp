/*
 * Tests listFileNames and listSubfolders on a temporary folder holding plain, hidden and numbered
 * names plus three links: to a file, to nothing, and to a folder. Files come back in natural,
 * case-blind order, for example IMG_2 before IMG_10 and café before img_1. Subfolders include the
 * folder link but no hidden folder, and the dangling link appears in neither list.
 */
#include "system/folder_listing.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/fakes.h"

using namespace pictavo;

namespace {

class FolderListing : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name :
             {"IMG_10.jpg", "IMG_2.jpg", "img_1.JPG", ".hidden.jpg", "README", "café.txt"})
            test::writeFile(dir.filePath(name), "x");
        for (const char* name : {"sub", ".git", "Folder10", "folder9"})
            QDir(dir.path()).mkdir(name);
        QFile::link("IMG_2.jpg", dir.filePath("link.jpg"));
        QFile::link("missing.jpg", dir.filePath("broken.jpg"));
        QFile::link("sub", dir.filePath("folderlink"));
    }
    QTemporaryDir dir;
};

TEST_F(FolderListing, FilesIncludeHiddenAndLinkedFilesInNaturalOrder) {
    EXPECT_EQ(listFileNames(dir.path()),
              (QStringList{".hidden.jpg", "café.txt", "img_1.JPG", "IMG_2.jpg", "IMG_10.jpg",
                           "link.jpg", "README"}));
}

TEST_F(FolderListing, SubfoldersIncludeLinkedFoldersButNotHiddenOnes) {
    EXPECT_EQ(listSubfolders(dir.path()),
              (QStringList{"folder9", "Folder10", "folderlink", "sub"}));
}

TEST_F(FolderListing, MissingFolderListsNothing) {
    EXPECT_TRUE(listFileNames(dir.filePath("nope")).isEmpty());
    EXPECT_TRUE(listSubfolders(dir.filePath("nope")).isEmpty());
    // A path that names a file, not a folder, also lists nothing.
    EXPECT_TRUE(listFileNames(dir.filePath("README")).isEmpty());
}


}  // namespace
