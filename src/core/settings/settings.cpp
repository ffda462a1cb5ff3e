#include "core/settings/settings.h"

#include "system/ports.h"
#include "system/settings_store.h"

namespace pictavo {

QString ReadSetting(const SettingKey& key) {
    return ports().settings->read(key.app, key.section, key.key);
}

void WriteSetting(const SettingKey& key, const QString& value) {
    // A store that cannot be written is not reported.
    ports().settings->write(key.app, key.section, key.key, value);
}

}  // namespace pictavo
