/*
 * Turns the argument bytes into Qt strings through the local code page, and Qt paths into
 * filesystem paths through UTF-16.
 */
#include "system/native_name.h"

namespace pictavo {

QStringList heldArguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

std::filesystem::path fileSystemPath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

}  // namespace pictavo
