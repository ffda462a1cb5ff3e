#pragma once
// The desktop's default web browser, as freedesktop systems declare it:
// mimeapps.list in $XDG_CONFIG_HOME, $XDG_CONFIG_DIRS, $XDG_DATA_HOME/applications
// and $XDG_DATA_DIRS/applications (desktop-specific lists first), for
// text/html and then x-scheme-handler/http; the first desktop entry whose
// program can be found wins. Defaults come before added associations, and
// the desktop-file cache (mimeinfo.cache) is the last resort.

#include <QString>
#include <optional>

#include "system/unix/desktop_entry.h"

namespace pictavo {

struct DesktopBrowser {
    QString desktopId;  // e.g. "firefox.desktop"
    QString program;    // what opens a page given alone: see BrowserForEntry
};

std::optional<DesktopBrowser> FindDesktopBrowser();

// What opens a page given as its one argument the way the entry would, as an
// absolute path: the entry's own program where it is started with the page as
// its last argument and nothing but options before it (options and an "env"
// prefix are left out then); otherwise, for an entry that wraps its browser
// (a sandbox's "run" with its own markers, a shell script), the desktop's
// xdg-open, which starts the same default browser through its entry; where
// xdg-open is not installed, the entry's own file, whose Exec line
// BrowserCommand reads again and starts with the page (see EntryCommand).
// Empty when the entry's program is not installed, or the entry could only
// be started by splicing the page into a text.
QString BrowserForEntry(const QString& desktopFile, const QString& exec);

}  // namespace pictavo
