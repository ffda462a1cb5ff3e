/*
 * Shared backend helpers: one spelling of key paths, and the platform's query answer for a stored
 * value.
 */
#include "system/registry.h"

#include <QStringList>

namespace pictavo::reg {

// Empty parts drop: "\Software\\Foo\" becomes "software\foo".
QString normalizedKeyPath(const QString& path) {
    return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts).join(QLatin1Char('\\')).toLower();
}

qint32 answerQuery(const StoredValue& value, quint32* type, QByteArray* data, quint32* size) {
    const quint32 needed = static_cast<quint32>(value.data.size());
    *type = value.type;
    if (data) {
        // E.g. 4 bytes stored and *size 2: *size becomes 4 and the answer is kMoreData.
        if (needed > *size) {
            *size = needed;
            return kMoreData;
        }
        *data = value.data;
    }
    *size = needed;
    return kSuccess;
}

}  // namespace pictavo::reg
