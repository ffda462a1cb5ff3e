#include "core/display/text_reading.h"

#include <QFile>
#include <QStringDecoder>

namespace pictavo {

QString decodeText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    QStringDecoder cp1252("windows-1252");
    if (cp1252.isValid()) return cp1252.decode(bytes);
    return QString::fromLatin1(bytes);
}

TextReading readTextFile(const QString& path) {
    TextReading result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.errorText = file.errorString();
        return result;
    }
    result.opened = true;
    const bool large = file.size() >= kLargeTextBytes;
    result.label = large ? QStringLiteral("First 25 lines displayed")
                         : QStringLiteral("Complete file displayed");

    QByteArray shown;
    QByteArray line;
    int lines = 0;
    bool pendingCr = false;  // a CR was read; a following LF belongs to it
    char buffer[65536];
    for (;;) {
        if (large && lines >= kLargeTextLines) break;
        qint64 n = file.read(buffer, sizeof buffer);
        if (n <= 0) break;
        for (qint64 i = 0; i < n; ++i) {
            const char c = buffer[i];
            if (pendingCr) {
                pendingCr = false;
                if (c == '\n') continue;
            }
            if (c == '\r') {
                shown += line;
                shown += "\r\n";
                line.clear();
                pendingCr = true;
                ++lines;
                if (large && lines >= kLargeTextLines) break;
                continue;
            }
            line += c;
        }
    }
    if (!line.isEmpty() && !(large && lines >= kLargeTextLines)) {
        shown += line;
        shown += "\r\n";
    }
    result.text = decodeText(shown);
    return result;
}

}  // namespace pictavo
