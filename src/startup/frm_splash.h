#pragma once
// The start-up screen `frmSplash`: its controls, the start-up sequence of its
// load, its activation steps, Continue, Exit, Visit Our Site and the key
// Enter. The window class in ui/ only draws these and forwards events.

#include <QObject>

#include "core/forms/controls.h"
#include "startup/main_window_link.h"

namespace pictavo {

class FrmSplash : public QObject {
    Q_OBJECT
public:
    // `commandLine` is the program's arguments as one text; `mainWindow`
    // makes the main window the first time it is reached for.
    FrmSplash(const QString& programFolder, const QString& commandLine,
              MainWindowAccess mainWindow);

    // The window: no caption, black, centred; its place is never used.
    QString caption() const { return QString(); }
    TwipsRect outerSize() const { return {255, 1410, 7860, 4980}; }
    bool visible() const { return visible_; }
    void setVisible(bool visible);

    Frame* Frame1;
    ImageBox* Image1;  // in Frame1, the start-up picture
    Label* lblCompanyProduct;
    Label* lbName;
    Label* lblVersion;
    CommandButton* Command1;  // "Exit"
    CommandButton* Visit;
    CommandButton* Contin;
    Label* Label1;

    // The start-up sequence; the screen shows at its end unless the command
    // line led on to the main window or the program ended.
    void load();
    // Each time the screen becomes the active window.
    void activate();
    // Every key reaches the screen before its controls. True when the key was
    // taken (Enter), so the control does not see it.
    bool keyPress(int characterCode);

    void Contin_Click();
    void Command1_Click();
    // A file or folder dropped on the screen (DroppedLocalPath): opened as the
    // command line would open it; the screen stays up when it has no known type.
    void openDropped(const QString& path);
    void Visit_Click();

    // The version text and the caption it gives.
    static constexpr const char* kVersion = "2102";
    static QString versionCaption(const QString& version);
    // The start-up picture, in the program's folder.
    static constexpr const char* kPictureFile = "splash.jpg";

signals:
    void visibilityChanged();
    void focusRequested(Control* control);

private:
    void createControls();
    void showPicture();

    QString programFolder_;
    QString commandLine_;
    MainWindowAccess mainWindow_;
    bool visible_ = false;
};

}  // namespace pictavo
