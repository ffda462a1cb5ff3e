/*
 * Judges a path only by its last four characters in lower case, with no search for a dot.
 */
#include "core/browsing/unsupported_endings.h"

#include <QSet>

namespace pictavo {

bool isRefusedEnding(const QString& path) {
    // Each entry is four characters long, so 'html' has no dot and 'page.HTML' matches through it,
    // while '.htm' catches 'x.htm'.
    static const QSet<QString> refused = {
        ".txt", ".avi", ".mpg", ".exe", ".bin", ".dat", ".mdb", ".idx", ".ini",
        ".log", ".bat", ".lst", ".1st", ".rpt", ".prv", ".hlp", ".scr", ".reg",
        ".lnk", ".pif", ".acl", ".cpe", ".cpl", ".sam", ".dll", ".ocx", ".oca",
        ".fav", ".sav", ".htz", ".htm", "html", ".asp", ".cgm"};
    return refused.contains(path.right(4).toLower());
}

bool isIconEnding(const QString& path) { return path.right(4).toLower() == QLatin1String(".ico"); }

}  // namespace pictavo
