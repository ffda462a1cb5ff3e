/*
 * Formats a byte count for the size label.
 */
#include "core/display/size_text.h"

#include <QLocale>

namespace pictavo {

QString sizeText(qint64 bytes) {
    QString digits = QString::number(bytes).rightJustified(4, '0');
    const QString separator = QLocale::system().groupSeparator();
    // 1234567 gets separators at 4, then 1: 1,234,567.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(i, separator);
    return digits + QStringLiteral(" Bytes");
}

}  // namespace pictavo
