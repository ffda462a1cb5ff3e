#pragma once
#include <QString>
#include <memory>

#include "startup/early_picture_load.h"
#include "startup/main_window_link.h"

namespace pictavo {

class Form1;
class Form1Window;
class Form3Window;
class FrmSplash;
class FrmSplashWindow;
class FirstPaintExit;

// The program's start: the start-up screen with its window, and the main
// window with its windows, made the first time the start-up reaches for it.
class StartUp {
public:
    // `early` is the decode main() started before Qt's start-up; it is kept
    // when it is the one the command line needs.
    StartUp(const QString& programFolder, const QString& commandLine, EarlyPictureLoad early = {});
    ~StartUp();

    // Runs the start-up screen's load; the event loop takes over after it.
    void run();

private:
    MainWindowControls mainWindow();

    QString programFolder_;
    // The decode of the picture named on the command line, until the main
    // window's display takes it over.
    EarlyPictureLoad earlyLoad_;
    std::unique_ptr<Form1> form1_;
    std::unique_ptr<Form1Window> form1Window_;
    std::unique_ptr<Form3Window> form3Window_;
    std::unique_ptr<FrmSplash> splash_;
    std::unique_ptr<FrmSplashWindow> splashWindow_;
    std::unique_ptr<FirstPaintExit> firstPaintExit_;
};

}  // namespace pictavo
