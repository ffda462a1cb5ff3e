#pragma once
// The main window's controls and fields that the viewer core (file display,
// slideshow) works on. The main window owns them; the core only uses them.

#include <functional>

#include "core/forms/controls.h"
#include "core/forms/list_controls.h"

namespace pictavo {

// Fields of the main window: 16-bit, flags hold -1 for true and 0 for false.
struct MainWindowFields {
    qint16 StartHereAgain = 0;  // flag: the next Start continues at the selected file unasked
    qint16 Started = 0;         // flag: the first paint has filled the file list
    qint16 MResize = 0;         // how the held arrow resizes the picture box (0: not at all)
    qint16 PauseMe = 0;         // flag: the show pauses before its next file
    qint16 StopME = 0;          // flag: the show ends before its next file
    qint16 D = 0;               // the show's position: the File1 index it shows next or now
    qint16 GoBack = 0;          // flag: the show's next advance keeps D
    qint16 OldHSize = 0;        // Image1's height in pixels, at the picture's natural size
    qint16 OldWSize = 0;        // Image1's width in pixels, at the picture's natural size
    qint16 PrintHSize = 0;      // Image1's height in points, at the picture's natural size
    qint16 PrintWSize = 0;      // Image1's width in points, at the picture's natural size
};
inline constexpr qint16 kTrue = -1;
inline constexpr qint16 kFalse = 0;

struct ViewerControls {
    FileListBox* File1 = nullptr;
    ImageBox* Image1 = nullptr;
    ImageBox* Image2 = nullptr;
    TextBox* Text1 = nullptr;
    Label* selected = nullptr;
    Label* Label1 = nullptr;
    Label* Label2 = nullptr;
    Label* seconds = nullptr;
    CommandButton* Start = nullptr;
    CommandButton* Stop1 = nullptr;
    CommandButton* Pause = nullptr;
    CommandButton* Back = nullptr;
    CommandButton* Rename = nullptr;  // Command1(2)
    OptionButton* Option1 = nullptr;  // text viewer
    OptionButton* Option2 = nullptr;  // picture viewer
    Frame* Frame1 = nullptr;          // print and transfer panel
    MainWindowFields* fields = nullptr;

    std::function<void(MousePointer)> setMousePointer;
    // The print panel's "More" command, run after a display while the panel is up.
    std::function<void()> morePanel;
    // The full-screen window: whether it is up, its picture, and the Full Screen command.
    std::function<bool()> fullScreenVisible;
    std::function<void()> clearFullScreenPicture;
    std::function<void()> fullScreenCommand;
};

}  // namespace pictavo
