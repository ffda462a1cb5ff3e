/*
 * Builds the folder picker's controls at fixed twips positions and ties the drive list to the
 * folder list. OK and Cancel close it. open(), ok() and cancel() change only the visible and
 * stay-on-top flags, and each change emits a signal that the picker's window follows. OK stores
 * the chosen folder both in the settings and in the destination box.
 */
#include "panel/folder_picker.h"

#include <QDir>

#include "core/forms/make_control.h"
#include "core/settings/settings.h"
#include "system/path_status.h"

namespace pictavo {

Form4::Form4(TextBox* destination, const DirListBox* current, QObject* parent)
    : QObject(parent), destination_(destination), current_(current) {
    Drive1 = makeControl<DriveListBox>(this, "Drive1", "", {240, 120, 2775, 315});
    Dir1 = makeControl<DirListBox>(this, "Dir1", "", {240, 480, 2775, 2565});
    Command1[0] = makeControl<CommandButton>(this, "Command1(0)", "OK", {3240, 480, 855, 375});
    Command1[1] = makeControl<CommandButton>(this, "Command1(1)", "Cancel", {3240, 1680, 855, 375});
    // A drive without a readable medium leaves the folder list where it was.
    connect(Drive1, &DriveListBox::change, this, [this] { Dir1->setPath(Drive1->drive()); });
    connect(Command1[0], &CommandButton::clicked, this, &Form4::ok);
    connect(Command1[1], &CommandButton::clicked, this, &Form4::cancel);
}

void Form4::open(const QString& folder) {
    Drive1->reload();
    // A folder that is not a folder path, including an empty one, falls back to the main window's
    // folder.
    const QString start = isFolderPath(folder) ? folder : current_->path();
    // An empty start leaves both lists where they were.
    if (!start.isEmpty()) {
        Drive1->setDrive(start);
        Dir1->setPath(start);
    }
    setVisible(true);
    setStayOnTop(true);
}

void Form4::ok() {
    QString folder = Dir1->path();
    // Exactly one trailing separator is ensured, so "/media/card" becomes "/media/card/" and a
    // path that already ends in one is kept as it is.
    if (!folder.endsWith(QDir::separator())) folder += QDir::separator();
    WriteSetting(setting::Moveto, folder);
    destination_->setText(folder);
    // cancel() is reused to drop the stay-on-top flag and hide the picker.
    cancel();
}

void Form4::cancel() {
    // Stay-on-top is dropped before the picker is hidden, the reverse of the order open() uses.
    setStayOnTop(false);
    setVisible(false);
}

void Form4::setStayOnTop(bool onTop) {
    stayOnTop_ = onTop;
    emit stayOnTopChanged();
}

void Form4::setVisible(bool visible) {
    visible_ = visible;
    emit visibilityChanged();
}

}  // namespace pictavo
