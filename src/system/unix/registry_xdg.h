#pragma once
// The registry on a freedesktop system: a view that answers the keys the
// program reads from their freedesktop counterparts, as the platform's
// registry would hold them (strings as REG_SZ with their terminating NUL):
//   HKCR\.html, HKCR\.htm            the default browser's desktop id
//   HKCR\<id>\Shell\open\Command     "<browser program>" "%1"
//   HKCU\...\Explorer\Shell Folders  the user's folders (Start Menu is
//                                    $XDG_DATA_HOME/applications, the XDG
//                                    user dirs, ...)
//   HKLM\...\CurrentVersion          ProgramFilesDir, CommonFilesDir
//   HKLM\...\Explorer\Shell Folders  the "Common ..." folders
//   HKLM\...\CurrentVersion\Fonts    the one key that accepts writes; what
//                                    is written is kept for the process
// Every answer is made when the key is opened, so it follows the desktop's
// current choices. With no browser installed the browser keys are absent.

#include <QHash>

#include "system/registry.h"

namespace pictavo {

class XdgRegistry : public Registry {
public:
    qint32 openKey(qint32 rootIndex, const QString& path, quint32 access, RegKey* key) override;
    qint32 queryValue(RegKey key, const QString& name, quint32* type, QByteArray* data,
                      quint32* size) override;
    qint32 setValue(RegKey key, const QString& name, quint32 type, const QByteArray& data) override;
    qint32 closeKey(RegKey key) override;

private:
    using Value = reg::StoredValue;
    using Values = QHash<QString, Value>;  // by lower-cased name
    struct OpenKey {
        QString id;
        Values values;
    };
    // The key's values, or false when there is no such key.
    bool answer(qint32 rootIndex, const QString& path, Values* values) const;

    QHash<QString, Values> written_;  // by key id
    QHash<RegKey, OpenKey> open_;
    RegKey nextKey_ = 1;
};

}  // namespace pictavo
