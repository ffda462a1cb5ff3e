// On Windows the fonts and SendTo folders lie in the Windows directory, the
// shortcut in the suite's Start Menu folder, and a new font is entered in the
// local machine's font table, which Windows reads when it starts.

#include "system/globals.h"
#include "system/registry.h"
#include "system/registry_helpers.h"
#include "system/shell_places.h"

namespace pictavo {

QString FontsFolder() { return WinDir + QStringLiteral("\\Fonts"); }

QString SendToFolder() { return WinDir + QStringLiteral("\\sendto"); }

QString SendToEntryName() { return QStringLiteral("Pictavo.lnk"); }

QString StartMenuShortcut(const QString& startMenu) {
    return startMenu + QStringLiteral("\\Oxlin Software\\Pictavo.lnk");
}

bool IsLocalAbsolutePath(const QString& text) {
    return text.size() >= 3 && text.at(1) == QLatin1Char(':') && text.at(2) == QLatin1Char('\\');
}

bool RegisterInstalledFont(const QString& fontFile) {
    Q_UNUSED(fontFile);
    // A failed write is not reported: Windows needs a restart either way.
    SetRegValue(QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Fonts"),
                QStringLiteral("WingDing (True Type)"), QStringLiteral("WingDing.TTF"),
                reg::kLocalMachine, static_cast<qint32>(reg::kSz));
    return false;
}

}  // namespace pictavo
