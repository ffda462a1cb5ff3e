// The settings store on Windows: the current user's registry branch where the
// classic program-settings calls keep them (see win32/settings_calls.h). The
// companion suite keeps its "AppPath" in the same place.

#include "system/user_settings_store.h"
#include "system/win/win32/settings_calls.h"

namespace pictavo {

namespace {

class RegistrySettingsStore : public SettingsStore {
public:
    QString read(const QString& app, const QString& section, const QString& key) override {
        return QString::fromStdString(
            win32::readSetting(app.toStdString(), section.toStdString(), key.toStdString()));
    }

    bool write(const QString& app, const QString& section, const QString& key,
               const QString& value) override {
        return win32::writeSetting(app.toStdString(), section.toStdString(), key.toStdString(),
                                   value.toStdString());
    }
};

}  // namespace

std::unique_ptr<SettingsStore> makeUserSettingsStore() {
    return std::make_unique<RegistrySettingsStore>();
}

}  // namespace pictavo
