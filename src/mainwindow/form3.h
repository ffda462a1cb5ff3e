#pragma once
// The full-screen view `Form3`: the main window's picture alone on black,
// steered by single keys.

#include <QObject>
#include <functional>

#include "core/forms/controls.h"
#include "core/forms/list_controls.h"

namespace pictavo {

class PictureZoom;
class Slideshow;

// The main window's controls and commands that the full-screen view uses.
// The main window owns them all.
struct FullScreenControls {
    FileListBox* File1 = nullptr;
    ImageBox* Image1 = nullptr;  // the main window's picture
    ImageBox* Image2 = nullptr;  // its small copy
    Label* Label1 = nullptr;     // the picture's size, or how much of a text is shown
    Label* Label2 = nullptr;     // the shown file's size
    Label* seconds = nullptr;    // the view timer
    CommandButton* Start = nullptr;
    Slideshow* slideshow = nullptr;
    std::function<void(bool)> setMainWindowVisible;
    std::function<void()> stop;        // the Stop command
    std::function<void()> deleteFile;  // the Delete command
};

class Form3 : public QObject {
    Q_OBJECT
public:
    explicit Form3(FullScreenControls main);

    bool visible() const { return visible_; }
    void setVisible(bool visible);
    // The window's size in twips; every display makes it the screen's size.
    TwipsRect rect() const { return rect_; }
    void setRect(TwipsRect rect);

    ImageBox* Image1;
    // Zoom and pan over Image1; every new picture and every hiding of the
    // view shows it fitted again.
    PictureZoom* Image1Zoom;

    // The key press event, with the key's character code.
    void keyPress(int characterCode);
    // Covers the screen with the main window's picture at its natural size,
    // scaled down to fit and centred, and hides the main window.
    void redisplay();

    // The eleven lines of the help message, joined by carriage returns.
    static QString helpText();

signals:
    void visibilityChanged();
    void geometryChanged();

private:
    void showInformation();
    void nextFile();
    void backToMainWindow();
    void deleteShownFile();
    void previousFileOrGoBack();
    void setViewTimer(int seconds);

    FullScreenControls main_;
    bool visible_ = false;
    TwipsRect rect_{60, 60, 2445, 1725};
};

}  // namespace pictavo
