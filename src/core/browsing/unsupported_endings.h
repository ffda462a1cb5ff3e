#pragma once
#include <QString>

namespace pictavo {

// True when the picture viewer refuses the file: the last four characters of
// its path, in lower case, are one of the refused endings.
bool isRefusedEnding(const QString& path);

// True when the last four characters, in lower case, are ".ico".
bool isIconEnding(const QString& path);

}  // namespace pictavo
