#pragma once
// The Windows directory, profile (INI) files, drive types and folder
// creation, through the ANSI calls: texts in the system's code page. The
// program's own file name, through the wide call.

#include <string>

namespace pictavo::win32 {

// GetWindowsDirectoryA into a buffer of 255 characters; empty text when the
// directory does not fit.
std::string windowsDirectory();

// GetPrivateProfileStringA into a buffer of bufferSize characters: the value,
// or the default when the file, section or key is absent, cut to
// bufferSize - 1 characters. Returns the count the call gives.
int privateProfileString(const std::string& section, const std::string& key,
                         const std::string& defaultValue, std::string* buffer, int bufferSize,
                         const std::string& filePath);

// GetDriveTypeA of a root path such as "C:\": 0 unknown, 1 no volume,
// 2 removable, 3 fixed, 4 remote, 5 CD-ROM, 6 RAM disk.
unsigned driveType(const std::string& root);

// GetLogicalDrives: bit 0 for A:, bit 1 for B: and so on.
unsigned logicalDrives();

// GetVolumeInformationW of a root path, with the label and file-system name
// in UTF-8; false when the volume does not answer (a drive without a medium
// fails at once, without asking the user).
bool volumeInformation(const std::string& root, std::string* label, std::string* fileSystem);

// MakeSureDirectoryPathExists: creates every missing folder of the path up
// to its last backslash (a path without a trailing backslash names a file,
// whose folder is made). True when they all exist afterwards.
bool makeSureDirectoryPathExists(const std::string& path);

// GetModuleFileNameW of the running program, in UTF-8, however long; empty
// text when the call fails.
std::string programFileName();

}  // namespace pictavo::win32
