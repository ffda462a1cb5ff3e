#pragma once
// The registry of this platform, for main() to install as ports().registry.

#include <memory>

#include "system/registry.h"

namespace pictavo {

std::unique_ptr<Registry> makeSystemRegistry();

}  // namespace pictavo
