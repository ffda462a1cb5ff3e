// What each browsing list shows of one raw folder read: the rules of kind,
// hidden mark, pattern and order, the same for every platform's read.

#include "core/browsing/folder_lists.h"

#include <gtest/gtest.h>

#include "support/fakes.h"
#include "support/faulty_file_io.h"
#include "system/native_name.h"

using namespace pictavo;

namespace {

FolderEntry file(const char* name, bool hidden = false) {
    return {QString::fromUtf8(name), EntryKind::File, hidden};
}
FolderEntry folder(const char* name, bool hidden = false) {
    return {QString::fromUtf8(name), EntryKind::Folder, hidden};
}
FolderEntry other(const char* name) { return {QString::fromUtf8(name), EntryKind::Other, false}; }

// As a system gives them: in no useful order, links already followed.
const std::vector<FolderEntry> kFolder{
    file("IMG_10.jpg"),
    file("img_1.JPG"),
    folder("Folder10"),
    file(".hidden.jpg", true),
    file("secret.jpg", true),  // a hidden mark without a dot (the hidden attribute)
    folder(".git", true),
    folder("folder9"),
    file("IMG_2.jpg"),
    other("broken.jpg"),
    other("pipe"),
    file("README"),
    folder("sub"),
    folder("Archive", true),
    file("caf\xC3\xA9.txt")};

TEST(FolderLists, EachListShowsItsKindsInNaturalOrder) {
    const struct {
        const char* what;
        QStringList shown;
        QStringList expected;
    } cases[] = {
        {"the file list: files, hidden ones too",
         fileListNames(kFolder),
         {".hidden.jpg", "café.txt", "img_1.JPG", "IMG_2.jpg", "IMG_10.jpg", "README",
          "secret.jpg"}},
        {"the file list with a pattern, without regard to case",
         fileListNames(kFolder, "*.jpg"),
         {".hidden.jpg", "img_1.JPG", "IMG_2.jpg", "IMG_10.jpg", "secret.jpg"}},
        {"the file list with several patterns and a name without a dot",
         fileListNames(kFolder, "*.txt; *."),
         {"café.txt", "README"}},
        {"the folder list: folders, hidden ones left out",
         folderListNames(kFolder),
         {"folder9", "Folder10", "sub"}},
        {"nothing read, nothing shown", fileListNames({}, "*.*"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.shown, c.expected);
    }
}

TEST(FolderLists, ASearchFindsOnlyFilesThatAreNotHidden) {
    QStringList found;
    for (const FolderEntry& entry : kFolder)
        if (foundBySearch(entry)) found << entry.name;
    EXPECT_EQ(found, (QStringList{"IMG_10.jpg", "img_1.JPG", "IMG_2.jpg", "README", "café.txt"}));
}

// A name whose bytes are not UTF-8 is listed and matched as it is held, so
// the list's entry names that file again.
TEST(FolderLists, AForeignNameIsListedAsItIsHeld) {
    const QString held = nameFromBytes(QByteArray("Fot\xF3s.JPG"));
    const std::vector<FolderEntry> entries{{held, EntryKind::File, false}, file("a.txt")};
    EXPECT_EQ(fileListNames(entries, "*.jpg"), QStringList{held});
}

// A folder that cannot be read, or what of it was read before a failure,
// is what the lists show: they never report the failure.
TEST(FolderLists, AFolderThatCannotBeReadShowsAsEmpty) {
    test::TempHome home;
    const std::unique_ptr<FileIo> real = makeSystemFileIo();
    test::FaultyFileIo files(*real);
    test::writeFile(home.file("card/IMG_1.jpg"), "x");
    EXPECT_EQ(fileListNames(entriesToList(files, home.file("card"))), QStringList{"IMG_1.jpg"});
    EXPECT_TRUE(entriesToList(files, home.file("gone")).empty());
    files.beforeList = [](const QString&) { return std::make_error_code(std::errc::io_error); };
    EXPECT_TRUE(entriesToList(files, home.file("card")).empty());
}

}  // namespace
