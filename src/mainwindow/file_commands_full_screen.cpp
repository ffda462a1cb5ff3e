// Full Screen: hands the shown picture to the full-screen view.

#include "core/settings/settings.h"
#include "mainwindow/file_commands.h"
#include "mainwindow/form1.h"
#include "mainwindow/form3.h"
#include "system/message.h"

namespace pictavo {

void FileCommands::fullScreen() {
    if (!f_.Image1->hasPicture()) return;
    const QString app = QStringLiteral("Pictavo");
    const QString content = QStringLiteral("Content");
    if (ReadSetting(app, content, "ShowHelp").isEmpty()) {
        WriteSetting(app, content, "ShowHelp", QStringLiteral("1"));
        MsgBox(
            QStringLiteral("To learn what features are available when viewing Full Screen "
                           "press the H button for Help."));
    }
    f_.form3().redisplay();
}

}  // namespace pictavo
