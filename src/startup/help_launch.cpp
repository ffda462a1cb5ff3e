#include "startup/help_launch.h"

#include <QDir>

#include "mainwindow/form1.h"
#include "system/browser_command.h"
#include "system/file_existence.h"
#include "system/globals.h"
#include "system/message.h"
#include "system/ports.h"
#include "system/program_starter.h"

namespace pictavo {

namespace {

QString helpPagePath(const QString& programFolder) {
    return programFolder + QLatin1Char('/') + kHelpPage;
}

// The page or address is an argument of its own, never part of a command
// line: a folder with spaces arrives whole. A browser that cannot be started
// (none found, an entry that can no longer start it) is not reported.
void startBrowser(const QString& page) {
    const BrowserStart browser = BrowserCommand(BrowserPath, page);
    if (ProgramStarter* starter = ports().starter)
        starter->start(browser.program, browser.arguments);
}

}  // namespace

void ShowHelp(const QString& programFolder) {
    const QString page = helpPagePath(programFolder);
    if (!FileExists(page)) {
        MsgBox(QStringLiteral("The file Viewer.htm is missing."));
        return;
    }
    startBrowser(QDir::toNativeSeparators(page));
}

void VisitSite(const QString& programFolder) {
    if (!FileExists(BrowserPath)) {
        MsgBox(QStringLiteral("Unable to locate your browser."));
        return;
    }
    if (!FileExists(helpPagePath(programFolder))) {
        MsgBox(QStringLiteral("Unable to locate the file Viewer.htm."));
        return;
    }
    startBrowser(kVendorSite);
}

void ConnectHelpButton(Form1& form, const QString& programFolder) {
    QObject::connect(form.Help, &CommandButton::clicked, &form,
                     [programFolder] { ShowHelp(programFolder); });
}

}  // namespace pictavo
