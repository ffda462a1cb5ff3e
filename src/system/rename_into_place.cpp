#include "system/rename_into_place.h"

#include <filesystem>

#include "system/rename_no_replace.h"

namespace pictavo {

namespace fs = std::filesystem;

std::error_code renameIntoPlace(const QString& from, const QString& to, bool replace) {
    const fs::path source(from.toStdU16String());
    const fs::path target(to.toStdU16String());
    std::error_code error;
    if (!replace) {
        error = renameNoReplace(from, to);
        if (error != std::errc::function_not_supported) return error;
        // This file system cannot refuse atomically: look first.
        const fs::file_status status = fs::symlink_status(target, error);
        if (error) return error;
        if (status.type() != fs::file_type::not_found)
            return std::make_error_code(std::errc::file_exists);
    }
    fs::rename(source, target, error);
    return error;
}

}  // namespace pictavo
