#pragma once
// Where the desktop keeps what the start-up installs (the symbol font, the
// send-to entry), and which command-line paths name a local file. Each
// platform backend gives its own answers; paths are under WinDir, so
// GetWindowsDir must have run.

#include <QString>

namespace pictavo {

// The user's fonts folder.
QString FontsFolder();

// The file manager's send-to folder: the entries of the programs a file can be
// sent to.
QString SendToFolder();

// The name of the program's entry in the send-to folder.
QString SendToEntryName();

// The program's shortcut in the user's start menu, the source of the send-to
// entry. `startMenu` is the start-menu folder the registry names.
QString StartMenuShortcut(const QString& startMenu);

// True when the text is an absolute path on a local drive: not a relative
// path, a network path or a URL.
bool IsLocalAbsolutePath(const QString& text);

// Makes a font file that lies in the fonts folder known to the system. True
// when the running program can use it at once; false when the system has to
// start again before any program sees it.
bool RegisterInstalledFont(const QString& fontFile);

}  // namespace pictavo
