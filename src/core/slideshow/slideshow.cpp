/*
 * Runs the slideshow inside Start's handler. start loops over the file list using the shared index
 * f.D, shows each file through FileDisplay, then waits the view time. Stop, Pause, Go Back and
 * Skip are separate handlers that only change the shared flags and index. The loop reads these at
 * the top of each pass and after each wait. Each showFile outcome decides whether the loop waits,
 * moves on at once, or ends the show.
 */
#include "core/slideshow/slideshow.h"

#include <algorithm>

#include "core/display/file_display.h"
#include "system/globals.h"
#include "system/message.h"
#include "system/paths.h"
#include "system/ports.h"
#include "system/timing.h"
#include "system/wait_seconds.h"

namespace pictavo {

namespace {
// The refused-file case and the failed-picture case use these two texts, which differ only by the
// final period.
const QString kNotSupported = QStringLiteral("This file type is not supported");
const QString kNotSupportedDot = QStringLiteral("This file type is not supported.");
const QString kNotEnoughMemory =
    QStringLiteral("Not enough memory to open this file, exit Pictavo and try again!");
}  // namespace

Slideshow::Slideshow(ViewerControls& controls, FileDisplay& display)
    : c_(controls), display_(display) {}

// Text that does not parse gives 0. Otherwise the value is rounded by roundHalfEven and clamped to
// the qint16 range, so "1e9" gives 32767.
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

    // The show starts at the list's selection in full screen or after a pause. Otherwise the user
    // is asked when the selection is past the first file. Failing both, f.D keeps its value, which
    // Stop and the end of a show reset to 0.
    if (c_.fullScreenVisible && c_.fullScreenVisible()) {
        f.D = static_cast<qint16>(list->listIndex());
    } else if (f.StartHereAgain) {
        f.D = static_cast<qint16>(list->listIndex());
        f.StartHereAgain = kFalse;
    } else if (list->listIndex() > 0) {
        if (MsgBox("Start from " + list->fileName() + "?", Buttons::YesNo) == Answer::Yes)
            f.D = static_cast<qint16>(list->listIndex());
    }

