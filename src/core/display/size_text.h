#pragma once
#include <QString>

namespace pictavo {

// A file length as the size label shows it: digits grouped by thousands with
// the user's separator, at least four digits, and " Bytes" (0,512 Bytes).
QString sizeText(qint64 bytes);

// A folder and a file name joined with one separator.
QString joinPath(const QString& folder, const QString& name);

}  // namespace pictavo
