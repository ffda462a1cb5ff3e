#pragma once
// ReadSetting and WriteSetting over the settings-store port, by the keys of
// setting_keys.h. Nothing is cached: a value written by one handler is seen
// by the next read anywhere. A path whose name holds bytes that are not
// UTF-8 is stored in a form that keeps them (see settings.cpp).

#include "core/settings/setting_keys.h"

namespace pictavo {

QString ReadSetting(const SettingKey& key);
void WriteSetting(const SettingKey& key, const QString& value);

}  // namespace pictavo
