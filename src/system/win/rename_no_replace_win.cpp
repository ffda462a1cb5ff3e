/*
 * Renames without ever replacing an existing target. The system's codes for an existing target and
 * for a move across drives become the portable error conditions; every other code keeps its number
 * under the system category.
 */
#include <windows.h>

#include <QDir>

#include "system/rename_no_replace.h"
#include "system/win/win32/file_calls.h"

namespace pictavo {

std::error_code renameNoReplace(const QString& from, const QString& to) {
    const std::uint32_t error = win32::renameNoReplace(QDir::toNativeSeparators(from).toStdString(),
                                                       QDir::toNativeSeparators(to).toStdString());
    if (error == 0) return {};
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
        return std::make_error_code(std::errc::file_exists);
    if (error == ERROR_NOT_SAME_DEVICE) return std::make_error_code(std::errc::cross_device_link);
    return {static_cast<int>(error), std::system_category()};
}

}  // namespace pictavo
