#include "startup/ui/start_up.h"

#include "core/display/file_display.h"
#include "mainwindow/form1.h"
#include "mainwindow/ui/form1_window.h"
#include "mainwindow/ui/form3_window.h"
#include "startup/drop_open.h"
#include "startup/frm_splash.h"
#include "startup/ui/file_drop_target.h"
#include "startup/ui/first_paint_exit.h"
#include "startup/ui/frm_splash_window.h"
#include "system/program_end.h"

namespace pictavo {

StartUp::StartUp(const QString& programFolder, const QString& commandLine, EarlyPictureLoad early)
    : programFolder_(programFolder) {
    // The picture decodes on a worker while the windows are built.
    earlyLoad_ = StartEarlyPictureLoad(commandLine, std::move(early));
    splash_ =
        std::make_unique<FrmSplash>(programFolder, commandLine, [this] { return mainWindow(); });
    // The screen's window is built when the screen first shows: a file opened
    // from the command line leads on to the main window without it.
    QObject::connect(splash_.get(), &FrmSplash::visibilityChanged, [this] {
        if (splashWindow_) return;
        splashWindow_ = std::make_unique<FrmSplashWindow>(*splash_);
        new FileDropTarget(splashWindow_.get(),
                           [this](const QString& path) { splash_->openDropped(path); });
    });
    if (FirstPaintExit::requested())
        firstPaintExit_ = std::make_unique<FirstPaintExit>(
            [this] { return form1_ && form1_->Image1->hasPicture(); });
}

StartUp::~StartUp() = default;

void StartUp::run() { splash_->load(); }

MainWindowControls StartUp::mainWindow() {
    if (!form1_) {
        form1_ = std::make_unique<Form1>();
        if (earlyLoad_.decode) form1_->display().adoptPrefetch(std::move(earlyLoad_.decode));
        PrepareMainWindow(*form1_, programFolder_);
        form1Window_ = std::make_unique<Form1Window>(*form1_);
        new FileDropTarget(form1Window_.get(), [this](const QString& path) {
            OpenDroppedPath(path, [this] { return mainWindow(); });
        });
        form3Window_ = std::make_unique<Form3Window>(form1_->form3());
        // Every setting is on disk when the exit sequence ends: the program
        // ends at once, even from inside a slideshow's wait.
        QObject::connect(form1_.get(), &Form1::programEnds, [] { EndProgram(); });
        form1_->load();
    }
    return ControlsOf(*form1_);
}

}  // namespace pictavo
