/*
 * Joins with one '/': "/" and "x" give "/x"; "a" and "x" give "a/x".
 */
#include "system/paths.h"

namespace pictavo {

QString joinPath(const QString& folder, const QString& name) {
    if (folder.endsWith('/')) return folder + name;
    return folder + '/' + name;
}

}  // namespace pictavo
