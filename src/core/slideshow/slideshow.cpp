#include "core/slideshow/slideshow.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "core/browsing/unsupported_endings.h"
#include "core/display/file_display.h"
#include "system/paths.h"
#include "core/display/text_reading.h"
#include "core/pictures/picture_loader.h"
#include "system/globals.h"
#include "system/message.h"
#include "system/ports.h"
#include "system/timing.h"
#include "system/wait_seconds.h"

namespace pictavo {

namespace {
const QString kNotSupportedDot = QStringLiteral("This file type is not supported.");

// The platform's own words for why a file cannot be read.
QString openFailureText(const QString& path) {
    QFile file(path);
    if (QFileInfo(path).isDir()) return QStringLiteral("Is a directory");
    if (file.open(QIODevice::ReadOnly)) return QStringLiteral("Unknown error");
    return file.errorString();
}
}  // namespace

Slideshow::Slideshow(ViewerControls& controls, FileDisplay& display)
    : c_(controls), display_(display) {}

qint16 Slideshow::secondsShown() const {
    bool ok = false;
    double value = c_.seconds->caption().trimmed().toDouble(&ok);
    if (!ok) return 0;
    return static_cast<qint16>(std::clamp(roundHalfEven(value), -32768.0, 32767.0));
}

void Slideshow::start() {
    MainWindowFields& f = *c_.fields;
    FileListBox* list = c_.File1;
    f.PauseMe = kFalse;
    f.StopME = kFalse;
    c_.Start->setEnabled(false);

    if (c_.fullScreenVisible && c_.fullScreenVisible()) {
        f.D = static_cast<qint16>(list->listIndex());
    } else if (f.StartHereAgain) {
        f.D = static_cast<qint16>(list->listIndex());
        f.StartHereAgain = kFalse;
    } else if (list->listIndex() > 0) {
        if (MsgBox("Start from " + list->fileName() + "?", Buttons::YesNo) == Answer::Yes)
            f.D = static_cast<qint16>(list->listIndex());
    }

    const int limit = list->listCount() - 1;
    qint16 counter = 0;
    while (counter <= limit) {
        if (f.PauseMe) {
            c_.setMousePointer(MousePointer::Default);
            c_.Start->setEnabled(true);
            c_.Back->setEnabled(false);
            c_.Pause->setEnabled(false);
            c_.Rename->setEnabled(true);
            return;
        }
        if (f.StopME) {
            c_.setMousePointer(MousePointer::Default);
            c_.selected->setCaption(QStringLiteral("Finished"));
            f.D = 0;
            c_.Label2->setCaption(QString());
            c_.Label1->setCaption(QString());
            c_.Rename->setEnabled(true);
            f.StopME = kFalse;
            return;
        }
        c_.Stop1->setEnabled(true);
        c_.Pause->setEnabled(true);
        const int last = list->listCount() - 1;
        if (f.D < 0)
            f.D = 0;
        else if (f.D > last)
            f.D = static_cast<qint16>(last);
        else if (f.D > counter)
            counter = f.D;
        if (f.D >= 1) c_.Back->setEnabled(true);

        list->setListIndex(f.D);
        const Outcome outcome = showFile();
        if (outcome == Outcome::EndShow) {
            endOnCancel();
            return;
        }
        if (outcome == Outcome::Wait) wait();

        if (f.GoBack) {
            f.GoBack = kFalse;
        } else {
            ++f.D;
        }
        ++counter;
    }
    f.D = 0;
    c_.Stop1->setEnabled(false);
    c_.setMousePointer(MousePointer::Default);
    c_.Start->setEnabled(true);
    c_.Pause->setEnabled(false);
    c_.Back->setEnabled(false);
    c_.Rename->setEnabled(true);
    c_.selected->setCaption(QStringLiteral("Finished"));
}

Slideshow::Outcome Slideshow::showFile() {
    const bool readable = display_.announceSelectedFile();
    if (!c_.Start->enabled()) c_.Rename->setEnabled(false);
    c_.setMousePointer(MousePointer::Hourglass);
    if (!readable) return failure(openFailureText(CurrentFile));
    if (c_.Option2->value()) return showPicture();
    if (c_.Option1->value()) return showText();
    return Outcome::Wait;
}

Slideshow::Outcome Slideshow::showPicture() {
    if (isRefusedEnding(CurrentFile)) {
        c_.setMousePointer(MousePointer::Default);
        const Answer a =
            MsgBox(QStringLiteral("This file type is not supported"), Buttons::OkCancel);
        return a == Answer::Cancel ? Outcome::EndShow : Outcome::NoWait;
    }
    if (isIconEnding(CurrentFile)) {
        c_.Image2->setStretch(false);
        c_.Image1->clearPicture();
        PictureResult icon = loadPicture(CurrentFile);
        if (!icon.ok()) {
            if (icon.failure == PictureFailure::NotAPicture) return failure(kNotSupportedDot);
            if (icon.failure == PictureFailure::OutOfMemory)
                return failure("Not enough memory to open this file, exit Pictavo and try again!");
            return failure(icon.errorText);
        }
        c_.Image2->setPicture(FileDisplay::toBox(icon.picture));
        return Outcome::Wait;
    }
    c_.Image2->setStretch(true);
    PictureResult loaded = display_.loadForShow(CurrentFile);
    if (loaded.failure == PictureFailure::OutOfMemory)
        return failure("Not enough memory to open this file, exit Pictavo and try again!");
    if (loaded.failure == PictureFailure::Other) return failure(loaded.errorText);
    if (loaded.ok()) {
        c_.Image2->setPicture(FileDisplay::toBox(loaded.picture));
    } else {
        // A damaged picture: both boxes empty, and its wait is kept.
        c_.setMousePointer(MousePointer::Default);
        c_.Image1->clearPicture();
        c_.Image2->clearPicture();
        if (MsgBox(kNotSupportedDot, Buttons::OkCancel) == Answer::Cancel) return Outcome::EndShow;
    }
    display_.FitPicture();
    if (c_.fullScreenVisible && c_.fullScreenVisible() && c_.fullScreenCommand)
        c_.fullScreenCommand();
    return Outcome::Wait;
}

Slideshow::Outcome Slideshow::showText() {
    c_.Text1->setText(QString());
    TextReading reading = readTextFile(CurrentFile);
    if (!reading.ok) return failure(reading.errorText);
    c_.Label1->setCaption(reading.label);
    c_.Text1->setText(reading.text);
    return Outcome::Wait;
}

Slideshow::Outcome Slideshow::failure(const QString& message) {
    c_.setMousePointer(MousePointer::Default);
    c_.Image1->clearPicture();
    c_.Image2->clearPicture();
    return MsgBox(message, Buttons::OkCancel) == Answer::Cancel ? Outcome::EndShow
                                                                : Outcome::NoWait;
}

void Slideshow::prefetchNext() {
    if (!c_.Option2->value()) return;
    const int next = c_.fields->D + 1;
    if (next < 0 || next >= c_.File1->listCount()) return;
    const QString path = joinPath(c_.File1->path(), c_.File1->items().at(next));
    if (isRefusedEnding(path) || isIconEnding(path)) return;
    display_.prefetcher().prefetch(path, display_.showDecodeSize());
}

void Slideshow::wait() {
    c_.setMousePointer(MousePointer::Default);
    Timing& timing = *ports().timing;
    const double start = waitStart(timing);
    ViewSeconds = secondsShown();
    prefetchNext();
    timing.waitUntil([&] {
        ViewSeconds = secondsShown();
        return start + ViewSeconds;
    });
}

void Slideshow::endOnCancel() {
    stopCommand();
    c_.Rename->setEnabled(true);
}

void Slideshow::stopCommand() {
    MainWindowFields& f = *c_.fields;
    c_.selected->setCaption(QString());
    c_.Label1->setCaption(QString());
    c_.Label2->setCaption(QString());
    c_.Text1->setText(QString());
    c_.Image2->clearPicture();
    c_.Image1->clearPicture();
    c_.Start->setCaption(QStringLiteral("Start"));
    f.PauseMe = kFalse;
    f.D = 0;
    c_.Image2->setRect({6480, 4320, 1335, 975});
    c_.Stop1->setEnabled(false);
    c_.Start->setEnabled(true);
    c_.Pause->setEnabled(false);
    f.StopME = kTrue;
    f.StartHereAgain = kFalse;
}

void Slideshow::pause() {
    c_.Start->setCaption(QStringLiteral("Continue"));
    c_.fields->PauseMe = kTrue;
    c_.fields->StartHereAgain = kTrue;
    c_.Pause->setEnabled(false);
}

void Slideshow::goBack() {
    MainWindowFields& f = *c_.fields;
    f.GoBack = kTrue;
    if (f.D == 0) {
        c_.Back->setEnabled(false);
    } else if (f.D >= 1) {
        --f.D;
        if (f.D == 0) c_.Back->setEnabled(false);
    }
}

void Slideshow::skip() {
    if (!c_.Start->enabled()) ++c_.fields->D;
}

// The view time is 16-bit: it stops at its bounds instead of overflowing.
void Slideshow::setSeconds(int value) {
    ViewSeconds = static_cast<qint16>(std::clamp(value, -32768, 32767));
    c_.seconds->setCaption(QString::number(ViewSeconds));
}

void Slideshow::timerUp() { setSeconds(secondsShown() + 1); }
void Slideshow::timerDown() { setSeconds(secondsShown() - 1); }

}  // namespace pictavo
