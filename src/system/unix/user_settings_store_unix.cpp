/*
 * Creates the user's INI settings store rooted at $XDG_CONFIG_HOME, or at ~/.config when that
 * variable is unset or not absolute.
 */
#include <QDir>

#include "system/unix/ini_settings_store.h"
#include "system/user_settings_store.h"

namespace pictavo {

// $XDG_CONFIG_HOME/<app>/<app>.ini, else ~/.config/<app>/<app>.ini.
std::unique_ptr<SettingsStore> makeUserSettingsStore() {
    QString root = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (root.isEmpty() || !QDir::isAbsolutePath(root)) root = QDir::homePath() + "/.config";
    return std::make_unique<IniSettingsStore>(root);
}

}  // namespace pictavo
