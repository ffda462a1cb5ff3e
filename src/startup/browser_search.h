#pragma once
// Finding the web browser once at every start: the path stored by an earlier
// start while its file exists, else the program registered for opening .html
// files, which is then stored for the next start.

#include <QString>

namespace pictavo {

// Fills BrowserPath; tells the user when no usable browser was found.
void FindBrowser();

// The program's path in a registered command line. A quoted program ends at
// its closing quote, so a full stop in a folder name does no harm; an
// unquoted one ends three characters after its first full stop (the
// extension of a program file), or runs to the end when it has none.
QString BrowserProgram(const QString& commandLine);

}  // namespace pictavo
