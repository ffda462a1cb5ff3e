/*
 * Maps a root index from 1 to 6 onto the predefined registry roots and forwards to the ANSI
 * registry calls, carrying open keys as integer handles. queryValue either only measures a value
 * or reads it into a sized buffer, and in both cases reports the type and the byte length back.
 */
#include "system/win/win32/registry_calls.h"

#include <windows.h>

namespace pictavo::win32 {

namespace {

HKEY rootKey(std::int32_t rootIndex) {
    switch (rootIndex) {
        case 1:
            return HKEY_CLASSES_ROOT;
        case 2:
            return HKEY_LOCAL_MACHINE;
        case 3:
            return HKEY_CURRENT_USER;
        case 4:
            return HKEY_USERS;
        case 5:
            return HKEY_CURRENT_CONFIG;
        case 6:
            return HKEY_DYN_DATA;
        default:
            return nullptr;
    }
}

HKEY handleOf(KeyHandle key) { return reinterpret_cast<HKEY>(key); }

}  // namespace

std::int32_t openKey(std::int32_t rootIndex, const std::string& path, std::uint32_t access,
                     KeyHandle* key) {
    const HKEY root = rootKey(rootIndex);
    // An unknown index fails before any system call, with the code the system uses for a bad key
    // handle.
    if (!root) return ERROR_INVALID_HANDLE;
    HKEY opened = nullptr;
    const LONG status = ::RegOpenKeyExA(root, path.c_str(), 0, access, &opened);
    if (status == ERROR_SUCCESS) *key = reinterpret_cast<KeyHandle>(opened);
    return status;
}

std::int32_t queryValue(KeyHandle key, const std::string& name, std::uint32_t* type,
                        std::string* data, std::uint32_t* size) {
    DWORD valueType = 0;
    // Without data the length starts at 0 and only the needed size comes back; with data, *size is
    // the most the caller accepts.
    DWORD length = data ? *size : 0;
    LONG status;
    if (data) {
        // One byte more than asked, so that an empty buffer still has an address.
        std::string buffer(length + 1, '\0');
        status = ::RegQueryValueExA(handleOf(key), name.c_str(), nullptr, &valueType,
                                    reinterpret_cast<LPBYTE>(buffer.data()), &length);
        // On success the length is the number of bytes written, so a 40-byte buffer holding a
        // 12-byte value yields a 12-byte string.
        if (status == ERROR_SUCCESS) *data = buffer.substr(0, length);
    } else {
        status =
            ::RegQueryValueExA(handleOf(key), name.c_str(), nullptr, &valueType, nullptr, &length);
    }
    *type = valueType;
    *size = length;
    // Type and size are written back even on failure; after ERROR_MORE_DATA the size holds the
    // bytes needed.
    return status;
}

std::int32_t setValue(KeyHandle key, const std::string& name, std::uint32_t type,
                      const std::string& data) {
    return ::RegSetValueExA(handleOf(key), name.c_str(), 0, type,
                            reinterpret_cast<const BYTE*>(data.data()),
                            static_cast<DWORD>(data.size()));
}

std::int32_t closeKey(KeyHandle key) { return ::RegCloseKey(handleOf(key)); }

}  // namespace pictavo::win32
