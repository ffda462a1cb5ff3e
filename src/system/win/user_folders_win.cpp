// On Windows the system gives both folders in UTF-16, which the program holds
// as they are.

#include <QDir>
#include <QStandardPaths>

#include "system/user_folders.h"

namespace pictavo {

QString HomeFolder() { return QDir::toNativeSeparators(QDir::homePath()); }

QString PicturesFolder() {
    return QDir::toNativeSeparators(
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
}

}  // namespace pictavo
