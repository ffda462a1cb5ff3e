/*
 * Fills the global BrowserPath: the stored Help setting wins while its file exists; otherwise the
 * .html class's open command is read from the registry and cut to its program by BrowserProgram,
 * and that program is stored back only when its file exists.
 */
#include "startup/browser_search.h"

#include "core/settings/settings.h"
#include "system/file_existence.h"
#include "system/globals.h"
#include "system/message.h"
#include "system/registry.h"
#include "system/registry_helpers.h"

namespace pictavo {

namespace {
const QString kNoBrowser = QStringLiteral("Unable to locate your browser");
}

QString BrowserProgram(const QString& commandLine) {
    if (commandLine.startsWith(QLatin1Char('"'))) {
        const QString rest = commandLine.mid(1);
        const qsizetype closing = rest.indexOf(QLatin1Char('"'));
        // An opening quote that is never closed yields the rest of the text.
        return closing < 0 ? rest : rest.left(closing);
    }
    const qsizetype fullStop = commandLine.indexOf(QLatin1Char('.'));
    // For C:\Prog\app.exe %1 the first full stop is at index 11, so left(15) gives
    // C:\Prog\app.exe.
    return fullStop < 0 ? commandLine : commandLine.left(fullStop + 4);
}

void FindBrowser() {
    BrowserPath =
        ReadSetting(setting::Help);
    if (FileExists(BrowserPath)) return;

    const QString htmlClass = GetRegValue(QStringLiteral(".html"), QString(), reg::kClassesRoot);
    BrowserPath = GetRegValue(htmlClass + QStringLiteral("\\Shell\\open\\Command"), QString(),
                              reg::kClassesRoot);
    if (BrowserPath.isEmpty()) {
        MsgBox(kNoBrowser);
        return;
    }
    BrowserPath = BrowserProgram(BrowserPath);
    if (FileExists(BrowserPath)) {
        WriteSetting(setting::Help, BrowserPath);
        return;
    }
    MsgBox(kNoBrowser);
}

}  // namespace pictavo
