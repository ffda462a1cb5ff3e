#pragma once
// What the start-up reaches of the main window: the browsing controls that
// opening a file from the command line sets, the window's width, and showing
// it. The window is made the first time the start-up reaches for it.

#include <QString>
#include <functional>

#include "core/forms/controls.h"
#include "core/forms/list_controls.h"

namespace pictavo {

class Form1;

struct MainWindowControls {
    DriveListBox* Drive1 = nullptr;
    DirListBox* Dir1 = nullptr;
    FileListBox* File1 = nullptr;
    ComboBox* Combo1 = nullptr;
    ComboBox* Combo2 = nullptr;
    OptionButton* Option1 = nullptr;  // "Text Files"
    OptionButton* Option2 = nullptr;  // "Picture Files"
    int width = 0;                    // outer width in twips
    std::function<void()> show;
};

MainWindowControls ControlsOf(Form1& form);

// Gives the main window's controls, making the window (hidden, its load run)
// on the first call.
using MainWindowAccess = std::function<MainWindowControls()>;

// What the start-up adds to a new main window before its load: the shortcut
// step as the load's first step, and the Help button.
void PrepareMainWindow(Form1& form, const QString& programFolder);

}  // namespace pictavo
