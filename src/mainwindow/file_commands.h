#pragma once
// The commands on the shown file: picture-box resizing with the arrow
// buttons, Edit and the choice of the paint program, Rename, Delete and
// Full Screen.

#include <QObject>
#include <array>
#include <memory>

#include "core/display/viewer_controls.h"
#include "mainwindow/control_indexes.h"
#include "system/file_io.h"

namespace pictavo {

class FileDisplay;
class Form3;

// The values of MainWindowFields::MResize: how the held arrow resizes the
// picture box.
enum ResizeMode : qint16 {
    kNoResize = 0,
    kResizeNarrower = 1,
    kResizeWider = 2,
    kResizeTaller = 3,
    kResizeShorter = 4,
};

// The main window's controls and parts that the file commands use. The main
// window owns them all.
struct FileCommandControls {
    std::array<CommandButton*, command1::kCount> Command1{};
    std::array<Timer*, timer1::kCount> Timer1{};
    CommandButton* Delete = nullptr;
    CommandButton* Command4 = nullptr;  // "Select new Editing program"
    FileListBox* File1 = nullptr;
    ImageBox* Image1 = nullptr;
    ImageBox* Image2 = nullptr;
    Label* selected = nullptr;        // the shown file's path, as shownPath spells it
    OptionButton* Option1 = nullptr;  // the text viewer
    MainWindowFields* fields = nullptr;
    FileDisplay* display = nullptr;
    Form3* fullScreen = nullptr;
};

class FileCommands : public QObject {
    Q_OBJECT
public:
    explicit FileCommands(const FileCommandControls& controls);
    // Connects the handlers to the controls.
    void wire();

    void mouseDown(int index);  // Command1(index)
    void mouseUp(int index);
    void timerTick(int index);  // Timer1(index)
    void click(int index);      // Command1(index)
    void edit();
    void selectNewEditingProgram();  // Command4
    void rename();
    void deleteFile();
    void fullScreen();
    // Lets a test rename through a fault-injecting port.
    void useFileIo(std::unique_ptr<FileIo> files) { files_ = std::move(files); }

private:
    // Puts the picture of the selected entry into the boxes after a delete.
    void showPictureAfterDelete();

    FileCommandControls c_;
    // The port Rename works through.
    std::unique_ptr<FileIo> files_ = makeSystemFileIo();
    // A copy across volumes lets events run: a second Rename waits its turn.
    bool renaming_ = false;
};

}  // namespace pictavo
