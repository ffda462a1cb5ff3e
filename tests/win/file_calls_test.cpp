// Folder listing, the folder test and the rename that never replaces,
// against Wine's file system calls.

#include "system/win/win32/file_calls.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "wine_fixture.h"

namespace pictavo::win32 {
namespace {

class FileCallsTest : public ::testing::Test {
protected:
    // listFolder returns 0 on success and fills read; any other value is a system error, reported
    // with the path.
    std::vector<FolderEntry> entries(const std::string& path) {
        std::vector<FolderEntry> read;
        EXPECT_EQ(listFolder(path, read), 0u) << path;
        return read;
    }
    // Sorted in byte order, uppercase names come before lowercase ones: IMG_2.jpg, README,
    // café.txt, img_1.JPG, secret.jpg.
    std::vector<std::string> names(bool folders) {
        std::vector<std::string> out;
        for (const FolderEntry& e : entries(folder.path()))
            if (e.isFolder() == folders) out.push_back(e.name);
        std::sort(out.begin(), out.end());
        return out;
    }
    test::ScratchFolder folder;
};

TEST_F(FileCallsTest, ListsFilesAndFoldersWithTheirAttributes) {
    // Names include mixed case, a name with no extension and a UTF-8 name; each must come back
    // byte for byte.
    for (const char* name : {"IMG_2.jpg", "img_1.JPG", "README", "caf\xC3\xA9.txt"})
        test::writeFile(folder.file(name), "x");
    const std::string hidden = test::writeFile(folder.file("secret.jpg"), "x");
    ASSERT_TRUE(::SetFileAttributesA(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN));
    for (const char* name : {"sub", "Folder10"})
        ASSERT_TRUE(::CreateDirectoryA(folder.file(name).c_str(), nullptr));

    // The hidden file is listed too, and the "." and ".." entries are not among the names.
    EXPECT_EQ(names(false), (std::vector<std::string>{"IMG_2.jpg", "README", "caf\xC3\xA9.txt",
                                                      "img_1.JPG", "secret.jpg"}));
    EXPECT_EQ(names(true), (std::vector<std::string>{"Folder10", "sub"}));
    for (const FolderEntry& e : entries(folder.path())) {
        EXPECT_EQ(e.isHidden(), e.name == "secret.jpg") << e.name;
        EXPECT_FALSE(e.isDevice()) << e.name;
    }
    // Seven entries are the five files plus the two folders, the same as without the backslash.
    EXPECT_EQ(entries(folder.path() + "\\").size(), 7u) << "with a trailing backslash";
}

// An empty folder and an empty drive root (which has no "." entry to find)
// read as empty; a missing folder and a file fail with the system's error,
// and nothing is listed.
TEST_F(FileCallsTest, AnEmptyFolderIsReadAndAMissingOneFails) {
    ASSERT_TRUE(::CreateDirectoryA(folder.file("empty").c_str(), nullptr));
    EXPECT_TRUE(entries(folder.file("empty")).empty());
    EXPECT_TRUE(entries("D:\\").empty()) << "the empty removable drive";

    const std::string file = test::writeFile(folder.file("README"), "x");
    // The three paths are a missing folder, a plain file and a path under a missing folder; each
    // must fail.
    for (const std::string& path : {folder.file("nope"), file, folder.file("nope\\deeper")}) {
        // The vector starts with a stale entry, so the empty check shows that a failing call
        // clears it rather than leaving old contents.
        std::vector<FolderEntry> read{{"stale", 0}};
        EXPECT_NE(listFolder(path, read), 0u) << path;
        EXPECT_TRUE(read.empty()) << path;
    }
}

TEST_F(FileCallsTest, VisibleEntriesOfAFolderSearch) {
    ASSERT_TRUE(::CreateDirectoryA(folder.file("empty").c_str(), nullptr));
    ASSERT_TRUE(::CreateDirectoryA(folder.file("hidden").c_str(), nullptr));
    const std::string secret = test::writeFile(folder.file("hidden\\secret"), "x");
    ASSERT_TRUE(::SetFileAttributesA(secret.c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(::CreateDirectoryA(folder.file("system").c_str(), nullptr));
    const std::string system = test::writeFile(folder.file("system\\sys"), "x");
    ASSERT_TRUE(::SetFileAttributesA(system.c_str(), FILE_ATTRIBUTE_SYSTEM));
    test::writeFile(folder.file("full.jpg"), "x");
    // Each pattern is passed straight to findsVisibleEntry. A folder's "." and ".." entries count
    // as visible; a hidden or system file on its own does not.
    const struct {
        const char* name;
        std::string pattern;
        bool expected;
    } cases[] = {
        {"folder with a file", folder.path() + "\\*.*", true},
        {"empty folder: its . and .. entries", folder.file("empty\\*.*"), true},
        {"hidden file only: . and .. still count", folder.file("hidden\\*.*"), true},
        {"missing folder", folder.file("none\\*.*"), false},
        {"a hidden file alone", folder.file("hidden\\secret"), false},
        {"a system file alone", folder.file("system\\sys"), false},
        {"a file", folder.file("full.jpg"), true},
    };
    for (const auto& c : cases) EXPECT_EQ(findsVisibleEntry(c.pattern), c.expected) << c.name;
}

TEST_F(FileCallsTest, RenameNeverReplaces) {
    const std::string from = test::writeFile(folder.file("a.jpg"), "picture");
    const std::string taken = test::writeFile(folder.file("b.jpg"), "other");
    ASSERT_TRUE(::CreateDirectoryA(folder.file("c.jpg").c_str(), nullptr));
    const struct {
        const char* name;
        std::string to;
    } refused[] = {
        {"an existing file", taken},
        {"the same file in other letters", folder.file("B.JPG")},
        {"an existing folder", folder.file("c.jpg")},
    };
    for (const auto& c : refused) {
        // Either of the two already-exists codes counts as refusing the rename; anything else is
        // printed with the case name.
        const std::uint32_t error = renameNoReplace(from, c.to);
        EXPECT_TRUE(error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
            << c.name << ": " << error;
    }
    // Both files keep their contents after the refusals, so nothing was overwritten.
    EXPECT_EQ(test::fileBytes(from), "picture");
    EXPECT_EQ(test::fileBytes(taken), "other");

    EXPECT_EQ(renameNoReplace(from, folder.file("new.jpg")), 0u);
    EXPECT_FALSE(test::fileExists(from));
    EXPECT_EQ(test::fileBytes(folder.file("new.jpg")), "picture");
    // After the rename the source no longer exists, so renaming it again reports that the file was
    // not found.
    EXPECT_EQ(renameNoReplace(from, folder.file("x.jpg")),
              static_cast<std::uint32_t>(ERROR_FILE_NOT_FOUND));
}

}  // namespace
}  // namespace pictavo::win32
