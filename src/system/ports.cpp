/*
 * Keeps the one installed port set in a function-local static, created on first use; installPorts
 * checks all seven ports before replacing it, and ports() refuses to answer while none is
 * installed.
 */
#include "system/ports.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace pictavo {

namespace {

std::optional<Ports>& installed() {
    static std::optional<Ports> instance;
    return instance;
}

// The message names the port, e.g. "the port 'timing' is missing".
void require(const void* port, const char* name) {
    if (!port) throw std::invalid_argument(std::string("the port '") + name + "' is missing");
}

}  // namespace

void installPorts(const Ports& ports) {
    require(ports.settings, "settings");
    require(ports.prompts, "prompts");
    require(ports.timing, "timing");
    require(ports.starter, "starter");
    require(ports.drives, "drives");
    require(ports.registry, "registry");
    require(ports.printer, "printer");
    installed() = ports;
}

void removePorts() { installed().reset(); }

bool portsInstalled() { return installed().has_value(); }

const Ports& ports() {
    if (!installed()) throw std::logic_error("no ports are installed");
    return *installed();
}

}  // namespace pictavo
