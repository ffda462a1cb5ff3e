// Edit: opens the shown picture in the paint program the user chose once.

#include "core/settings/settings.h"
#include "mainwindow/file_commands.h"
#include "system/file_existence.h"
#include "system/globals.h"
#include "system/message.h"
#include "system/ports.h"
#include "system/program_starter.h"

namespace pictavo {

namespace {
// Asks for the paint program; false when the user gave none.
bool choosePaintProgram() {
    const QString question =
        QStringLiteral(
            "You will need to show Pictavo which paint program you wish to use for "
            "editing your graphic files.") +
        CR + CR +
        QStringLiteral(
            "If you wish to change the program in the future you have selected click "
            "on the Print button and select a new paint program from Pictavo.");
    if (MsgBox(question, Buttons::OkCancel) == Answer::Cancel) return false;

    FileOpenRequest dialog;
    dialog.title = AppTitle;
    dialog.filter = QStringLiteral("exe | *.exe");  // where programs are known by their ending
    dialog.hideReadOnly = true;
    dialog.programsOnly = true;
    const std::optional<QString> program = ports().prompts->openFile(dialog);
    if (!program || program->isEmpty()) return false;
    WriteSetting(setting::Paint, *program);
    return true;
}
}  // namespace

void FileCommands::edit() {
    if (ReadSetting(setting::Paint).isEmpty() && !choosePaintProgram()) return;
    if (c_.Option1->value()) return;  // the text viewer
    if (c_.File1->listIndex() < 0) return;

    const QString program = ReadSetting(setting::Paint);
    if (!FileExists(program)) {
        MsgBox(
            QStringLiteral("Unable to locate your paint program. Click on the Print button to "
                           "select a new paint program."));
        return;
    }
    // The picture is one argument, whatever its name holds; an empty caption
    // starts the program without a file.
    const QString picture = c_.selected->caption();
    ports().starter->start(program, picture.isEmpty() ? QStringList() : QStringList{picture});
}

void FileCommands::selectNewEditingProgram() {
    WriteSetting(setting::Paint, QString());
    edit();
}

}  // namespace pictavo
