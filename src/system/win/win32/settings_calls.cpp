/*
 * Reads and writes string settings as REG_SZ values under a key named after the application and
 * the section in the current user's branch, converting UTF-8 to UTF-16 and back. Reading opens the
 * key only to query it, while writing creates the key when it is missing. Each call opens and
 * closes its own handle.
 */
#include "system/win/win32/settings_calls.h"

#include <windows.h>

#include "system/win/win32/text.h"

namespace pictavo::win32 {

std::wstring settingsKeyPath(const std::string& app, const std::string& section) {
    return L"Software\\VB and VBA Program Settings\\" + widen(app) + L'\\' + widen(section);
}

std::string readSetting(const std::string& app, const std::string& section,
                        const std::string& key) {
    HKEY handle = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, settingsKeyPath(app, section).c_str(), 0,
                        KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS)
        return {};
    const std::wstring name = widen(key);
    DWORD type = 0;
    DWORD size = 0;
    std::wstring value;
    // The first query only measures; a missing key or value, another type or an empty value all
    // give an empty text.
    if (::RegQueryValueExW(handle, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        type == REG_SZ && size > 0) {
        // One wchar more than the stored size, so the text ends in a NUL even if the stored value
        // has none: 10 bytes give 6 wchars.
        std::wstring buffer(size / sizeof(wchar_t) + 1, L'\0');
        if (::RegQueryValueExW(handle, name.c_str(), nullptr, &type,
                               reinterpret_cast<LPBYTE>(buffer.data()), &size) == ERROR_SUCCESS)
            value = buffer.c_str();  // up to the terminating NUL
    }
    ::RegCloseKey(handle);
    return narrow(value);
}

bool writeSetting(const std::string& app, const std::string& section, const std::string& key,
                  const std::string& value) {
    HKEY handle = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, settingsKeyPath(app, section).c_str(), 0, nullptr, 0,
                          KEY_SET_VALUE, nullptr, &handle, nullptr) != ERROR_SUCCESS)
        return false;
    const std::wstring text = widen(value);
    // The size counts the terminating NUL in bytes, so "abc" is stored as 8 bytes.
    const DWORD bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    const bool written =
        ::RegSetValueExW(handle, widen(key).c_str(), 0, REG_SZ,
                         reinterpret_cast<const BYTE*>(text.c_str()), bytes) == ERROR_SUCCESS;
    ::RegCloseKey(handle);
    return written;
}

}  // namespace pictavo::win32
