#include <unistd.h>

#include <QByteArray>

#include "system/native_name.h"
#include "system/program_folder.h"

namespace pictavo {

// The kernel's link names the program file itself, not the link it may have
// been started through (bin/pictavo).
QString programFolder() {
    QByteArray target(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", target.data(), size_t(target.size()));
    if (length <= 0 || length >= target.size()) return {};
    target.truncate(length);
    const qsizetype slash = target.lastIndexOf('/');
    if (slash < 0) return {};
    return slash == 0 ? QStringLiteral("/") : nameFromBytes(target.left(slash));
}

}  // namespace pictavo
