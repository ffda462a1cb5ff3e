#pragma once
// Which files count as programs where the user picks one to start.

#include <QString>

class QFileInfo;

namespace pictavo {

// A file the user can start: on Linux a file with an execute bit for the user,
// on Windows a file with a program's ending.
bool isProgramFile(const QFileInfo& file);

// The file-type line of a dialog that offers programs.
QString programsNameFilter();

}  // namespace pictavo
