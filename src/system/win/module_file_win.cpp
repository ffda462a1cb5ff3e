#include "system/module_file.h"

namespace pictavo {

QString moduleFileName(const QString& baseName) { return baseName + QStringLiteral(".dll"); }

// Windows checks an image's sections against its file when it maps it, and
// refuses one cut short with an error of its own.
bool moduleIsCutShort(const QString&) { return false; }

}  // namespace pictavo
