#pragma once
// The slideshow: Start runs the whole show inside its click handler, showing
// each entry of the file list for the view time and processing events while
// it waits, so that Stop, Pause, Go Back, Skip and the view timer act on it
// through the main window's fields.

#include "core/display/viewer_controls.h"

namespace pictavo {

class FileDisplay;

class Slideshow {
public:
    Slideshow(ViewerControls& controls, FileDisplay& display);

    void start();
    void stopCommand();
    void pause();
    void goBack();
    void skip();
    void timerUp();
    void timerDown();

    // The number in the `seconds` label (0 when it holds none).
    qint16 secondsShown() const;

private:
    enum class Outcome { Wait, NoWait, EndShow };
    Outcome showFile();
    // Asks with OK and Cancel: Cancel ends the show, OK goes on without a wait.
    Outcome ask(const QString& message);
    // Empties the boxes, then asks.
    Outcome failure(const QString& message);
    void wait();
    void endOnCancel();
    void setSeconds(int value);

    ViewerControls& c_;
    FileDisplay& display_;
};

}  // namespace pictavo
