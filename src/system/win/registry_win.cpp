// The Windows registry, through the ANSI registry calls. Texts cross in the
// system's code page.

#include <windows.h>

#include "system/registry_system.h"

namespace pictavo {

namespace {

HKEY rootKey(qint32 rootIndex) {
    switch (rootIndex) {
        case reg::kClassesRoot:
            return HKEY_CLASSES_ROOT;
        case reg::kLocalMachine:
            return HKEY_LOCAL_MACHINE;
        case reg::kCurrentUser:
            return HKEY_CURRENT_USER;
        case reg::kUsers:
            return HKEY_USERS;
        case reg::kCurrentConfig:
            return HKEY_CURRENT_CONFIG;
        case reg::kDynData:
            return HKEY_DYN_DATA;
        default:
            return nullptr;
    }
}

HKEY handleOf(RegKey key) { return reinterpret_cast<HKEY>(key); }

class WindowsRegistry : public Registry {
public:
    qint32 openKey(qint32 rootIndex, const QString& path, quint32 access, RegKey* key) override {
        const HKEY root = rootKey(rootIndex);
        if (!root) return reg::kInvalidHandle;
        HKEY opened = nullptr;
        const LONG status =
            ::RegOpenKeyExA(root, path.toLocal8Bit().constData(), 0, access, &opened);
        if (status == ERROR_SUCCESS) *key = reinterpret_cast<RegKey>(opened);
        return status;
    }

    qint32 queryValue(RegKey key, const QString& name, quint32* type, QByteArray* data,
                      quint32* size) override {
        const QByteArray valueName = name.toLocal8Bit();
        DWORD valueType = 0;
        DWORD length = data ? *size : 0;
        LONG status;
        if (data) {
            data->resize(static_cast<int>(length));
            status = ::RegQueryValueExA(handleOf(key), valueName.constData(), nullptr, &valueType,
                                        reinterpret_cast<LPBYTE>(data->data()), &length);
            if (status == ERROR_SUCCESS) data->resize(static_cast<int>(length));
        } else {
            status = ::RegQueryValueExA(handleOf(key), valueName.constData(), nullptr, &valueType,
                                        nullptr, &length);
        }
        *type = valueType;
        *size = length;
        return status;
    }

    qint32 setValue(RegKey key, const QString& name, quint32 type,
                    const QByteArray& data) override {
        return ::RegSetValueExA(handleOf(key), name.toLocal8Bit().constData(), 0, type,
                                reinterpret_cast<const BYTE*>(data.constData()),
                                static_cast<DWORD>(data.size()));
    }

    qint32 closeKey(RegKey key) override { return ::RegCloseKey(handleOf(key)); }
};

}  // namespace

std::unique_ptr<Registry> makeSystemRegistry() { return std::make_unique<WindowsRegistry>(); }

}  // namespace pictavo
