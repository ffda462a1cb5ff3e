#pragma once
// Reads a text file for the text viewer: whole when it is shorter than
// 64000 bytes, else its first 25 lines. A line ends at a carriage return or
// a carriage return and line feed; a line feed alone stays in the line. Each
// line is shown followed by CR LF.

#include <QString>

namespace pictavo {

inline constexpr qint64 kLargeTextBytes = 64000;
inline constexpr int kLargeTextLines = 25;

struct TextReading {
    bool opened = false;     // false: the file could not be opened
    QString errorText;       // the system's wording when it could not
    QString text;
    QString label;           // "Complete file displayed" or "First 25 lines displayed"
};

TextReading readTextFile(const QString& path);

// UTF-8 when the bytes are valid UTF-8, else Windows-1252.
QString decodeText(const QByteArray& bytes);

}  // namespace pictavo
