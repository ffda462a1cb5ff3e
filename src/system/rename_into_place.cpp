/*
 * Gives a file its final name, either replacing whatever is there or refusing an existing name
 * through a chain of ways. renameIntoPlace converts both names with fileSystemPath. It then tries
 * the atomic rename of renameNoReplace, then a hard link followed by removal of the old name, then
 * a look for the target followed by a plain rename. It starts at the way `strongest` selects and
 * moves down only when a way reports that the driver refuses it. Results come back as
 * std::error_code values.
 */
#include "system/rename_into_place.h"

#include <filesystem>

#include "system/native_name.h"
#include "system/rename_no_replace.h"

namespace pictavo {

namespace fs = std::filesystem;

namespace {

// The errors by which a driver says it cannot make hard links.
bool linksRefused(const std::error_code& error) {
    return error == std::errc::operation_not_permitted || error == std::errc::not_supported ||
           error == std::errc::function_not_supported || error == std::errc::too_many_links;
}

std::error_code renameByLink(const fs::path& from, const fs::path& to) {
    std::error_code error;
    // create_hard_link fails when `to` already exists, which is what refuses an existing name on
    // this way.
    fs::create_hard_link(from, to, error);
    if (error) return error;
    fs::remove(from, error);
    if (error) {
        // Both names would stay: take the new one back.
        std::error_code ignored;
        // The link is taken back so the file keeps only its old name; the error of the failed
        // removal is what is returned.
        fs::remove(to, ignored);
    }
    return error;
}

std::error_code renameAfterLooking(const fs::path& from, const fs::path& to) {
    std::error_code error;
    // symlink_status does not follow links, so a link to nothing still counts as an existing name.
    const fs::file_status status = fs::symlink_status(to, error);
    if (status.type() != fs::file_type::not_found) {
        // An entry that exists gives file_exists; a lookup that failed for another reason gives
        // that error.
        if (!error) return std::make_error_code(std::errc::file_exists);
        return error;
    }
    error.clear();
    fs::rename(from, to, error);
    return error;
}

}  // namespace

std::error_code renameIntoPlace(const QString& from, const QString& to, bool replace,
                                NoReplaceWay strongest) {
    const fs::path source = fileSystemPath(from);
    const fs::path target = fileSystemPath(to);
    std::error_code error;
    if (replace) {
        // Replacing needs no fallbacks: a plain rename replaces an existing file.
        fs::rename(source, target, error);
        return error;
    }
    if (strongest == NoReplaceWay::Atomic) {
        error = renameNoReplace(from, to);
        // Only function_not_supported moves on to the next way; file_exists and every other error
        // end here.
        if (error != std::errc::function_not_supported) return error;
    }
    // Both Atomic and Link reach the link way; LookFirst skips it.
    if (strongest != NoReplaceWay::LookFirst) {
        error = renameByLink(source, target);
        if (!linksRefused(error)) return error;
    }
    return renameAfterLooking(source, target);
}

}  // namespace pictavo
