// Pictavo: a viewer for the pictures and text files of one folder.

#include <QApplication>
#include <QFontDatabase>

#include "core/forms/ui/control_widgets.h"
#include "mainwindow/form1.h"
#include "mainwindow/form3.h"
#include "mainwindow/ui/form1_window.h"
#include "mainwindow/ui/form3_window.h"
#include "system/event_loop_timing.h"
#include "system/file_existence.h"
#include "system/globals.h"
#include "system/ports.h"
#include "system/process_program_starter.h"
#include "system/program_end.h"
#include "system/registry_system.h"
#include "system/system_drive_table.h"
#include "system/ui/message_box_prompts.h"
#include "system/user_settings_store.h"

using namespace pictavo;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pictavo"));
    QFontDatabase::addApplicationFont(QApplication::applicationDirPath() + "/WingDing.ttf");
    QApplication::setFont(windowFont());

    auto settings = makeUserSettingsStore();
    MessageBoxPrompts prompts;
    EventLoopTiming timing;
    ProcessProgramStarter starter;
    auto drives = makeSystemDriveTable();
    auto registry = makeSystemRegistry();
    installPorts({.settings = settings.get(),
                  .prompts = &prompts,
                  .timing = &timing,
                  .starter = &starter,
                  .drives = drives.get(),
                  .registry = registry.get()});
    GetWindowsDir();

    const QStringList args = app.arguments().mid(1);
    if (!args.isEmpty() && args.first() == QLatin1String("main")) StartedFromSuite = true;

    Form1 form;
    Form1Window window(form);
    Form3Window fullScreen(form.form3());
    // The program ends at once, even from inside a slideshow's wait: every
    // setting is already on disk.
    QObject::connect(&form, &Form1::programEnds, [] { EndProgram(); });
    form.load();
    form.setVisible(true);
    return app.exec();
}
