#pragma once
// The per-user settings store in the current user's registry branch, where
// the classic program-settings calls keep it: one key per application name
// and section under "Software\VB and VBA Program Settings", each setting a
// string value named by its key. Names and values in UTF-8; key and value
// names match without regard to case, as the registry matches them.

#include <string>

namespace pictavo::win32 {

// The registry path of one application name and section.
std::wstring settingsKeyPath(const std::string& app, const std::string& section);

// The stored text, or empty text when nothing (or no string) is stored.
std::string readSetting(const std::string& app, const std::string& section, const std::string& key);

// Stores the text as a string value, creating the keys as needed. False when
// it could not be written.
bool writeSetting(const std::string& app, const std::string& section, const std::string& key,
                  const std::string& value);

}  // namespace pictavo::win32
