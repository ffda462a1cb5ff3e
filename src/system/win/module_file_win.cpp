#include <QLibrary>

#include "system/module_file.h"

namespace pictavo {

// As CMake names a module built with MinGW.
QString moduleFileName(const QString& baseName) {
    return QStringLiteral("lib") + baseName + QStringLiteral(".dll");
}

// Windows checks an image's sections against its file when it maps it, and
// refuses one cut short with an error of its own.
bool moduleIsCutShort(const QString&) { return false; }

// Windows names are UTF-16, which Qt passes on whole.
void* loadModuleEntry(const QString& path, const char* entry, QString& error) {
    QLibrary library(path);
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library.load()) {
        error = library.errorString();
        return nullptr;
    }
    void* address = reinterpret_cast<void*>(library.resolve(entry));
    if (!address) error = library.errorString();
    return address;
}

}  // namespace pictavo
