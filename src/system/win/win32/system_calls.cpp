/*
 * Thin wrappers over Win32 calls. The ANSI calls pass text in the system code page as it is, while
 * volume information and the program's file name cross to UTF-8 through widen and narrow. Each
 * function sizes its own buffer and cuts the result to the length the call reports. The only state
 * kept is the folder-creation entry point, looked up once and reused by every later call.
 */
#include "system/win/win32/system_calls.h"

#include <windows.h>

#include <vector>

#include "system/win/win32/text.h"

namespace pictavo::win32 {

std::string windowsDirectory() {
    char buffer[255] = {};
    const UINT length = ::GetWindowsDirectoryA(buffer, sizeof buffer);
    // On success the call returns the length without its terminator, and with too small a buffer
    // the size it needs. So a 10-character "C:\Windows" keeps 10 characters, while a need of 300,
    // or a failed 0, gives empty text.
    return length < sizeof buffer ? std::string(buffer, length) : std::string();
}

int privateProfileString(const std::string& section, const std::string& key,
                         const std::string& defaultValue, std::string* buffer, int bufferSize,
                         const std::string& filePath) {
    if (bufferSize <= 0) {
        buffer->clear();
        return 0;
    }
    std::string room(static_cast<size_t>(bufferSize), '\0');
    // The count excludes the terminator. With bufferSize 5 and a stored "abcdefg", the text is
    // "abcd" and 4 is returned.
    const DWORD count =
        ::GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultValue.c_str(), room.data(),
                                   static_cast<DWORD>(bufferSize), filePath.c_str());
    *buffer = room.substr(0, count);
    return static_cast<int>(count);
}

unsigned driveType(const std::string& root) { return ::GetDriveTypeA(root.c_str()); }

unsigned logicalDrives() { return ::GetLogicalDrives(); }

bool volumeInformation(const std::string& root, std::string* label, std::string* fileSystem) {
    wchar_t name[MAX_PATH + 1] = {};
    wchar_t type[MAX_PATH + 1] = {};
    // The error mode is process-wide, so the old mode is put back right after the one call.
    const UINT oldMode = ::SetErrorMode(SEM_FAILCRITICALERRORS);
    const bool answered = ::GetVolumeInformationW(widen(root).c_str(), name, MAX_PATH, nullptr,
                                                  nullptr, nullptr, type, MAX_PATH) != FALSE;
    ::SetErrorMode(oldMode);
    *label = answered ? narrow(name) : std::string();
    *fileSystem = answered ? narrow(type) : std::string();
    return answered;
}

bool makeSureDirectoryPathExists(const std::string& path) {
    // Found at run time in the system's own dbghelp.dll (never one beside the
    // program), so that no build of the program has to link it.
    using Call = BOOL(WINAPI*)(PCSTR);
    static const Call call = [] {
        const HMODULE dbghelp =
            ::LoadLibraryExW(L"dbghelp.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (!dbghelp) return Call{};
        const FARPROC found = ::GetProcAddress(dbghelp, "MakeSureDirectoryPathExists");
        return reinterpret_cast<Call>(reinterpret_cast<void (*)()>(found));
    }();
    return call && call(path.c_str()) != FALSE;
}

std::string programFileName() {
    // A path longer than the buffer comes back cut to it: grow until it fits.
    std::vector<wchar_t> name(MAX_PATH);
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, name.data(), DWORD(name.size()));
        if (length == 0) return {};
        if (length < name.size()) return narrow(std::wstring(name.data(), length));
        // Starting from 260, the buffer doubles seven times to reach 33280 characters, past the
        // 32767-character limit of extended paths. A path still cut at that size gives empty text.
        if (name.size() >= 32768) return {};
        name.resize(name.size() * 2);
    }
}

}  // namespace pictavo::win32
