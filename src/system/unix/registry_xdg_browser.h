#pragma once
// The desktop's default web browser, as freedesktop systems declare it:
// mimeapps.list in $XDG_CONFIG_HOME, $XDG_CONFIG_DIRS, $XDG_DATA_HOME/applications
// and $XDG_DATA_DIRS/applications (desktop-specific lists first), for
// text/html and then x-scheme-handler/http; the first desktop entry whose
// program can be found wins. Defaults come before added associations, and
// the desktop-file cache (mimeinfo.cache) is the last resort.

#include <QString>
#include <optional>

namespace pictavo {

struct DesktopBrowser {
    QString desktopId;  // e.g. "firefox.desktop"
    QString program;    // absolute path of the entry's Exec program
};

std::optional<DesktopBrowser> FindDesktopBrowser();

// The program of a desktop entry's Exec line, with the line's quoting and
// escapes undone ("env NAME=value" prefixes skipped); empty when none.
QString ExecProgram(const QString& exec);

}  // namespace pictavo
