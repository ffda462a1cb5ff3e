/*
 * Tries moveToTrash first; only when that returns false is the path removed through the system
 * file I/O.
 */
#include "mainwindow/trash_or_delete.h"

#include "system/file_io.h"
#include "system/trash.h"

namespace pictavo {

bool moveToTrashOrDelete(const QString& path) {
    return moveToTrash(path) || !makeSystemFileIo()->remove(path);
}

}  // namespace pictavo
