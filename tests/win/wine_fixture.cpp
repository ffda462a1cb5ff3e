/*
 * Provides the scratch registry keys and temporary folders the Win32 tests run against, together
 * with small helpers that write, read and test for files. Each scratch object creates its key or
 * folder in its constructor and removes it, contents included, in its destructor, so the helpers
 * that write files into a ScratchFolder must run while it is alive. Paths are kept as narrow
 * strings and passed through widen before each wide-character Windows call.
 */
#include "wine_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "system/win/win32/text.h"

namespace pictavo::win32::test {

namespace {
// Keys and folders share this counter, so no two names repeat within one process.
int counter = 0;

std::string uniqueName() {
    // The process id keeps runs apart, for example "t1234_3" for the third name in process 1234.
    return "t" + std::to_string(::GetCurrentProcessId()) + "_" + std::to_string(++counter);
}
}  // namespace

ScratchKey::ScratchKey() : path_("Software\\PictavoTest\\" + uniqueName()) {
    // The handle is closed at once, since only the path is kept and later code opens the key
    // through it.
    HKEY key = nullptr;
    ::RegCreateKeyExA(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                      &key, nullptr);
    ::RegCloseKey(key);
}

// RegDeleteTreeA removes the key together with all its subkeys and values.
ScratchKey::~ScratchKey() { ::RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str()); }

ScratchFolder::ScratchFolder() {
    wchar_t temp[MAX_PATH + 1] = {};
    ::GetTempPathW(MAX_PATH, temp);
    // GetTempPathW ends its path with a backslash, so the name is appended directly.
    path_ = narrow(temp) + "pictavo_" + uniqueName();
    ::CreateDirectoryW(widen(path_).c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() {
    std::wstring root = widen(path_);
    struct Walk {
        // A static member of a local struct lets the walk call itself for each subfolder.
        static void remove(const std::wstring& folder) {
            WIN32_FIND_DATAW found;
            HANDLE search = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
            if (search != INVALID_HANDLE_VALUE) {
                do {
                    const std::wstring name = found.cFileName;
                    // Skipping "." and ".." keeps the walk from visiting the folder itself or its
                    // parent.
                    if (name == L"." || name == L"..") continue;
                    const std::wstring full = folder + L'\\' + name;
                    ::SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_NORMAL);
                    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                        remove(full);
                    else
                        ::DeleteFileW(full.c_str());
                } while (::FindNextFileW(search, &found));
                ::FindClose(search);
            }
            ::RemoveDirectoryW(folder.c_str());
        }
    };
    Walk::remove(root);
}

std::string writeFile(const std::string& path, const std::string& bytes) {
    // The wide path lets names outside the code page open, and std::ofstream truncates any
    // existing file.
    std::ofstream out(std::filesystem::path(widen(path)), std::ios::binary);
    out << bytes;
    return path;
}

bool fileExists(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool folderExists(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(std::filesystem::path(widen(path)), std::ios::binary);
    std::ostringstream text;
    // Copies the whole file; a missing file yields an empty string.
    text << in.rdbuf();
    return text.str();
}

}  // namespace pictavo::win32::test
