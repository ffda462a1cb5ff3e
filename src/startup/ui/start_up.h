#pragma once
#include <QString>
#include <memory>

#include "startup/main_window_link.h"

namespace pictavo {

class Form1;
class Form1Window;
class Form3Window;
class FrmSplash;
class FrmSplashWindow;
class FirstPaintExit;
class PicturePrefetcher;

// The program's start: the start-up screen with its window, and the main
// window with its windows, made the first time the start-up reaches for it.
class StartUp {
public:
    StartUp(const QString& programFolder, const QString& commandLine);
    ~StartUp();

    // Runs the start-up screen's load; the event loop takes over after it.
    void run();

private:
    MainWindowControls mainWindow();

    QString programFolder_;
    // The decode of the picture named on the command line, until the main
    // window's display takes it over.
    std::unique_ptr<PicturePrefetcher> earlyLoad_;
    std::unique_ptr<Form1> form1_;
    std::unique_ptr<Form1Window> form1Window_;
    std::unique_ptr<Form3Window> form3Window_;
    std::unique_ptr<FrmSplash> splash_;
    std::unique_ptr<FrmSplashWindow> splashWindow_;
    std::unique_ptr<FirstPaintExit> firstPaintExit_;
};

}  // namespace pictavo
