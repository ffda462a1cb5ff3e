#include "mainwindow/file_commands.h"

namespace pictavo {

namespace {
// Picture-box limits in twips and the step of one timer tick.
constexpr int kMinSide = 100;
constexpr int kMaxWidth = 6350;
constexpr int kMaxHeight = 5175;
constexpr int kStep = 40;
}  // namespace

FileCommands::FileCommands(const FileCommandControls& controls) : c_(controls) {}

void FileCommands::wire() {
    for (int i = 0; i < command1::kCount; ++i) {
        CommandButton* button = c_.Command1[i];
        connect(button, &CommandButton::clicked, this, [this, i] { click(i); });
        connect(button, &CommandButton::pressed, this, [this, i] { mouseDown(i); });
        connect(button, &CommandButton::released, this, [this, i] { mouseUp(i); });
    }
    for (int i = 0; i < timer1::kCount; ++i)
        connect(c_.Timer1[i], &Timer::ticked, this, [this, i] { timerTick(i); });
    connect(c_.Delete, &CommandButton::clicked, this, &FileCommands::deleteFile);
    connect(c_.Command4, &CommandButton::clicked, this, &FileCommands::selectNewEditingProgram);
}

void FileCommands::mouseDown(int index) {
    c_.Timer1[timer1::Resize]->setEnabled(true);
    switch (index) {
        case command1::Narrower:
            c_.fields->MResize = kResizeNarrower;
            break;
        case command1::Wider:
            c_.fields->MResize = kResizeWider;
            break;
        case command1::Taller:
            c_.fields->MResize = kResizeTaller;
            break;
        case command1::Shorter:
            c_.fields->MResize = kResizeShorter;
            break;
        default:
            break;
    }
}

void FileCommands::mouseUp(int) {
    c_.Timer1[timer1::Resize]->setEnabled(false);
    c_.fields->MResize = kNoResize;
}

// The limit is tested before the step, so a tick may carry the size past its
// limit by less than one step; the next tick puts it back on the limit.
void FileCommands::timerTick(int index) {
    if (index != timer1::Resize) return;
    ImageBox* box = c_.Image1;
    switch (c_.fields->MResize) {
        case kResizeNarrower:
            box->setWidth(box->width() <= kMinSide ? kMinSide : box->width() - kStep);
            break;
        case kResizeWider:
            box->setWidth(box->width() >= kMaxWidth ? kMaxWidth : box->width() + kStep);
            break;
        case kResizeTaller:
            box->setHeight(box->height() >= kMaxHeight ? kMaxHeight : box->height() + kStep);
            break;
        case kResizeShorter:
            box->setHeight(box->height() <= kMinSide ? kMinSide : box->height() - kStep);
            break;
        default:
            break;
    }
}

void FileCommands::click(int index) {
    switch (index) {
        case command1::Rename:
            rename();
            break;
        case command1::FullScreen:
            fullScreen();
            break;
        case command1::Edit:
            edit();
            break;
        default:
            break;
    }
}

}  // namespace pictavo
