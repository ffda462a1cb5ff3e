#pragma once
// Opening a file named on the command line: the main window's drive, folder,
// viewer and pattern are set for it, and the file is selected and shown.

#include <QString>
#include <QStringList>
#include <optional>

#include "core/browsing/file_types.h"
#include "startup/main_window_link.h"

namespace pictavo {

// The program's arguments as one text, joined as the shell passed them.
QString CommandLineText(const QStringList& arguments);

// The extension of a file name, lower-cased, when its fourth or fifth
// character from the end is a full stop (".jpg", ".jpeg").
std::optional<QString> CommandLineExtension(const QString& fileName);

// The viewer for an extension: the built-in types first, then the pictures
// the picture viewer reads beyond them (kReadablePictureEndings), then the
// user's types "Type1" to "Type8" from the settings, compared in lower case.
std::optional<Viewer> CommandLineFileKind(const QString& extension);

// The path of the file that opening `commandLine` shows as a picture fitted
// into the picture area, spelled as the file list will give it; empty when
// the text names no such file (a bad path, a text type, an icon, an ending
// the picture viewer refuses, an unknown type). Without `withUserTypes`
// the user's types do not count: the settings need not be readable yet.
std::optional<QString> CommandLinePicturePath(const QString& commandLine,
                                              bool withUserTypes = true);

// Opens the file the text names. True when the main window was shown; false
// when the file has no known type, which leaves the start-up screen up.
bool OpenCommandLineFile(const QString& commandLine, const MainWindowAccess& mainWindow);

}  // namespace pictavo
