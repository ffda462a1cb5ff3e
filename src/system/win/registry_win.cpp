// The Windows registry, through the ANSI registry calls. Texts cross in the
// system's code page.

#include "system/registry_system.h"
#include "system/win/win32/registry_calls.h"

namespace pictavo {

namespace {

// Puts the registry port onto the win32 registry calls: key paths and value names are converted to
// the local code page on the way in, value bytes are copied into a QByteArray on the way out, and
// each status code passes through unchanged. makeSystemRegistry hands out a fresh instance, and
// each key opened through it is closed with closeKey.
class WindowsRegistry : public Registry {
public:
    qint32 openKey(qint32 rootIndex, const QString& path, quint32 access, RegKey* key) override {
        win32::KeyHandle opened = 0;
        const qint32 status =
            win32::openKey(rootIndex, path.toLocal8Bit().toStdString(), access, &opened);
        // The caller's handle is written only on success, so a failed open leaves it as it was.
        if (status == reg::kSuccess) *key = opened;
        return status;
    }

    qint32 queryValue(RegKey key, const QString& name, quint32* type, QByteArray* data,
                      quint32* size) override {
        const std::string valueName = name.toLocal8Bit().toStdString();
        // A null data only asks for the type and the size, for example to learn how large a buffer
        // to pass next.
        if (!data) return win32::queryValue(key, valueName, type, nullptr, size);
        std::string bytes;
        const qint32 status = win32::queryValue(key, valueName, type, &bytes, size);
        if (status == reg::kSuccess)
            *data = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
        return status;
    }

    qint32 setValue(RegKey key, const QString& name, quint32 type,
                    const QByteArray& data) override {
        return win32::setValue(key, name.toLocal8Bit().toStdString(), type, data.toStdString());
    }

    qint32 closeKey(RegKey key) override { return win32::closeKey(key); }
};

}  // namespace

std::unique_ptr<Registry> makeSystemRegistry() { return std::make_unique<WindowsRegistry>(); }

}  // namespace pictavo
