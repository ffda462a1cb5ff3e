#include "system/registry.h"

#include <QStringList>

namespace pictavo::reg {

QString normalizedKeyPath(const QString& path) {
    return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts).join(QLatin1Char('\\')).toLower();
}

}  // namespace pictavo::reg
