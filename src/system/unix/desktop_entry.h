#pragma once
// Desktop entries as the Desktop Entry Specification reads them: the key
// files themselves, and the command an entry's Exec line starts for one page
// or address, never through a shell the entry did not name itself.

#include <QHash>
#include <QString>
#include <QStringList>

namespace pictavo {

using KeyFile = QHash<QString, QHash<QString, QString>>;  // group -> key -> value

// A key file's groups and keys (the first value of a key counts); empty when
// the file cannot be read.
KeyFile readKeyFile(const QString& path);

// The Exec line of a desktop entry's file; empty when there is none.
QString DesktopEntryExec(const QString& desktopFile);

// The command an Exec line starts for one page or address: its string
// escapes and quoting undone; outside quotes the file and address codes (%f,
// %F, %u, %U) become the page, %% a percent sign, and the other codes (%i,
// %c, %k and the deprecated ones) are dropped; every other word is kept. A
// line without a file or address code gets the page as its last word.
QStringList ExecArguments(const QString& exec, const QString& page);

// The program that the Exec line starts ("env NAME=value" prefixes skipped);
// empty when none.
QString ExecProgram(const QString& exec);

// The words of a command after a leading "env NAME=value ..." prefix.
QStringList WithoutEnvPrefix(QStringList words);

// The command of ExecArguments where it hands the page over as data, else
// empty: a page code inside quotes (where the entry wanted the page spliced
// into a text) refuses the entry, and so does a script given with "-c"
// (sh -c, an interpreter's -c) that the page would become or be part of;
// such a script gets the page only as a positional argument after it.
QStringList EntryCommand(const QString& exec, const QString& page);

}  // namespace pictavo
