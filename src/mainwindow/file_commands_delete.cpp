// Delete: moves the shown file to the trash and shows the entry that takes
// its place in the list.

#include "core/display/file_display.h"
#include "mainwindow/file_commands.h"
#include "mainwindow/form1.h"
#include "mainwindow/form3.h"
#include "mainwindow/shown_file_path.h"
#include "mainwindow/trash_or_delete.h"
#include "system/file_existence.h"
#include "system/globals.h"
#include "system/message.h"
#include "system/paths.h"
#include "system/ports.h"
#include "system/timing.h"

namespace pictavo {

void FileCommands::deleteFile() {
    const QString shown = f_.selected->caption();
    const QString path = shownFilePath(shown);
    if (!FileExists(path)) {
        MsgBox(QStringLiteral("No file has been selected to be deleted!"));
        return;
    }
    if (MsgBox(QStringLiteral("Are you sure you want to delete ") + CR + shown + QLatin1Char('?'),
               Buttons::YesNo) != Answer::Yes)
        return;

    const int index = f_.File1->listIndex();
    if (!moveToTrashOrDelete(path)) {
        MsgBox(shown + QStringLiteral(" could not be deleted"), Buttons::Ok, MessageIcon::None,
               AppTitle);
        return;
    }
    if (ports().timing) ports().timing->processPendingEvents();
    f_.File1->refresh();
    if (f_.fields.D > 0) --f_.fields.D;

    if (f_.File1->listCount() == 0) {
        f_.Image1->clearPicture();
        f_.Image2->clearPicture();
        if (f_.form3().visible()) f_.form3().Image1->clearPicture();
        return;
    }
    // Selecting runs the file display, which shows the entry unless a show runs.
    f_.File1->setListIndex(index);
    showPictureAfterDelete();
}

// An entry past the end of the list or one that is no picture leaves the
// boxes as they are.
void FileCommands::showPictureAfterDelete() {
    const QString name = f_.File1->fileName();
    if (name.isEmpty()) return;
    const PictureResult loaded = f_.display().loadForShow(joinPath(f_.File1->path(), name));
    if (!loaded.ok()) return;
    const BoxPicture picture = FileDisplay::toBox(loaded.picture);
    f_.Image1->setPicture(picture);
    f_.Image2->setPicture(picture);
    if (f_.form3().visible()) f_.form3().Image1->setPicture(picture);
}

}  // namespace pictavo
