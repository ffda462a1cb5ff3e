/*
 * Ties a new main window to the start-up: ControlsOf hands out its browsing controls, width and a
 * show action, and PrepareMainWindow must run before the window's load.
 */
#include "startup/main_window_link.h"

#include "mainwindow/form1.h"
#include "startup/help_launch.h"
#include "startup/shortcut_step.h"

namespace pictavo {

MainWindowControls ControlsOf(Form1& form) {
    MainWindowControls c;
    c.Drive1 = form.Drive1;
    c.Dir1 = form.Dir1;
    c.File1 = form.File1;
    c.Combo1 = form.Combo1;
    c.Combo2 = form.Combo2;
    c.Option1 = form.Option1;
    c.Option2 = form.Option2;
    c.width = form.outerSize().width;
    // The form is captured by reference, so it must outlive this show action.
    c.show = [&form] { form.setVisible(true); };
    return c;
}

void PrepareMainWindow(Form1& form, const QString& programFolder) {
    form.shortcutStep = ShortcutStep;
    ConnectHelpButton(form, programFolder);
}

}  // namespace pictavo
