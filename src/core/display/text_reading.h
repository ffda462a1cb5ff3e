#pragma once
// Reads a text file for the text viewer: whole when it is shorter than
// 64000 bytes, else its first 25 lines. A line ends at a carriage return or
// a carriage return and line feed, neither part of the line, and each line
// is shown followed by CR LF. A line feed alone stays in the line; where text
// files end their lines with it (Linux) it also counts as a line end for the
// 25-line limit. The reading takes no more than kTextReadLimit bytes, so a
// huge file without line ends shows its beginning at once.

#include <QString>

#include "system/text_line_ends.h"

class QIODevice;

namespace pictavo {

inline constexpr qint64 kLargeTextBytes = 64000;
inline constexpr int kLargeTextLines = 25;
// Ten kilobytes a line for 25 lines. The text box lays out a long line slowly
// (about a second for this many bytes without a line end), so more would
// freeze the window.
inline constexpr qint64 kTextReadLimit = 256 * 1024;

struct TextReading {
    bool ok = false;    // false: the file could not be opened, or a read failed
    QString errorText;  // the system's wording when it failed
    QString text;
    QString label;  // "Complete file displayed" or "First 25 lines displayed"
};

TextReading readTextFile(const QString& path);

// The reading itself, from `device`, open for reading and holding a file of
// `size` bytes.
TextReading readText(QIODevice& device, qint64 size, TextLineEnds lineEnds);

// UTF-8 when the bytes are valid UTF-8, else Windows-1252.
QString decodeText(const QByteArray& bytes);

}  // namespace pictavo
