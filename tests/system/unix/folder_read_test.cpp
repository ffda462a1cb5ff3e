// The one raw folder read of the file port, on a real folder: every entry
// with its kind (links followed) and the system's hidden mark, names by
// their bytes, and the failures a list or a move must tell apart.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>

#include "support/fakes.h"
#include "system/file_io.h"
#include "system/native_name.h"

using namespace pictavo;

namespace {

class FolderRead : public ::testing::Test {
protected:
    // Qt's own removal of the folder cannot name a file that is not UTF-8.
    ~FolderRead() override {
        std::error_code ignored;
        std::filesystem::remove_all(QFile::encodeName(dir.path()).toStdString(), ignored);
    }
    std::vector<FolderEntry> read(const QString& folder, std::error_code* error = nullptr) {
        std::vector<FolderEntry> entries{{"stale", EntryKind::File, false}};
        const std::error_code got = files->readFolder(folder, entries);
        if (error)
            *error = got;
        else
            EXPECT_FALSE(got) << got.message();
        std::sort(entries.begin(), entries.end(),
                  [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
        return entries;
    }
    QByteArray bytes(const QString& name) const { return QFile::encodeName(dir.filePath(name)); }

    QTemporaryDir dir;
    std::unique_ptr<FileIo> files = makeSystemFileIo();
};

TEST_F(FolderRead, GivesEveryEntryWithItsKindAndHiddenMark) {
    for (const char* name : {"IMG_2.jpg", ".hidden.jpg", "README"})
        test::writeFile(dir.filePath(name), "x");
    for (const char* name : {"sub", ".git"}) QDir(dir.path()).mkdir(name);
    QFile::link("IMG_2.jpg", dir.filePath("link.jpg"));
    QFile::link("missing.jpg", dir.filePath("broken.jpg"));
    QFile::link("sub", dir.filePath("folderlink"));
    ASSERT_EQ(::mkfifo(bytes("pipe").constData(), 0600), 0);
    // A name that is not UTF-8 comes back in the held form, and names the
    // same file again.
    const int fd = ::open((bytes("Fot") + "\xF3s.jpg").constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "y", 1), 1);
    ::close(fd);
    const QString held = nameFromBytes(QByteArray("Fot\xF3s.jpg"));

    const std::vector<FolderEntry> expected{
        {".git", EntryKind::Folder, true},        {".hidden.jpg", EntryKind::File, true},
        {held, EntryKind::File, false},           {"IMG_2.jpg", EntryKind::File, false},
        {"README", EntryKind::File, false},       {"broken.jpg", EntryKind::Other, false},
        {"folderlink", EntryKind::Folder, false}, {"link.jpg", EntryKind::File, false},
        {"pipe", EntryKind::Other, false},        {"sub", EntryKind::Folder, false},
    };
    EXPECT_EQ(read(dir.path()), expected);
    FileStatus status;
    EXPECT_FALSE(files->status(dir.path() + '/' + held, status));
    EXPECT_EQ(status.size, 1);
}

TEST_F(FolderRead, AnEmptyFolderReadsAsEmpty) { EXPECT_TRUE(read(dir.path()).empty()); }

// A list shows nothing for these, and a move must not take them for an
// empty folder.
TEST_F(FolderRead, AMissingFolderAFileAndAClosedFolderFail) {
    test::writeFile(dir.filePath("README"), "x");
    QDir(dir.path()).mkdir("closed");
    ::chmod(bytes("closed").constData(), 0);
    const bool rootReadsAnyway = ::access(bytes("closed").constData(), R_OK) == 0;
    const struct {
        const char* what;
        QString path;
        std::errc error;
    } cases[] = {
        {"missing", dir.filePath("nope"), std::errc::no_such_file_or_directory},
        {"a file", dir.filePath("README"), std::errc::not_a_directory},
        {"no permission", dir.filePath("closed"), std::errc::permission_denied},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.error == std::errc::permission_denied && rootReadsAnyway) continue;
        std::error_code error;
        EXPECT_TRUE(read(c.path, &error).empty());
        EXPECT_EQ(error, c.error);
    }
    ::chmod(bytes("closed").constData(), 0700);
}

}  // namespace
