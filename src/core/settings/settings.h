#pragma once
// ReadSetting and WriteSetting over the settings-store port. Nothing is
// cached: a value written by one handler is seen by the next read anywhere.

#include <QString>

namespace pictavo {

QString ReadSetting(const QString& app, const QString& section, const QString& key);
void WriteSetting(const QString& app, const QString& section, const QString& key,
                  const QString& value);

}  // namespace pictavo
