#pragma once
// What the file list and the folder list show of one folder. Both lists come
// back in natural order (see natural_order.h); a folder that cannot be read
// gives an empty list. Folder and names are in the held form of
// native_name.h.

#include <QString>
#include <QStringList>

#include "core/browsing/file_pattern.h"

namespace pictavo {

// The regular files of the folder (and links to regular files), hidden files
// included, names only.
QStringList listFileNames(const QString& folder);

// The sub-folders of the folder (and links to folders), names only, without
// hidden ones (names starting with a dot).
QStringList listSubfolders(const QString& folder);

}  // namespace pictavo
