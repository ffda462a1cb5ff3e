#pragma once
// How a page reaches the browser that FindBrowser kept in BrowserPath (and
// in the "Help" setting). What is kept is a path, read as follows:
//  - a program: it is started with the page as its one argument;
//  - on a freedesktop system, a desktop entry's file (*.desktop), kept for a
//    browser that only its entry can start (a sandboxed browser's "run"
//    line, a shell script) where xdg-open is not installed: the entry's Exec
//    line is read at each start and run as its own program and arguments
//    with the page in place of its file or address code, never through a
//    shell the entry did not name, the page always an argument of its own.
// Stored settings that hold a program's path stay valid as they are.

#include <QString>
#include <QStringList>

namespace pictavo {

struct BrowserStart {
    QString program;  // empty when the kept browser can no longer be started
    QStringList arguments;
};

BrowserStart BrowserCommand(const QString& browser, const QString& page);

}  // namespace pictavo
