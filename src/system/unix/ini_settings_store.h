#pragma once
// The settings store as one INI file per application name:
// <root>/<app>/<app>.ini, one section per settings section. Section and key
// names match without regard to letter case. Every write re-reads the file,
// changes one line and replaces the file atomically under a lock; lines it
// cannot parse are kept as they are, so a damaged file loses nothing.

#include "system/settings_store.h"

#include <QStringList>

namespace pictavo {

class IniSettingsStore : public SettingsStore {
public:
    explicit IniSettingsStore(QString root);

    QString read(const QString& app, const QString& section, const QString& key) override;
    bool write(const QString& app, const QString& section, const QString& key,
               const QString& value) override;

    QString fileFor(const QString& app) const;

private:
    QString root_;
};

// Pure text operations on the lines of an INI file, shared by read and write.
namespace ini {
QString lookup(const QStringList& lines, const QString& section, const QString& key);
// Returns the lines with the key set, adding the section and key as needed.
QStringList assign(QStringList lines, const QString& section, const QString& key,
                   const QString& value);
}  // namespace ini

}  // namespace pictavo
