/*
 * Reads a text file's bytes through a device up to a byte limit, rebuilds its lines with CR LF
 * endings, trims a UTF-8 sequence that the limit cut, and decodes the result as UTF-8 or
 * Windows-1252.
 */
#include "core/display/text_reading.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>

#include "system/plain_file.h"

namespace pictavo {

namespace {
// Leaves out a UTF-8 sequence that the byte limit cut in two, so that the
// text still reads as UTF-8.
void dropCutUtf8Sequence(QByteArray& bytes) {
    // Steps back over at most three continuation bytes to the byte that should start the last
    // sequence. A tail E2 82 has one continuation after a three-byte lead, so both bytes are
    // dropped.
    qsizetype lead = bytes.size();
    int following = 0;
    while (lead > 0 && following < 3 && (uchar(bytes[lead - 1]) & 0xC0) == 0x80) {
        --lead;
        ++following;
    }
    if (lead == 0) return;
    const uchar first = uchar(bytes[lead - 1]);
    const int length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    if (length > following + 1) bytes.truncate(lead - 1);
}
}  // namespace

QString decodeText(const QByteArray& bytes) {
    // Stateless, so hasError reports any invalid or unfinished sequence within this one call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    QStringDecoder cp1252("windows-1252");
    if (cp1252.isValid()) return cp1252.decode(bytes);
    return QString::fromLatin1(bytes);
}

TextReading readTextFile(const QString& path) {
    PlainFile file(path);
    TextReading refused;
    // `refused` keeps ok false and carries openPlainFile's error text.
    if (openPlainFile(file, refused.errorText) != PlainFileOpen::Opened) return refused;
    return readText(file, file.size(), platformTextLineEnds());
}

TextReading readText(QIODevice& device, qint64 size, TextLineEnds lineEnds) {
    TextReading result;
    const bool large = size >= kLargeTextBytes;
    const bool lineFeedEndsLine = lineEnds == TextLineEnds::CrCrLfOrLf;
    QByteArray shown;
    QByteArray line;
    int lineEndsSeen = 0;
    qint64 taken = 0;
    bool afterCr = false;  // a CR was read; a following LF belongs to it
    auto enoughLines = [&] { return large && lineEndsSeen >= kLargeTextLines; };

    char buffer[65536];
    while (!enoughLines() && taken < kTextReadLimit) {
        const qint64 n =
            device.read(buffer, std::min<qint64>(sizeof buffer, kTextReadLimit - taken));
        if (n < 0) {
            result.errorText = device.errorString();
            return result;
        }
        if (n == 0) break;
        taken += n;
        for (qint64 i = 0; i < n && !enoughLines(); ++i) {
            const char c = buffer[i];
            // afterCr lives across buffers, so a CR LF split between two reads still counts as one
            // line end.
            if (afterCr) {
                afterCr = false;
                if (c == '\n') continue;
            }
            if (c == '\r') {
                shown += line;
                shown += "\r\n";
                line.clear();
                afterCr = true;
                ++lineEndsSeen;
                continue;
            }
            line += c;
            if (c == '\n' && lineFeedEndsLine) ++lineEndsSeen;
        }
    }
    // Only the unfinished last line can hold a cut sequence, since every finished line ends at a
    // CR.
    if (taken >= kTextReadLimit && !enoughLines()) dropCutUtf8Sequence(line);
    if (!line.isEmpty()) {
        shown += line;
        shown += "\r\n";
    }
    result.ok = true;
    result.text = decodeText(shown);
    result.label = large ? QStringLiteral("First 25 lines displayed")
                         : QStringLiteral("Complete file displayed");
    return result;
}

}  // namespace pictavo
