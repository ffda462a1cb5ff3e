#pragma once
// The text of TextOut and ExtTextOut records: bytes in the character set of
// the selected font.

#include <QByteArray>
#include <QString>

namespace pictavo::wmf::detail {

// Decodes `bytes` written in the Windows character set `charset` (the
// lfCharSet of a LOGFONT). ANSI, DEFAULT, SYMBOL and unknown sets read as
// Windows-1252; the others through the code page Qt knows them by, falling
// back to Windows-1252.
QString decodeText(const QByteArray& bytes, quint8 charset);

}  // namespace pictavo::wmf::detail
