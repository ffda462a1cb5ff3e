/*
 * Expands a folder marker at the start of an expandable registry string and looks up where
 * standard folders lie. ExpandStartMarker sets aside one leading quote and compares the text with
 * four markers, ignoring letter case. It replaces the first marker that matches with WinDir or
 * with what GetFolderLocation returns. GetFolderLocation reads the location through GetRegValue,
 * so each expansion also overwrites RegValue. When no location is found, GetFolderLocation shows a
 * message and calls EndProgram instead of returning an error.
 */
#include "system/registry_expand.h"

#include "system/globals.h"
#include "system/message.h"
#include "system/program_end.h"
#include "system/registry_helpers.h"

namespace pictavo {

namespace {

const QString kCurrentVersionKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion");
const QString kShellFoldersKey =
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\explorer\\shell folders");

}  // namespace

QString ExpandStartMarker(const QString& value) {
    // Empty and one-character values come back unchanged, so a lone quote is never taken off.
    if (value.size() <= 1) return value;
    const bool quoted = value.startsWith(QLatin1Char('"'));
    // Only the leading quote is taken off; a closing quote stays at the end of the text and is
    // carried along unchanged.
    QString text = quoted ? value.mid(1) : value;

    auto startsWith = [&text](QLatin1String marker) {
        return text.startsWith(marker, Qt::CaseInsensitive);
    };
    const QLatin1String systemRoot("%systemroot%");
    const QLatin1String programFiles("%programfiles%");
    const QLatin1String commonFiles("%commonprogramfiles%");
    const QLatin1String userAppData("%userappdata%");

    // The markers are tried in this order and only the first match is replaced. For example,
    // "%ProgramFiles%\App" with ProgramfilesDir "C:\Prog" gives "C:\Prog\App". %userappdata% is
    // expanded only in a quoted value.
    if (startsWith(systemRoot))
        text = WinDir + text.mid(systemRoot.size());
    else if (startsWith(programFiles))
        text = GetFolderLocation(QStringLiteral("programfiles")) + text.mid(programFiles.size());
    else if (startsWith(commonFiles))
        text = GetFolderLocation(QStringLiteral("commonfiles")) + text.mid(commonFiles.size());
    else if (quoted && startsWith(userAppData))
        text = GetFolderLocation(QStringLiteral("appdata")) + text.mid(userAppData.size());

    // Puts back the quote taken off above.
    return quoted ? QLatin1Char('"') + text : text;
}

QString GetFolderLocation(const QString& name) {
    // Lower-cased so that the name matches in any letter case; the lower-cased form is also the
    // value name read from the shell-folders key.
    const QString folder = name.toLower();
    QString location;
    if (folder == QLatin1String("programfiles")) {
        location = GetRegValue(kCurrentVersionKey, QStringLiteral("ProgramfilesDir"),
                               reg::kLocalMachine, QString());
    } else if (folder == QLatin1String("commonfiles") ||
               folder == QLatin1String("commonfilesdir")) {
        location = GetRegValue(kCurrentVersionKey, QStringLiteral("CommonfilesDir"),
                               reg::kLocalMachine, QString());
    } else {
        // The per-user shell folder is tried first, then the machine-wide value named "Common "
        // plus the folder name.
        location = GetRegValue(kShellFoldersKey, folder, reg::kCurrentUser, QString());
        if (location.isEmpty())
            location = GetRegValue(kShellFoldersKey, QStringLiteral("Common ") + folder,
                                   reg::kLocalMachine, QString());
    }
    // An empty location, whether missing or stored empty, stops the program.
    if (location.isEmpty()) {
        MsgBox(QStringLiteral("The Registry is missing information about the location of your ") +
               folder + QStringLiteral("   This program will now shut down."));
        EndProgram();
    }
    return location;
}

}  // namespace pictavo
