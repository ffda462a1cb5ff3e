#pragma once
// The print and transfer panel `Frame1` that "More" opens over the main
// window's picture area: its controls, the print options and printing. The
// upper half prints the shown picture; the lower half moves pictures off a
// card reader. The window in ui/ draws the controls and forwards the user's
// actions; the main window only places the panel.

#include <QList>
#include <QObject>
#include <array>

#include "core/display/viewer_controls.h"
#include "core/forms/controls.h"
#include "core/forms/list_controls.h"
#include "panel/print_zoom.h"

namespace pictavo {
class PictureTransfer;
}

namespace pictavo {

// What the panel uses of the main window.
struct PanelHost {
    CommandButton* Command2 = nullptr;  // "More"
    const ImageBox* Image1 = nullptr;
    const MainWindowFields* fields = nullptr;  // PrintHSize, PrintWSize
    // The lists the picture transfer points at a card or the destination.
    OptionButton* Option2 = nullptr;
    ComboBox* Combo1 = nullptr;
    DriveListBox* Drive1 = nullptr;
    DirListBox* Dir1 = nullptr;
    FileListBox* File1 = nullptr;
};

class PrintPanel : public QObject {
    Q_OBJECT
public:
    PrintPanel(QObject* parent, const PanelHost& host);

    Frame* Frame1;
    // Print options.
    Frame* Frame3;
    std::array<OptionButton*, 2> Option3;  // "Landscape", "Portrait"
    Frame* Frame4;
    OptionButton* Option4;  // "4 x 6"
    OptionButton* Option5;  // "8.5 x  11.5"
    OptionButton* Option6;  // "Actual size"
    Label* Label5;
    CheckBox* Check1;                        // "Printer Controlled"
    std::array<CommandButton*, 2> Command3;  // "Print", "Hide"
    Label* Label3;                           // the picture's size in inches
    // Picture transfer.
    std::array<LineShape*, 2> Line1;
    std::array<Label*, 2> Label6;
    std::array<TextBox*, 2> Text2;           // source box, destination box
    std::array<CommandButton*, 6> Command5;  // browse, browse, Move, Make Folder, Format, Find
    CommandButton* Command4;                 // "Select new Editing program"
    DriveListBox* Drive2;
    FileListBox* File2;
    // The rules of the transfer half.
    PictureTransfer* transfer;

    // Panel opening: the click of "More", and the refresh after another file is shown.
    void more();
    // Hiding: the click of "Hide".
    void hide();
    // Printing: the click of "Print".
    void print();
    void Check1_Click();

private:
    void createControls();
    void setPrintSizeEnabled(bool enabled);
    PageOrientation orientation() const;
    PrintSize printSize() const;
    bool confirmLargePicture() const;

    PanelHost host_;
    QList<OptionButton*> orientationGroup_, printSizeGroup_;
};

}  // namespace pictavo
