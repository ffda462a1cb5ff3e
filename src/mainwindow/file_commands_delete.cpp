// Delete: moves the shown file to the trash and shows the entry that takes
// its place in the list.

#include "core/display/file_display.h"
#include "mainwindow/file_commands.h"
#include "mainwindow/form3.h"
#include "mainwindow/trash_or_delete.h"
#include "system/file_existence.h"
#include "system/globals.h"
#include "system/message.h"
#include "system/paths.h"
#include "system/ports.h"
#include "system/timing.h"

namespace pictavo {

void FileCommands::deleteFile() {
    // The caption is the path acted on: the question names the file deleted.
    const QString path = c_.selected->caption();
    if (!FileExists(path)) {
        MsgBox(QStringLiteral("No file has been selected to be deleted!"));
        return;
    }
    if (MsgBox(QStringLiteral("Are you sure you want to delete ") + CR + path + QLatin1Char('?'),
               Buttons::YesNo) != Answer::Yes)
        return;

    const int index = c_.File1->listIndex();
    if (!moveToTrashOrDelete(path)) {
        MsgBox(path + QStringLiteral(" could not be deleted"), Buttons::Ok, MessageIcon::None,
               AppTitle);
        return;
    }
    ports().timing->processPendingEvents();
    c_.File1->refresh();
    if (c_.fields->D > 0) --c_.fields->D;

    if (c_.File1->listCount() == 0) {
        c_.Image1->clearPicture();
        c_.Image2->clearPicture();
        if (c_.fullScreen->visible()) c_.fullScreen->Image1->clearPicture();
        return;
    }
    // Selecting runs the file display, which shows the entry unless a show runs.
    c_.File1->setListIndex(index);
    showPictureAfterDelete();
}

// An entry past the end of the list or one that is no picture leaves the
// boxes as they are.
void FileCommands::showPictureAfterDelete() {
    const QString name = c_.File1->fileName();
    if (name.isEmpty()) return;
    const PictureResult loaded = c_.display->loadForShow(joinPath(c_.File1->path(), name));
    if (!loaded.ok()) return;
    const BoxPicture picture = FileDisplay::toBox(loaded.picture);
    c_.Image1->setPicture(picture);
    c_.Image2->setPicture(picture);
    if (c_.fullScreen->visible()) c_.fullScreen->Image1->setPicture(picture);
}

}  // namespace pictavo
