#pragma once
// The main window `Form1`: its controls, fields and the handlers of the
// browsing lists, the pattern boxes, the viewer switches, load, first paint
// and exit. The window class in ui/ only draws these and forwards events.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>

#include "core/browsing/file_types.h"
#include "core/display/viewer_controls.h"
#include "core/forms/controls.h"
#include "core/forms/list_controls.h"
#include "mainwindow/control_indexes.h"

namespace pictavo {

class FileDisplay;
class Slideshow;
class FileCommands;
class Form2;
class Form3;
struct FileCommandControls;
struct FullScreenControls;
class PictureZoom;
class PrintPanel;

class Form1 : public QObject {
    Q_OBJECT
public:
    Form1();
    ~Form1() override;

    // The window itself.
    QString caption() const { return QStringLiteral("Pictavo"); }
    TwipsRect outerSize() const { return {0, 0, 9540, 5805}; }
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    MousePointer mousePointer() const { return pointer_; }
    void setMousePointer(MousePointer pointer);

    // Right-hand column.
    DriveListBox* Drive1;
    DirListBox* Dir1;
    FileListBox* File1;
    ComboBox* Combo2;
    ComboBox* Combo1;
    Label* Label2;
    Frame* frame2;
    OptionButton* Option1;
    OptionButton* Option2;
    CommandButton* ADDIT;
    CommandButton* Command2;
    CommandButton* Exit;
    // Middle column.
    Label* Label4;
    CommandButton* Timeup;
    CommandButton* Timedown;
    Label* seconds;
    CommandButton* Start;
    CommandButton* Stop1;
    CommandButton* Pause;
    CommandButton* Back;
    CommandButton* Delete;
    CommandButton* Skip;
    CommandButton* Help;
    ImageBox* Image2;
    std::array<CommandButton*, command1::kCount> Command1;  // members named in command1
    // Bottom row.
    Label* Label1;
    Label* selected;
    // Picture area.
    ImageBox* Image1;
    PictureZoom* Image1Zoom;  // zoom and pan over Image1, which itself never changes for it
    TextBox* Text1;
    Frame* Frame1;  // the print and transfer panel's frame, owned by the panel
    std::array<Timer*, timer1::kCount> Timer1;  // members named in timer1

    MainWindowFields fields;

    FileDisplay& display() { return *display_; }
    Slideshow& slideshow() { return *slideshow_; }
    FileCommands& commands() { return *commands_; }
    Form3& form3() { return *form3_; }
    // The add-type dialog while it is open, else null.
    Form2* form2() const;
    PrintPanel& panel() { return *panel_; }

    // Load sequence, first paint, exit sequence.
    void load();
    void paint();
    void unload();

    // Browsing.
    void Drive1_Change();
    void Dir1_Change();
    void viewerSwitch(Viewer viewer);  // Option1 (text) and Option2 (picture) click
    void picturePatternRefresh();
    void textPatternRefresh();
    void Combo2_Click();
    void Stop();  // the Stop command, shared with the slideshow

    // Run first by the load: puts the program into the file manager's send-to menu.
    std::function<void()> shortcutStep;

signals:
    void visibilityChanged();
    void addTypeDialogChanged();  // the add-type dialog opened or closed
    void pointerChanged();
    // The exit sequence has finished: the program ends.
    void programEnds();

private:
    void createControls();
    FullScreenControls fullScreenControls();
    FileCommandControls fileCommandControls();
    void wireEvents();
    void openAddTypeDialog();

    bool visible_ = false;
    MousePointer pointer_ = MousePointer::Default;
    QList<OptionButton*> viewerGroup_;
    QHash<QString, QString> folderOnDrive_;  // each drive's current folder
    std::unique_ptr<FileDisplay> display_;
    std::unique_ptr<Slideshow> slideshow_;
    std::unique_ptr<FileCommands> commands_;
    std::unique_ptr<Form3> form3_;
    QPointer<Form2> form2_;        // a child of this window while it is open
    PrintPanel* panel_ = nullptr;  // a child of the window
    ViewerControls viewer_;
};

}  // namespace pictavo
