#include "system/module_file.h"

namespace pictavo {

// As CMake names a module built with MinGW.
QString moduleFileName(const QString& baseName) {
    return QStringLiteral("lib") + baseName + QStringLiteral(".dll");
}

// Windows checks an image's sections against its file when it maps it, and
// refuses one cut short with an error of its own.
bool moduleIsCutShort(const QString&) { return false; }

}  // namespace pictavo
