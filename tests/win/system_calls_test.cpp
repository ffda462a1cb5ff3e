// The Windows directory, profile-file reads, drive types, folder creation and
// the program's file name against Wine's own calls.

#include "system/win/win32/system_calls.h"

#include <gtest/gtest.h>

#include <cctype>

#include "wine_fixture.h"

namespace pictavo::win32 {
namespace {

// Lowercases byte by byte, passing each byte through unsigned char so that bytes above 127 never
// reach std::tolower as negative values; the tests compare Windows paths, whose letter case does
// not matter.
std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

TEST(WindowsDirectory, IsTheSystemRootWithoutATrailingBackslash) {
    const std::string directory = windowsDirectory();
    // A length above 3 rules out a bare root such as "C:\", so the trailing-backslash check below
    // can only pass for a real folder, and it also keeps substr(1, 2) in range.
    ASSERT_GT(directory.size(), 3u);
    EXPECT_EQ(directory.substr(1, 2), ":\\");
    EXPECT_NE(directory.back(), '\\');
    // %SystemRoot%, the marker that stands for it, names the same folder.
    char expanded[MAX_PATH] = {};
    ::ExpandEnvironmentStringsA("%SystemRoot%", expanded, MAX_PATH);
    // Both sides are lowercased because the two calls may spell the same folder with different
    // letter case.
    EXPECT_EQ(lower(expanded), lower(directory));
    EXPECT_TRUE(test::folderExists(directory));
}

class ProfileStringTest : public ::testing::Test {
protected:
    // Every call writes the same system.ini in the test's folder, and writeFile truncates it, so
    // each case starts from its own content alone.
    std::string profile(const std::string& content) {
        return test::writeFile(folder.file("system.ini"), content);
    }
    std::string read(const std::string& path, const char* section, const char* key) {
        std::string buffer;
        // An empty default and a size of 255 apply to every case, so a missing entry reads as "".
        const int count = privateProfileString(section, key, "", &buffer, 255, path);
        // Only the returned count of characters is kept, so the result never depends on anything
        // the buffer holds past that count.
        return buffer.substr(0, static_cast<size_t>(count));
    }
    test::ScratchFolder folder;
};

TEST_F(ProfileStringTest, FindsValuesByTheClassicRules) {
    const struct {
        const char* name;
        std::string content;
        const char* section;
        const char* key;
        std::string expected;
    } cases[] = {
        {"plain", "[boot.description]\naspect=100,96,96\n", "boot.description", "aspect",
         "100,96,96"},
        {"names without regard to case", "[Boot.Description]\nASPECT=x\n", "boot.DESCRIPTION",
         "Aspect", "x"},
        {"spaces around names and value", "  [ boot ]  \n  aspect  =   a b  \n", " boot ",
         " aspect ", "a b"},
        {"double quotes removed", "[s]\nk=\"quoted value\"\n", "s", "k", "quoted value"},
        {"single quotes removed", "[s]\nk='single'\n", "s", "k", "single"},
        {"only the outer pair", "[s]\nk=\"a\"b\"\n", "s", "k", "a\"b"},
        {"unmatched quotes stay", "[s]\nk=\"mixed'\n", "s", "k", "\"mixed'"},
        {"first key wins", "[s]\nk=first\nk=second\n", "s", "k", "first"},
        {"key of another section", "[a]\nk=1\n[b]\nj=2\n", "b", "k", ""},
        {"comment line ignored", "[s]\n;k=commented\nk=real\n", "s", "k", "real"},
        {"empty value", "[s]\nk=\n", "s", "k", ""},
        {"equals sign in the value", "[s]\nk=a=b\n", "s", "k", "a=b"},
        {"missing section", "[s]\nk=v\n", "t", "k", ""},
        {"missing key", "[s]\nk=v\n", "s", "j", ""},
        {"CRLF lines", "[s]\r\nk=v\r\nj=w\r\n", "s", "j", "w"},
        {"tabs count as spaces", "[s]\n\tk\t=\tv\t\n", "s", "k", "v"},
        {"quotes inside spaces", "[s]\nk=  \" padded \"  \n", "s", "k", " padded "},
        {"a lone quote stays", "[s]\nk=\"\n", "s", "k", "\""},
        {"first section of the name wins", "[s]\nother=1\n[s]\nk=later\n", "s", "k", ""},
        {"key without equals sign has no value", "[s]\nk\nk=later\n", "s", "k", ""},
        {"byte-order mark", "\xEF\xBB\xBF[s]\nk=v\n", "s", "k", "v"},
        {"code-page text comes back unchanged", "[s]\nk=caf\xE9\n", "s", "k", "caf\xE9"},
    };
    // Each case rewrites the profile before reading it; the case name labels any failure.
    for (const auto& c : cases)
        EXPECT_EQ(read(profile(c.content), c.section, c.key), c.expected) << c.name;
}

TEST_F(ProfileStringTest, LongValueIsCutTo254Characters) {
    // With a size of 255, one place is held back, so 300 characters come back as 254.
    const std::string path = profile("[s]\nk=" + std::string(300, 'v') + "\n");
    EXPECT_EQ(read(path, "s", "k"), std::string(254, 'v'));
    // Counting its quotes, this value has 255 characters, but all 253 inner ones come back, which
    // shows the quotes are removed before the cut; cutting first would keep a lone opening quote
    // and give 254 characters.
    const std::string quoted = profile("[s]\nk=\"" + std::string(253, 'q') + "\"\n");
    EXPECT_EQ(read(quoted, "s", "k"), std::string(253, 'q'));
}

TEST_F(ProfileStringTest, AbsentFileReadsEmpty) {
    EXPECT_EQ(read(folder.file("none.ini"), "s", "k"), "");
    // A folder's path given as the profile also reads as empty.
    EXPECT_EQ(read(folder.path(), "s", "k"), "") << "a folder is no profile";
}

TEST_F(ProfileStringTest, DefaultAndBufferSizeAsTheCallerGivesThem) {
    const std::string path = profile("[s]\nk=abcdef\n");
    std::string buffer;
    // A size of 4 holds back one place, so only "abc" is copied and 3 is returned.
    EXPECT_EQ(privateProfileString("s", "k", "dflt", &buffer, 4, path), 3);
    EXPECT_EQ(buffer, "abc");
    // A missing key copies the default, and its length, 4, is returned.
    EXPECT_EQ(privateProfileString("s", "missing", "dflt", &buffer, 255, path), 4);
    EXPECT_EQ(buffer, "dflt");
    EXPECT_EQ(privateProfileString("s", "k", "", &buffer, 0, path), 0);
    EXPECT_EQ(buffer, "");
}

// The test run maps C: to Wine's own drive and D: to a folder that Wine is
// told is a floppy drive; Q: is not mapped.
TEST(DriveType, AsWineIsConfigured) {
    const struct {
        const char* root;
        unsigned expected;
    } cases[] = {
        {"C:\\", DRIVE_FIXED},
        {"c:\\", DRIVE_FIXED},
        {"D:\\", DRIVE_REMOVABLE},
        {"Q:\\", DRIVE_NO_ROOT_DIR},
    };
    // The "c:\\" case shows that the drive letter is matched without regard to case.
    for (const auto& c : cases) EXPECT_EQ(driveType(c.root), c.expected) << c.root;
    // The first three characters of the Windows directory form its root, for example "C:\".
    const std::string system = windowsDirectory().substr(0, 3);
    EXPECT_EQ(driveType(system), static_cast<unsigned>(DRIVE_FIXED)) << system;
}

TEST(Drives, TheMappedDrivesAnswer) {
    const unsigned drives = logicalDrives();
    // Bit n stands for the letter 'A' + n: C is bit 2, D is bit 3 and Q is bit 16.
    EXPECT_TRUE(drives & (1u << ('C' - 'A')));
    EXPECT_TRUE(drives & (1u << ('D' - 'A')));
    EXPECT_FALSE(drives & (1u << ('Q' - 'A')));
    // Both outputs start as "stale", so the failing call for Q: must be seen to empty them.
    std::string label = "stale";
    std::string fileSystem = "stale";
    EXPECT_TRUE(volumeInformation("C:\\", &label, &fileSystem));
    EXPECT_FALSE(fileSystem.empty());
    EXPECT_FALSE(volumeInformation("Q:\\", &label, &fileSystem));
    EXPECT_EQ(label, "");
    EXPECT_EQ(fileSystem, "");
}

class MakePathTest : public ::testing::Test {
protected:
    test::ScratchFolder folder;
};

TEST_F(MakePathTest, CreatesEveryMissingFolderUpToTheLastBackslash) {
    // With a trailing backslash, every name in the path is a folder, "May" included.
    EXPECT_TRUE(makeSureDirectoryPathExists(folder.file("Photos\\2003\\May\\")));
    EXPECT_TRUE(test::folderExists(folder.file("Photos\\2003\\May")));
    EXPECT_TRUE(makeSureDirectoryPathExists(folder.file("Photos\\2003\\May\\")))
        << "an existing folder is no failure";
    // The name after the last backslash is taken as a file's name, so only Cards and DCIM are
    // created.
    EXPECT_TRUE(makeSureDirectoryPathExists(folder.file("Cards\\DCIM\\file.jpg")));
    EXPECT_TRUE(test::folderExists(folder.file("Cards\\DCIM")));
    EXPECT_FALSE(test::folderExists(folder.file("Cards\\DCIM\\file.jpg")))
        << "the last name is a file's";
}

TEST_F(MakePathTest, AFileInTheWayFails) {
    const std::string file = test::writeFile(folder.file("card.img"), "x");
    // A folder can't be made beneath a file; the check after it shows that the file is left in
    // place rather than replaced.
    EXPECT_FALSE(makeSureDirectoryPathExists(file + "\\DCIM\\100\\"));
    EXPECT_TRUE(test::fileExists(file));
}

TEST(ProgramFileName, NamesThisTestProgramByItsFullPath) {
    const std::string name = programFileName();
    ASSERT_GT(name.size(), 3u);
    EXPECT_EQ(name.substr(1, 2), ":\\");
    // Letter case is ignored here because the file system may report the name in either case.
    EXPECT_TRUE(lower(name).ends_with("\\win32_calls_test.exe")) << name;
    EXPECT_TRUE(test::fileExists(name));
}

}  // namespace
}  // namespace pictavo::win32
