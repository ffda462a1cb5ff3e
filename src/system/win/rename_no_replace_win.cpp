#include <windows.h>

#include <QDir>

#include "system/rename_no_replace.h"

namespace pictavo {

std::error_code renameNoReplace(const QString& from, const QString& to) {
    const QString source = QDir::toNativeSeparators(from);
    const QString target = QDir::toNativeSeparators(to);
    // Without MOVEFILE_REPLACE_EXISTING the move fails when the target exists.
    if (::MoveFileExW(reinterpret_cast<LPCWSTR>(source.utf16()),
                      reinterpret_cast<LPCWSTR>(target.utf16()), 0))
        return {};
    const DWORD error = ::GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
        return std::make_error_code(std::errc::file_exists);
    if (error == ERROR_NOT_SAME_DEVICE) return std::make_error_code(std::errc::cross_device_link);
    return {static_cast<int>(error), std::system_category()};
}

}  // namespace pictavo
