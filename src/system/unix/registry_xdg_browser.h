#pragma once
// The desktop's default web browser, as freedesktop systems declare it:
// mimeapps.list in $XDG_CONFIG_HOME, $XDG_CONFIG_DIRS, $XDG_DATA_HOME/applications
// and $XDG_DATA_DIRS/applications (desktop-specific lists first), for
// text/html and then x-scheme-handler/http; the first desktop entry whose
// program can be found wins. Defaults come before added associations, and
// the desktop-file cache (mimeinfo.cache) is the last resort.

#include <QString>
#include <QStringList>
#include <optional>

namespace pictavo {

struct DesktopBrowser {
    QString desktopId;  // e.g. "firefox.desktop"
    QString program;    // absolute path of a program that opens a page given alone
};

std::optional<DesktopBrowser> FindDesktopBrowser();

// The command a desktop entry's Exec line starts for one page or address, as
// the Desktop Entry Specification reads the line: its string escapes and
// quoting undone; outside quotes the file and address codes (%f, %F, %u, %U)
// become the page, %% a percent sign, and the other codes (%i, %c, %k and the
// deprecated ones) are dropped; every other word is kept. A line without a
// file or address code gets the page as its last word.
QStringList ExecArguments(const QString& exec, const QString& page);

// The program that the Exec line starts ("env NAME=value" prefixes skipped);
// empty when none.
QString ExecProgram(const QString& exec);

// The absolute path of a program that opens a page given as its one argument
// the way the entry would: the entry's own program where it is started with
// the page as its last argument and nothing but options before it (options
// and an "env" prefix are left out then); otherwise, for an entry that wraps
// its browser (a sandbox's "run" with its own markers, a shell script), the
// desktop's xdg-open, which starts the same default browser through its
// entry. Empty when the entry's program is not installed, or it needs a
// wrapper and xdg-open is not installed.
QString BrowserForExec(const QString& exec);

}  // namespace pictavo
