#include "core/settings/settings.h"

#include "system/ports.h"
#include "system/settings_store.h"

namespace pictavo {

QString ReadSetting(const QString& app, const QString& section, const QString& key) {
    SettingsStore* store = ports().settings;
    return store ? store->read(app, section, key) : QString();
}

void WriteSetting(const QString& app, const QString& section, const QString& key,
                  const QString& value) {
    // A store that cannot be written is not reported.
    if (SettingsStore* store = ports().settings) store->write(app, section, key, value);
}

}  // namespace pictavo
