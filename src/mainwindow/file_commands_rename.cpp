// Rename: gives File1's selected entry the name the user types.

#include "mainwindow/file_commands.h"
#include "mainwindow/new_file_name.h"
#include "mainwindow/safe_rename.h"
#include "system/file_existence.h"
#include "system/globals.h"
#include "system/message.h"
#include "system/paths.h"
#include "system/ports.h"
#include "system/timing.h"

namespace pictavo {

void FileCommands::rename() {
    // renaming_ is set only around renameSafely, which may let events run during a copy across
    // volumes, so a Rename arriving in that window returns at once.
    if (renaming_) return;
    FileListBox* list = c_.File1;
    if (list->listIndex() < 0) {
        MsgBox(QStringLiteral("No file selected to rename."));
        return;
    }
    const QString oldName = list->fileName();

    InputRequest request;
    request.title = AppTitle;
    request.prompt = QStringLiteral("Entry the new name you want to name the file ") + oldName +
                     CR + CR +
                     QStringLiteral(
                         "Pictavo will automatically add the file extension if you do "
                         "not.");
    // A cancelled prompt gives no value, which becomes an empty answer; both end the command.
    const QString answer = ports().prompts->inputBox(request).value_or(QString());
    if (answer.isEmpty()) return;
    // Case is ignored and the typed text is compared before newFileName may add an extension, so
    // "Photo.JPG" is refused when the file is "photo.jpg".
    if (answer.compare(oldName, Qt::CaseInsensitive) == 0) {
        MsgBox(QStringLiteral("Cannot rename a file to the same name."));
        return;
    }

    const QString newName = newFileName(answer, oldName);
    const QString folder = list->path();
    const QString target = joinPath(folder, newName);
    // replace records whether the target existed before the question, and renameSafely is told to
    // overwrite only then and only after a Yes.
    const bool replace = FileExists(target);
    if (replace && MsgBox(newName + QStringLiteral(" already exists. Overwrite it?"),
                          Buttons::YesNo) != Answer::Yes)
        return;

    renaming_ = true;
    const RenameOutcome outcome =
        renameSafely(*files_, joinPath(folder, oldName), target, replace).outcome;
    renaming_ = false;
    ports().timing->processPendingEvents();
    if (outcome == RenameOutcome::NotMoved) {
        MsgBox("The file " + oldName + " is in use. The file " + newName + " does not exist.");
        list->refresh();
        return;
    }
    // For any outcome other than NotMoved the disk decides: a missing target ends with a plain
    // failure message and no refresh.
    if (!FileExists(target)) {
        MsgBox("Cannot rename " + oldName);
        return;
    }
    // SourceKept means the target was written but the old file could not be removed, so the
    // refresh lists both.
    if (outcome == RenameOutcome::SourceKept) {
        MsgBox("The file " + oldName + " is in use and cannot be deleted. The file " + newName +
               " does exist.");
        list->refresh();
        return;
    }
    list->refresh();
}

}  // namespace pictavo
