/*
 * Renames a file only when the target does not exist, using renameat2 with RENAME_NOREPLACE. A
 * kernel or filesystem that lacks the flag is reported as function_not_supported, and any other
 * failure keeps its errno.
 */
#include <fcntl.h>

#include <cerrno>
#include <cstdio>

#include "system/native_name.h"
#include "system/rename_no_replace.h"

namespace pictavo {

std::error_code renameNoReplace(const QString& from, const QString& to) {
    if (::renameat2(AT_FDCWD, nameToBytes(from).constData(), AT_FDCWD, nameToBytes(to).constData(),
                    RENAME_NOREPLACE) == 0)
        return {};
    const int error = errno;
    if (error == EINVAL || error == ENOSYS || error == ENOTSUP)
        return std::make_error_code(std::errc::function_not_supported);
    return {error, std::generic_category()};
}

}  // namespace pictavo
