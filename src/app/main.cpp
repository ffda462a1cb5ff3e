// Pictavo: a viewer for the pictures and text files of one folder.

#include <QApplication>
#include <QFontDatabase>

#include "core/forms/ui/control_widgets.h"
#include "core/pictures/qt_decoder_gate.h"
#include "startup/command_line.h"
#include "startup/early_picture_load.h"
#include "startup/ui/start_up.h"
#include "system/event_loop_timing.h"
#include "system/native_name.h"
#include "system/ports.h"
#include "system/process_program_starter.h"
#include "system/registry_system.h"
#include "system/system_drive_table.h"
#include "system/ui/default_printer.h"
#include "system/ui/message_box_prompts.h"
#include "system/user_settings_store.h"

using namespace pictavo;

int main(int argc, char** argv) {
    // A picture named by the file manager starts decoding before Qt's own
    // start-up; the start-up keeps the decode when it is the one it needs.
    const QStringList arguments = heldArguments(argc, argv).mid(1);
    // Until the application is built, only our own JPEG decoders may run.
    closeQtDecoderGate();
    EarlyPictureLoad early = StartEarlyPictureLoad(CommandLineText(arguments), {}, false);

    QApplication app(argc, argv);
    openQtDecoderGate();
    QApplication::setApplicationName(QStringLiteral("Pictavo"));
    QFontDatabase::addApplicationFont(QApplication::applicationDirPath() + "/WingDing.ttf");
    QApplication::setFont(windowFont());

    auto settings = makeUserSettingsStore();
    MessageBoxPrompts prompts;
    EventLoopTiming timing;
    ProcessProgramStarter starter;
    DefaultPrinter printer;
    auto drives = makeSystemDriveTable();
    auto registry = makeSystemRegistry();
    installPorts({.settings = settings.get(),
                  .prompts = &prompts,
                  .timing = &timing,
                  .starter = &starter,
                  .drives = drives.get(),
                  .registry = registry.get(),
                  .printer = &printer});

    // Read again: the application took its own options (-style ...) out of argv.
    StartUp startUp(QApplication::applicationDirPath(),
                    CommandLineText(heldArguments(argc, argv).mid(1)), std::move(early));
    startUp.run();
    return app.exec();
}
