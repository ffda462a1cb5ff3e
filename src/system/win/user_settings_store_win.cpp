// The settings store on Windows: the current user's registry branch where the
// classic program-settings calls keep them, one key per application name and
// section, each setting a string value (value names match without regard to
// case there already). The companion suite keeps its "AppPath" in the same place.

#include <windows.h>

#include "system/user_settings_store.h"

namespace pictavo {

namespace {

QString keyPath(const QString& app, const QString& section) {
    return QStringLiteral("Software\\VB and VBA Program Settings\\") + app + '\\' + section;
}

class RegistrySettingsStore : public SettingsStore {
public:
    QString read(const QString& app, const QString& section, const QString& key) override {
        HKEY handle = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, reinterpret_cast<LPCWSTR>(keyPath(app, section).utf16()),
                          0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS)
            return {};
        DWORD type = 0;
        DWORD size = 0;
        const auto name = reinterpret_cast<LPCWSTR>(key.utf16());
        QString value;
        if (RegQueryValueExW(handle, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
            type == REG_SZ && size > 0) {
            std::wstring buffer(size / sizeof(wchar_t) + 1, L'\0');
            if (RegQueryValueExW(handle, name, nullptr, &type,
                                 reinterpret_cast<LPBYTE>(buffer.data()), &size) == ERROR_SUCCESS)
                value = QString::fromWCharArray(buffer.c_str());
        }
        RegCloseKey(handle);
        return value;
    }

    bool write(const QString& app, const QString& section, const QString& key,
               const QString& value) override {
        HKEY handle = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER,
                            reinterpret_cast<LPCWSTR>(keyPath(app, section).utf16()), 0, nullptr,
                            0, KEY_SET_VALUE, nullptr, &handle, nullptr) != ERROR_SUCCESS)
            return false;
        const DWORD bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
        const bool ok = RegSetValueExW(handle, reinterpret_cast<LPCWSTR>(key.utf16()), 0, REG_SZ,
                                       reinterpret_cast<const BYTE*>(value.utf16()),
                                       bytes) == ERROR_SUCCESS;
        RegCloseKey(handle);
        return ok;
    }
};

}  // namespace

std::unique_ptr<SettingsStore> makeUserSettingsStore() {
    return std::make_unique<RegistrySettingsStore>();
}

}  // namespace pictavo
