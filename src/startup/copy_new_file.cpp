#include "startup/copy_new_file.h"

#include <QFile>

namespace pictavo {

bool CopyToNewFile(const QString& from, const QString& to) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) return false;
    QFile target(to);
    // NewOnly creates the file exclusively: an existing entry of any kind,
    // even one made a moment ago, makes the open fail.
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
    bool written = true;
    while (written && !source.atEnd()) {
        const QByteArray block = source.read(1 << 16);
        written = source.error() == QFileDevice::NoError &&
                  target.write(block) == static_cast<qint64>(block.size());
    }
    written = target.flush() && written;
    target.close();
    if (!written || target.error() != QFileDevice::NoError) {
        target.remove();
        return false;
    }
    return true;
}

}  // namespace pictavo
