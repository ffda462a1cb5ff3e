/*
 * Wraps the wide file-search and move calls for UTF-8 callers: names are widened going in and
 * narrowed coming out. listFolder reads a whole folder with one search handle and closes it at the
 * end. findsVisibleEntry stops at the first entry that is neither hidden nor system, and the
 * attribute tests read bits the search returned.
 */
#include "system/win/win32/file_calls.h"

#include <windows.h>

#include "system/win/win32/text.h"

namespace pictavo::win32 {

bool FolderEntry::isFolder() const { return attributes & FILE_ATTRIBUTE_DIRECTORY; }
bool FolderEntry::isDevice() const { return attributes & FILE_ATTRIBUTE_DEVICE; }
bool FolderEntry::isHidden() const { return attributes & FILE_ATTRIBUTE_HIDDEN; }
bool FolderEntry::isSystem() const { return attributes & FILE_ATTRIBUTE_SYSTEM; }

std::uint32_t listFolder(const std::string& folder, std::vector<FolderEntry>& entries) {
    entries.clear();
    const std::wstring wideFolder = widen(folder);
    std::wstring pattern = wideFolder;
    // A separator is added only when missing, so "C:\Photos" and "C:\Photos\" both search
    // "C:\Photos\*".
    if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW found;
    HANDLE search = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                       FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // A drive root has no "." and "..": when it holds nothing, the search
        // finds nothing, and that is an empty folder, not a missing one.
        const DWORD attributes = ::GetFileAttributesW(wideFolder.c_str());
        const bool isFolder =
            attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
        // A missing folder, or any other failure, returns the search's own error with the entries
        // left empty.
        return error == ERROR_FILE_NOT_FOUND && isFolder ? 0 : error;
    }
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        entries.push_back({narrow(name), found.dwFileAttributes});
    } while (::FindNextFileW(search, &found));
    // The loop ends when FindNextFileW fails; only ERROR_NO_MORE_FILES means the end was reached,
    // and any other code is passed back with the entries gathered so far.
    const DWORD error = ::GetLastError();
    ::FindClose(search);
    return error == ERROR_NO_MORE_FILES ? 0 : error;
}

bool findsVisibleEntry(const std::string& pattern) {
    WIN32_FIND_DATAW found;
    HANDLE search = ::FindFirstFileW(widen(pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    bool visible = false;
    do {
        // An entry is visible when it carries neither the hidden nor the system bit, so "." inside
        // a plain folder ends the search at once.
        visible = !(found.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
    } while (!visible && ::FindNextFileW(search, &found));
    ::FindClose(search);
    return visible;
}

std::uint32_t renameNoReplace(const std::string& from, const std::string& to) {
    // A flag of 0 allows neither replacing nor copying, so an existing target or another drive
    // makes the call fail.
    if (::MoveFileExW(widen(from).c_str(), widen(to).c_str(), 0)) return 0;
    return ::GetLastError();
}

}  // namespace pictavo::win32
