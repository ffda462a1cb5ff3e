#pragma once
// The ANSI registry calls, in the shape of the registry port: a root-key
// index (1 to 6), texts and raw bytes in the system's code page, and the
// status codes as the calls give them.

#include <cstdint>
#include <string>

namespace pictavo::win32 {

using KeyHandle = std::uintptr_t;  // an open key; 0 is never a valid one

// RegOpenKeyExA under the root named by the index. An index outside 1 to 6
// opens nothing and gives ERROR_INVALID_HANDLE.
std::int32_t openKey(std::int32_t rootIndex, const std::string& path, std::uint32_t access,
                     KeyHandle* key);

// RegQueryValueExA. With data null only *type and *size (in bytes) are
// answered; otherwise at most *size bytes are read into *data, and
// ERROR_MORE_DATA, with *size set to the size needed, means they do not fit.
std::int32_t queryValue(KeyHandle key, const std::string& name, std::uint32_t* type,
                        std::string* data, std::uint32_t* size);

// RegSetValueExA with the bytes exactly as given.
std::int32_t setValue(KeyHandle key, const std::string& name, std::uint32_t type,
                      const std::string& data);

std::int32_t closeKey(KeyHandle key);

}  // namespace pictavo::win32
