/*
 * Converts program arguments and file system paths through nameToBytes and nameFromBytes, so names
 * keep their raw bytes.
 */
#include "system/native_name.h"

namespace pictavo {

QStringList heldArguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << nameFromBytes(argv[i]);
    return arguments;
}

std::filesystem::path fileSystemPath(const QString& path) {
    return std::filesystem::path(nameToBytes(path).toStdString());
}

}  // namespace pictavo
