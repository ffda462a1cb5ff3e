// Full Screen: hands the shown picture to the full-screen view.

#include "core/settings/settings.h"
#include "mainwindow/file_commands.h"
#include "mainwindow/form3.h"
#include "system/message.h"

namespace pictavo {

void FileCommands::fullScreen() {
    if (!c_.Image1->hasPicture()) return;
    if (ReadSetting(setting::ShowHelp).isEmpty()) {
        WriteSetting(setting::ShowHelp, QStringLiteral("1"));
        MsgBox(
            QStringLiteral("To learn what features are available when viewing Full Screen "
                           "press the H button for Help."));
    }
    c_.fullScreen->redisplay();
}

}  // namespace pictavo
