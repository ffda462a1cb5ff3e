// The registry calls against Wine's registry: every value type comes back as
// it was stored, sizes and short buffers as the helpers expect them, roots
// and names as the registry has them.

#include "system/win/win32/registry_calls.h"

#include <gtest/gtest.h>

#include "wine_fixture.h"

namespace pictavo::win32 {
namespace {

constexpr std::uint32_t kAllAccess = 0x3F;
// Root indexes as openKey takes them; the roots test below checks which root each index names.
constexpr std::int32_t kLocalMachine = 2;
constexpr std::int32_t kCurrentUser = 3;

// Adds the terminating NUL to the bytes, so "one" becomes four bytes, as a string value is stored
// with it.
std::string withNul(const char* text) { return std::string(text) + '\0'; }

class RegistryCallsTest : public ::testing::Test {
protected:
    // Every test works in a scratch key under the current user, opened here and closed in
    // TearDown. A failed close is reported, not ignored.
    void SetUp() override {
        ASSERT_EQ(openKey(kCurrentUser, scratch.path(), kAllAccess, &key), ERROR_SUCCESS);
    }
    void TearDown() override { EXPECT_EQ(closeKey(key), ERROR_SUCCESS); }

    test::ScratchKey scratch;
    KeyHandle key = 0;
};

TEST_F(RegistryCallsTest, EveryValueTypeComesBackAsStored) {
    const struct {
        const char* name;
        std::uint32_t type;
        std::string data;
    } cases[] = {
        {"string with its NUL", REG_SZ, withNul("htmlfile")},
        {"string of two NULs", REG_SZ, std::string("ab\0\0", 4)},
        {"empty string", REG_SZ, ""},
        {"string in the code page", REG_SZ, withNul("caf\xE9")},
        {"expandable, not expanded by the call", REG_EXPAND_SZ, withNul("%SystemRoot%\\x.exe")},
        {"dword", REG_DWORD, std::string("\x2A\0\0\0", 4)},
        {"dword all ones", REG_DWORD, "\xFF\xFF\xFF\xFF"},
        {"multi-string", REG_MULTI_SZ, std::string("a\0b\0\0", 5)},
        {"binary", REG_BINARY, std::string("\x0A\x1B\0\xFF\x01\x02\x03\x04\x10", 9)},
        {"none of no bytes", REG_NONE, ""},
        {"requirements list", REG_RESOURCE_REQUIREMENTS_LIST, "\x05\x01"},
        {"big-endian dword", REG_DWORD_BIG_ENDIAN, std::string("\0\0\0\x0A", 4)},
        {"resource list", REG_RESOURCE_LIST, "\x0A\x1B"},
        {"full resource descriptor", REG_FULL_RESOURCE_DESCRIPTOR, "\xC0\x01"},
        {"link", REG_LINK, withNul("x")},
        {"qword", REG_QWORD, std::string("\x01\0\0\0\0\0\0\0", 8)},
    };
    // All cases reuse the value "v", so each setValue replaces the previous value's type and data.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(setValue(key, "v", c.type, c.data), ERROR_SUCCESS);
        // The type starts at 99, a number no case uses, so a call that left it unwritten fails the
        // type check.
        std::uint32_t type = 99;
        std::uint32_t size = 0;
        // The first query passes no data buffer and only asks for the size; the second reads the
        // bytes with that size.
        ASSERT_EQ(queryValue(key, "v", &type, nullptr, &size), ERROR_SUCCESS);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(size, c.data.size());
        std::string data;
        ASSERT_EQ(queryValue(key, "v", &type, &data, &size), ERROR_SUCCESS);
        EXPECT_EQ(data, c.data);
        EXPECT_EQ(size, c.data.size());
    }
}

// A string whose caller's buffer ends right after it (as every std::string
// does) is stored with that NUL counted, as the system has always done; one
// stored without its NUL comes back without it.
TEST_F(RegistryCallsTest, StringsWithoutTheirNul) {
    // The call is given 8 bytes, so only "htmlfile" is stored, without the X and without a NUL.
    for (std::uint32_t type : {REG_SZ, REG_EXPAND_SZ}) {
        SCOPED_TRACE(type);
        ASSERT_EQ(setValue(key, "ended", type, "htmlfile"), ERROR_SUCCESS);
        const char unended[] = "htmlfileX";
        ASSERT_EQ(::RegSetValueExA(reinterpret_cast<HKEY>(key), "unended", 0, type,
                                   reinterpret_cast<const BYTE*>(unended), 8),
                  ERROR_SUCCESS);
        const struct {
            const char* name;
            std::string expected;
        } cases[] = {{"ended", withNul("htmlfile")}, {"unended", "htmlfile"}};
        for (const auto& c : cases) {
            std::uint32_t read = 0;
            std::uint32_t size = 0;
            ASSERT_EQ(queryValue(key, c.name, &read, nullptr, &size), ERROR_SUCCESS);
            EXPECT_EQ(size, c.expected.size()) << c.name;
            std::string data;
            ASSERT_EQ(queryValue(key, c.name, &read, &data, &size), ERROR_SUCCESS);
            EXPECT_EQ(data, c.expected) << c.name;
        }
    }
}

TEST_F(RegistryCallsTest, ShortBufferAsksForTheSizeNeeded) {
    ASSERT_EQ(setValue(key, "v", REG_BINARY, "0123456789"), ERROR_SUCCESS);
    std::uint32_t type = 0;
    // A 4-byte buffer for a 10-byte value must fail with ERROR_MORE_DATA, report 10 as the size
    // needed, and leave data as it was.
    std::uint32_t size = 4;
    std::string data = "untouched";
    EXPECT_EQ(queryValue(key, "v", &type, &data, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(data, "untouched");
}

TEST_F(RegistryCallsTest, MissingValuesAndKeysAndRootsOutsideTheTable) {
    std::uint32_t type = 0;
    std::uint32_t size = 0;
    EXPECT_EQ(queryValue(key, "nothing", &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    KeyHandle other = 0;
    EXPECT_EQ(openKey(kCurrentUser, scratch.path() + "\\missing", kAllAccess, &other),
              ERROR_FILE_NOT_FOUND);
    // 0, 7 and -1 fall outside the table of roots; they must fail with ERROR_INVALID_HANDLE and
    // leave the handle at 0.
    for (std::int32_t root : {0, 7, -1}) {
        SCOPED_TRACE(root);
        EXPECT_EQ(openKey(root, scratch.path(), kAllAccess, &other), ERROR_INVALID_HANDLE);
        EXPECT_EQ(other, 0u);
    }
}

TEST_F(RegistryCallsTest, NamesMatchWithoutRegardToCaseAndEmptyNameIsTheDefault) {
    ASSERT_EQ(setValue(key, "Value", REG_SZ, withNul("one")), ERROR_SUCCESS);
    ASSERT_EQ(setValue(key, "", REG_SZ, withNul("default")), ERROR_SUCCESS);
    KeyHandle same = 0;
    std::string upper = scratch.path();
    // Uppercasing the whole path shows that key names match regardless of case.
    for (char& c : upper) c = static_cast<char>(::toupper(static_cast<unsigned char>(c)));
    ASSERT_EQ(openKey(kCurrentUser, upper, kAllAccess, &same), ERROR_SUCCESS);
    std::uint32_t type = 0;
    std::uint32_t size = 64;
    std::string data;
    EXPECT_EQ(queryValue(same, "VALUE", &type, &data, &size), ERROR_SUCCESS);
    EXPECT_EQ(data, withNul("one"));
    // The first query set size to the 4 bytes of "one", so it is raised again before reading the 8
    // bytes of "default".
    size = 64;
    EXPECT_EQ(queryValue(same, "", &type, &data, &size), ERROR_SUCCESS);
    EXPECT_EQ(data, withNul("default"));
    EXPECT_EQ(closeKey(same), ERROR_SUCCESS);
}

// Index 1 is the classes root, a view of the machine's classes; index 2 the
// local machine and index 3 the current user, not the other way round.
TEST(RegistryRoots, IndexesNameTheirRoots) {
    test::ScratchKey scratch;
    // The key is created under the local machine's Software\Classes and then read through root 1
    // by its short name.
    const std::string classes = "Software\\Classes\\.pictavotest";
    KeyHandle key = 0;
    HKEY created = nullptr;
    ASSERT_EQ(::RegCreateKeyExA(HKEY_LOCAL_MACHINE, classes.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                nullptr, &created, nullptr),
              ERROR_SUCCESS);
    ::RegCloseKey(created);
    ASSERT_EQ(openKey(kLocalMachine, classes, kAllAccess, &key), ERROR_SUCCESS);
    ASSERT_EQ(setValue(key, "", REG_SZ, withNul("pictavofile")), ERROR_SUCCESS);
    closeKey(key);

    std::uint32_t type = 0;
    std::uint32_t size = 64;
    std::string data;
    ASSERT_EQ(openKey(1, ".pictavotest", kAllAccess, &key), ERROR_SUCCESS);
    EXPECT_EQ(queryValue(key, "", &type, &data, &size), ERROR_SUCCESS);
    EXPECT_EQ(data, withNul("pictavofile"));
    closeKey(key);
    ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, classes.c_str());

    // The scratch key exists only under the current user, so looking for it under the local
    // machine must fail.
    EXPECT_EQ(openKey(kLocalMachine, scratch.path(), kAllAccess, &key), ERROR_FILE_NOT_FOUND)
        << "the scratch key is the user's";
    EXPECT_EQ(openKey(4, ".DEFAULT", kAllAccess, &key), ERROR_SUCCESS) << "the users";
    closeKey(key);
    EXPECT_EQ(openKey(5, "Software", kAllAccess, &key), ERROR_SUCCESS) << "the current config";
    closeKey(key);
}

// The start-marker expansion reads the Windows directory and these values;
// the call itself leaves expandable strings as they are (see above).
TEST(RegistryMarkers, TheFoldersTheMarkersStandForAreThere) {
    const struct {
        std::int32_t root;
        const char* key;
        const char* value;
    } cases[] = {
        {kLocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion", "ProgramfilesDir"},
        {kLocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion", "CommonfilesDir"},
        {kCurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\explorer\\shell folders",
         "appdata"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        KeyHandle key = 0;
        ASSERT_EQ(openKey(c.root, c.key, kAllAccess, &key), ERROR_SUCCESS);
        std::uint32_t type = 0;
        std::uint32_t size = 0;
        ASSERT_EQ(queryValue(key, c.value, &type, nullptr, &size), ERROR_SUCCESS);
        std::string data;
        ASSERT_EQ(queryValue(key, c.value, &type, &data, &size), ERROR_SUCCESS);
        closeKey(key);
        EXPECT_EQ(type, static_cast<std::uint32_t>(REG_SZ));
        // Each value must be a drive path such as X:\..., at least four bytes long and ending in
        // its NUL.
        ASSERT_GT(data.size(), 3u);
        EXPECT_EQ(data.substr(1, 2), ":\\") << data;
        EXPECT_EQ(data.back(), '\0');
    }
}

}  // namespace
}  // namespace pictavo::win32
