/*
 * Reads one value from an INI file: the whole file is decoded to text, searched line by line for
 * the first matching section and key, and the value is unquoted and cut to the caller's buffer
 * size; any missing piece leaves the default.
 */
#include "system/profile_file.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringList>
#include <optional>

namespace pictavo {

namespace {

// Windows-1252 at 0x80..0x9F; the undefined positions stay as Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Strict UTF-8 first; on any decoding error the bytes are redone one character each, 0x80 to 0x9F
// through the table and every other byte as the code point of its value, e.g. 0xE9 as U+00E9.
QString decode(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (!utf8.hasError()) return text;
    text.resize(bytes.size());
    for (int i = 0; i < bytes.size(); ++i) {
        const uchar byte = static_cast<uchar>(bytes[i]);
        text[i] = (byte >= 0x80 && byte < 0xA0) ? QChar(kCp1252High[byte - 0x80]) : QChar(byte);
    }
    return text;
}

bool sameName(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The raw value of the key, or nothing when the section or key is absent or
// the key has no '='. Only the first section of the name is searched.
std::optional<QString> lookup(const QString& text, const QString& section, const QString& key) {
    // A blank section name matches the keys above the first header.
    bool inSection = sameName(QString(), section);  // keys before any header
    bool sectionSeen = inSection;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
        if (line.startsWith(QLatin1Char('['))) {
            const int close = line.lastIndexOf(QLatin1Char(']'));
            if (close < 0) continue;
            // Any header after the matching section ends the search, so a later section of the
            // same name is never read.
            if (sectionSeen) return std::nullopt;
            // The text between '[' and the last ']' is compared, so "[ Main ]" matches "main".
            inSection = sameName(line.mid(1, close - 1), section);
            sectionSeen = inSection;
            continue;
        }
        if (!inSection) continue;
        const int eq = line.indexOf(QLatin1Char('='));
        if (!sameName(eq < 0 ? line : line.left(eq), key)) continue;
        // A matching key without '=' counts as absent rather than letting a later line match.
        if (eq < 0) return std::nullopt;
        return line.mid(eq + 1).trimmed();
    }
    return std::nullopt;
}

// Only a pair of the same quote at both ends is removed: "'x'" gives x, and a lone quote stays.
QString unquoted(const QString& value) {
    if (value.size() > 1 &&
        (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

}  // namespace

int ReadProfileString(const QString& section, const QString& key, const QString& defaultValue,
                      QString* buffer, int bufferSize, const QString& filePath) {
    QString value = defaultValue;
    QFile file(filePath);
    if (!filePath.isEmpty() && file.open(QIODevice::ReadOnly)) {
        if (auto found = lookup(decode(file.readAll()), section, key)) value = unquoted(*found);
    }
    *buffer = value.left(qMax(bufferSize - 1, 0));
    return static_cast<int>(buffer->size());
}

QString ReadIniValue(const QString& filePath, const QString& section, const QString& key) {
    QString buffer;
    const int count = ReadProfileString(section, key, QString(), &buffer, 255, filePath);
    return buffer.left(count);
}

}  // namespace pictavo
