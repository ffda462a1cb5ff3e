#include "system/registry_system.h"
#include "system/unix/registry_xdg.h"

namespace pictavo {

// Supplies XdgRegistry as the system registry on this platform.
std::unique_ptr<Registry> makeSystemRegistry() { return std::make_unique<XdgRegistry>(); }

}  // namespace pictavo
