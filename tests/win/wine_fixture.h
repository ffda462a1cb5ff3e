#pragma once
// What the tests share: a scratch registry key and a scratch folder, both
// removed again at the end of each test.

#include <windows.h>

#include <string>

namespace pictavo::win32::test {

// A fresh key under HKEY_CURRENT_USER\Software\PictavoTest.
class ScratchKey {
public:
    ScratchKey();
    ~ScratchKey();
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A fresh folder in the Windows temporary folder; path() has no trailing
// backslash.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    const std::string& path() const { return path_; }
    std::string file(const std::string& relative) const { return path_ + '\\' + relative; }

private:
    std::string path_;
};

// Writes the bytes into a new file (its folder must exist); returns the path.
std::string writeFile(const std::string& path, const std::string& bytes);
bool fileExists(const std::string& path);
bool folderExists(const std::string& path);
std::string fileBytes(const std::string& path);

}  // namespace pictavo::win32::test
