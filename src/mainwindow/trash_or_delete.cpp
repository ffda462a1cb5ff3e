#include "mainwindow/trash_or_delete.h"

#include <QFile>

namespace pictavo {

bool moveToTrashOrDelete(const QString& path) {
    return QFile::moveToTrash(path) || QFile::remove(path);
}

}  // namespace pictavo
