#pragma once
// The program's ports to the world outside, set once at start (the real
// adapters) or by a test (fakes). Every rule reaches the outside through here.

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

Ports& ports();

}  // namespace pictavo
