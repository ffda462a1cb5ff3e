/*
 * Drives the picture-box resize arrows and routes the other command buttons. wire connects each
 * Command1 button's click, press and release, and each Timer1 tick, to handlers that receive the
 * control's index; it also connects Delete's click to deleteFile. A press enables the resize timer
 * Timer1[0] and records in MResize which way to resize. A release disables the timer and clears
 * MResize. While the timer runs, each tick moves Image1's width or height by 40 twips in the
 * recorded direction, within fixed limits. Clicks on indexes 2, 3 and 6 run Rename, Full Screen
 * and Edit.
 */
#include "mainwindow/file_commands.h"

#include "mainwindow/form1.h"

namespace pictavo {

namespace {
// Picture-box limits in twips and the step of one timer tick.
constexpr int kMinSide = 100;
constexpr int kMaxWidth = 6350;
constexpr int kMaxHeight = 5175;
constexpr int kStep = 40;

// These values equal those of ResizeMode in file_commands.h; MResize holds one of them from a
// press until the next release.
enum Resize : qint16 { None = 0, Narrower = 1, Wider = 2, Taller = 3, Shorter = 4 };
}  // namespace

FileCommands::FileCommands(Form1& form) : f_(form) {}

void FileCommands::wire() {
    for (int i = 0; i < static_cast<int>(f_.Command1.size()); ++i) {
        CommandButton* button = f_.Command1[i];
        connect(button, &CommandButton::clicked, this, [this, i] { click(i); });
        connect(button, &CommandButton::pressed, this, [this, i] { mouseDown(i); });
        connect(button, &CommandButton::released, this, [this, i] { mouseUp(i); });
    }
    for (int i = 0; i < static_cast<int>(f_.Timer1.size()); ++i)
        connect(f_.Timer1[i], &Timer::ticked, this, [this, i] { timerTick(i); });
    connect(f_.Delete, &CommandButton::clicked, this, &FileCommands::deleteFile);
}

void FileCommands::mouseDown(int index) {
    // Every press starts the resize timer, but only the four arrow indexes set a direction, so a
    // press on another button leaves MResize as it was (None after any release).
    f_.Timer1[0]->setEnabled(true);
    switch (index) {
        case 0:
            f_.fields.MResize = Narrower;
            break;
        case 1:
            f_.fields.MResize = Wider;
            break;
        case 4:
            f_.fields.MResize = Taller;
            break;
        case 5:
            f_.fields.MResize = Shorter;
            break;
        default:
            break;
    }
}

void FileCommands::mouseUp(int) {
    f_.Timer1[0]->setEnabled(false);
    f_.fields.MResize = None;
}

// The limit is tested before the step, so a tick may carry the size past its
// limit by less than one step; the next tick puts it back on the limit.
void FileCommands::timerTick(int index) {
    // Only the resize timer moves the box; the Idle timer shares this handler and is ignored here.
    if (index != 0) return;
    ImageBox* box = f_.Image1;
    switch (f_.fields.MResize) {
        case Narrower:
            box->setWidth(box->width() <= kMinSide ? kMinSide : box->width() - kStep);
            break;
        case Wider:
            // Example: at width 6340 a Wider tick gives 6380, and the next tick sees 6380 >= 6350
            // and sets 6350.
            box->setWidth(box->width() >= kMaxWidth ? kMaxWidth : box->width() + kStep);
            break;
        case Taller:
            box->setHeight(box->height() >= kMaxHeight ? kMaxHeight : box->height() + kStep);
            break;
        case Shorter:
            box->setHeight(box->height() <= kMinSide ? kMinSide : box->height() - kStep);
            break;
        default:
            break;
    }
}

void FileCommands::click(int index) {
    switch (index) {
        case 2:
            rename();
            break;
        case 3:
            fullScreen();
            break;
        case 6:
            edit();
            break;
        default:
            break;
    }
}

}  // namespace pictavo
