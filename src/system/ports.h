#pragma once
// The program's ports to the world outside, installed once at start (the real
// adapters) or by a test (fakes). Every rule reaches the outside through here.
// Every port is required: installPorts refuses a set with one missing, so no
// caller ever tests a port for null.

namespace pictavo {

class SettingsStore;
class UserPrompts;
class Timing;
class ProgramStarter;
class DriveTable;
class Registry;
class Printer;

struct Ports {
    SettingsStore* settings = nullptr;
    UserPrompts* prompts = nullptr;
    Timing* timing = nullptr;
    ProgramStarter* starter = nullptr;
    DriveTable* drives = nullptr;
    Registry* registry = nullptr;
    Printer* printer = nullptr;
};

// Installs the ports, replacing any installed before. Throws
// std::invalid_argument naming the first missing port; the ports installed
// before then stay.
void installPorts(const Ports& ports);
// Removes the installed ports; ports() fails until the next install.
void removePorts();
bool portsInstalled();
// The installed ports, none of them null. Throws std::logic_error when no
// ports are installed.
const Ports& ports();

}  // namespace pictavo
