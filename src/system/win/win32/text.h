#pragma once
// Text across the Win32 calls: UTF-8 in the program, UTF-16 in the wide calls.

#include <string>

namespace pictavo::win32 {

std::wstring widen(const std::string& utf8);
std::string narrow(const std::wstring& wide);

}  // namespace pictavo::win32
