// The settings store in Wine's registry: where the classic program-settings
// calls keep it, and its case rules.

#include "system/win/win32/settings_calls.h"

#include <gtest/gtest.h>

#include "system/win/win32/text.h"
#include "wine_fixture.h"

namespace pictavo::win32 {
namespace {

// Each test uses an application name of its own and removes it at the end.
class SettingsCallsTest : public ::testing::Test {
protected:
    // Deletes the application's whole tree, so no sections or values are left for later tests.
    void TearDown() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, widen(root + app).c_str()); }
    // Counts the values directly in the section's key and returns 0 when the key cannot be opened.
    DWORD valueCount(const std::string& section) {
        HKEY key = nullptr;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, settingsKeyPath(app, section).c_str(), 0,
                            KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
            return 0;
        DWORD count = 0;
        ::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count,
                           nullptr, nullptr, nullptr, nullptr);
        ::RegCloseKey(key);
        return count;
    }
    const std::string root = "Software\\VB and VBA Program Settings\\";
    // The process id and test name make the key unique, so concurrent runs and the tests
    // themselves never share settings.
    const std::string app = "PictavoTest" + std::to_string(::GetCurrentProcessId()) +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name();
};

TEST_F(SettingsCallsTest, NeverWrittenReadsEmpty) {
    // A missing application, section or name reads as empty text, not as an error, even after
    // another setting has been written.
    EXPECT_EQ(readSetting(app, "Settings", "LastPath"), "");
    ASSERT_TRUE(writeSetting(app, "Settings", "Seconds", "5"));
    EXPECT_EQ(readSetting(app, "Settings", "LastPath"), "");
    EXPECT_EQ(readSetting(app, "Content", "Seconds"), "");
    EXPECT_EQ(readSetting(app + "Other", "Content", "AppPath"), "");
}

TEST_F(SettingsCallsTest, KeysMatchWithoutRegardToCase) {
    ASSERT_TRUE(writeSetting(app, "Settings", "Type3", "*.png"));
    EXPECT_EQ(readSetting(app, "Settings", "type3"), "*.png");
    ASSERT_TRUE(writeSetting(app, "Content", "Moveto", "C:\\a\\"));
    // The second write replaces the first value despite the different case, and the count below
    // confirms that only one value remains.
    ASSERT_TRUE(writeSetting(app, "Content", "MoveTo", "C:\\b\\"));
    EXPECT_EQ(readSetting(app, "Content", "Moveto"), "C:\\b\\");
    EXPECT_EQ(valueCount("Content"), 1u) << "one setting, not two values";
    EXPECT_EQ(readSetting(app, "CONTENT", "moveto"), "C:\\b\\") << "sections too";
}

TEST_F(SettingsCallsTest, ValuesComeBackAsWritten) {
    const struct {
        const char* name;
        std::string value;
    } cases[] = {
        {"spaces and an equals sign", " C:\\My Photos=2003 "},
        {"empty text clears", ""},
        {"UTF-8 beyond the code page", "caf\xC3\xA9 \xE2\x82\xAC \xE6\x97\xA5"},
        {"long text", std::string(2000, 'x')},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(writeSetting(app, "Settings", "LastPath", c.value)) << c.name;
        EXPECT_EQ(readSetting(app, "Settings", "LastPath"), c.value) << c.name;
    }
}

// The companion suite writes its "AppPath" with the classic calls; the store
// reads it from the very same place, a string value under the current user.
TEST_F(SettingsCallsTest, ReadsWhatTheClassicCallsWrote) {
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, (root + app + "\\Content").c_str(), 0, nullptr,
                                0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // sizeof includes the NUL, which is how the classic calls store a string. readSetting must
    // return the text without it.
    const char path[] = "C:\\Program Files\\Oxlin";
    ASSERT_EQ(::RegSetValueExA(key, "AppPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(path),
                               sizeof path),
              ERROR_SUCCESS);
    ::RegCloseKey(key);
    EXPECT_EQ(readSetting(app, "Content", "AppPath"), path);
    EXPECT_EQ(readSetting(app, "Content", "apppath"), path);
}

TEST_F(SettingsCallsTest, OtherValueTypesReadAsNothing) {
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, (root + app + "\\Content").c_str(), 0, nullptr,
                                0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // A value that is not a string reads as empty. Writing the same name afterwards stores a
    // string that then reads back normally.
    const DWORD number = 5;
    ::RegSetValueExA(key, "Seconds", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                     sizeof number);
    ::RegCloseKey(key);
    EXPECT_EQ(readSetting(app, "Content", "Seconds"), "");
    ASSERT_TRUE(writeSetting(app, "Content", "Seconds", "7"));
    EXPECT_EQ(readSetting(app, "Content", "Seconds"), "7");
}

}  // namespace
}  // namespace pictavo::win32
