#pragma once
// The current user's settings store on this platform.

#include <memory>

#include "system/settings_store.h"

namespace pictavo {

std::unique_ptr<SettingsStore> makeUserSettingsStore();

}  // namespace pictavo