    // The list's length is read once: a pattern change during the show does
    // not lengthen it.
    const int limit = list->listCount() - 1;
    // An empty list gives a limit of -1, so the loop is skipped and the show goes straight to
    // Finished.
    for (bool lastFileShown = limit < 0; !lastFileShown;) {
        // Pause leaves f.D and StartHereAgain set, so the next Start resumes at the list's
        // selection.
        if (f.PauseMe) {
            c_.setMousePointer(MousePointer::Default);
            c_.Start->setEnabled(true);
            c_.Back->setEnabled(false);
            c_.Pause->setEnabled(false);
            c_.Rename->setEnabled(true);
            return;
        }
        // stopCommand raised StopME during the wait. The loop clears the flag here, so the next
        // show is not stopped by it.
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
        // The count is re-read and f.D clamped on every pass, because Skip or Go Back may have
        // pushed it out of range, or the list may have shrunk.
        const int last = list->listCount() - 1;
        if (f.D < 0)
            f.D = 0;
        else if (f.D > last)
            f.D = static_cast<qint16>(last);
        if (f.D >= 1) c_.Back->setEnabled(true);
        // The show ends after the last file, not after a number of steps, so a
        // Go Back costs no file at the end of the list.
        const bool atLastFile = f.D >= std::min(limit, last);

        list->setListIndex(f.D);
        const Outcome outcome = showFile();
        if (outcome == Outcome::EndShow) {
            endOnCancel();
            return;
        }
        if (outcome == Outcome::Wait) wait();

        // goBack has already moved f.D back, so only the increment is skipped.
        if (f.GoBack) {
            f.GoBack = kFalse;
        } else {
            ++f.D;
            lastFileShown = atLastFile;
        }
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
    display_.announceSelectedFile();
    if (!c_.Start->enabled()) c_.Rename->setEnabled(false);
    c_.setMousePointer(MousePointer::Hourglass);
    const FileToShow shown = display_.whatToShow(CurrentFile);
    if (shown.as == ShownAs::Refused) {
        // The pictures shown before stay, and the file gets no wait.
        c_.setMousePointer(MousePointer::Default);
        // A refused file leaves the boxes as they are. OK moves on to the next file at once.
        return ask(kNotSupported);
    }
    switch (shown.failure) {
        case PictureFailure::None:
            break;
        case PictureFailure::NotAPicture: {
            const Outcome outcome = failure(kNotSupportedDot);
            // A damaged picture keeps its wait, with both boxes empty; an icon does not.
            if (outcome == Outcome::NoWait && shown.as == ShownAs::Picture) return Outcome::Wait;
            return outcome;
        }
        case PictureFailure::OutOfMemory:
            return failure(kNotEnoughMemory);
        case PictureFailure::Other:
            return failure(shown.errorText);
        case PictureFailure::ReaderNotInstalled:
            return failure(displayFailureMessage(shown.failure, shown.errorText));
    }
    display_.putIntoBoxes(shown);
    // The full-screen command runs only for pictures, and only while full screen is shown.
    if (shown.as == ShownAs::Picture && c_.fullScreenVisible && c_.fullScreenVisible() &&
        c_.fullScreenCommand)
        c_.fullScreenCommand();
    return Outcome::Wait;
}

Slideshow::Outcome Slideshow::ask(const QString& message) {
    return MsgBox(message, Buttons::OkCancel) == Answer::Cancel ? Outcome::EndShow
                                                                : Outcome::NoWait;
}

Slideshow::Outcome Slideshow::failure(const QString& message) {
    c_.setMousePointer(MousePointer::Default);
    display_.clearBoxes();
    return ask(message);
}

void Slideshow::wait() {
    c_.setMousePointer(MousePointer::Default);
    Timing& timing = *ports().timing;
    // The deadline is recomputed from the label on each check, so changing the view time during
    // the wait lengthens or shortens it.
    const double start = waitStart(timing);
    ViewSeconds = secondsShown();
    display_.readAheadAfter(c_.fields->D);
    timing.waitUntil([&] {
        ViewSeconds = secondsShown();
        return start + ViewSeconds;
    });
}

void Slideshow::endOnCancel() {
    // start returns right after this call, leaving StopME raised. start clears the flag at its
    // beginning, so it does not stop the next show.
    stopCommand();
    c_.Rename->setEnabled(true);
}

// Called during a show, this sets StopME for the loop to see after the current wait. It clears
// StartHereAgain, so the next Start does not resume at the selection.
void Slideshow::stopCommand() {
    MainWindowFields& f = *c_.fields;
    display_.clearShownFile();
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

// The loop notices PauseMe on its next pass, after the current wait ends.
void Slideshow::pause() {
    c_.Start->setCaption(QStringLiteral("Continue"));
    c_.fields->PauseMe = kTrue;
    c_.fields->StartHereAgain = kTrue;
    c_.Pause->setEnabled(false);
}

// GoBack is set even at index 0, so the loop shows the first file again instead of advancing.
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

// This acts only while a show runs. The loop still adds one after the wait, so a Skip during a
// wait moves the next file shown one further along, and out-of-range results are clamped on the
// next pass.
void Slideshow::skip() {
    if (!c_.Start->enabled()) ++c_.fields->D;
}

// The view time is 16-bit: it stops at its bounds instead of overflowing.
void Slideshow::setSeconds(int value) {
    ViewSeconds = static_cast<qint16>(std::clamp(value, -32768, 32767));
    c_.seconds->setCaption(QString::number(ViewSeconds));
}

// Both buttons start from the label's number, not ViewSeconds, so a value typed into the label is
// what they change.
void Slideshow::timerUp() { setSeconds(secondsShown() + 1); }
void Slideshow::timerDown() { setSeconds(secondsShown() - 1); }

}  // namespace pictavo
