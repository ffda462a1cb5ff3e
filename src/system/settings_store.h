#pragma once
// Port: the per-user settings store. Addressed by application name, section
// and key; key names match without regard to letter case; nothing cached.

#include <QString>

namespace pictavo {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored text, or empty text when nothing is stored. Never fails.
    virtual QString read(const QString& app, const QString& section, const QString& key) = 0;
    // Stores the text, replacing any earlier value. False when it could not be
    // written; the store is then as it was.
    virtual bool write(const QString& app, const QString& section, const QString& key,
                       const QString& value) = 0;
};

}  // namespace pictavo
