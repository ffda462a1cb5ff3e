#pragma once
// The user's own folders, in the held form of native_name.h: a home or a
// Pictures folder named in bytes that are not UTF-8 (an old archive's Latin-1
// name, say) is found again by its own bytes. The desktop's own places are
// read here, not through Qt's, which decodes them lossily.

#include <QString>

namespace pictavo {

// The user's home folder, without a trailing separator (the root stays "/").
QString HomeFolder();

// The user's Pictures folder as the desktop names it; it may not exist.
QString PicturesFolder();

}  // namespace pictavo
