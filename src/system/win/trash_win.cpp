#include <QFile>

#include "system/trash.h"

namespace pictavo {

// Sends the path to the recycle bin through Qt; false on failure.
bool moveToTrash(const QString& path) { return QFile::moveToTrash(path); }

}  // namespace pictavo
