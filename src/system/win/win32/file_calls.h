#pragma once
// Folder listing, the folder test and the rename that never replaces, through
// the wide calls: names in UTF-8.

#include <cstdint>
#include <string>
#include <vector>

namespace pictavo::win32 {

struct FolderEntry {
    std::string name;              // UTF-8, without the folder
    std::uint32_t attributes = 0;  // FILE_ATTRIBUTE_* bits
    bool isFolder() const;
    bool isDevice() const;
    bool isHidden() const;
    bool isSystem() const;
};

// Every entry of the folder except "." and "..", in the order the system
// gives them. 0 when the whole folder was read (an empty drive root
// included), else the system's error code: `entries` then holds the entries
// read before it.
std::uint32_t listFolder(const std::string& folder, std::vector<FolderEntry>& entries);

// True when a search for the pattern (such as "C:\Photos\*.*") finds an entry
// that is neither hidden nor a system entry; "." and ".." count.
bool findsVisibleEntry(const std::string& pattern);

// MoveFileExW without MOVEFILE_REPLACE_EXISTING: 0 when renamed, else the
// system's error code (ERROR_ALREADY_EXISTS or ERROR_FILE_EXISTS when the
// target exists; nothing was changed then).
std::uint32_t renameNoReplace(const std::string& from, const std::string& to);

}  // namespace pictavo::win32
