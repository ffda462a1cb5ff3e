#pragma once
#include <QString>

namespace pictavo {

// A file length as the size label shows it: digits grouped by thousands with
// the user's separator, at least four digits, and " Bytes" (0,512 Bytes).
QString sizeText(qint64 bytes);

}  // namespace pictavo
