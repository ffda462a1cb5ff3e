// Creation of the panel's controls with their design captions, places and
// sizes in twips (relative to the panel, or to the frame that holds them),
// and their initial states.

#include <QColor>
#include <QFont>

#include "core/forms/make_control.h"
#include "panel/print_panel.h"

namespace pictavo {

// Every control is given Frame1, or Frame3 or Frame4 inside it, as its parent; Frame3 and Frame4
// place their option buttons relative to themselves. Later steps read the controls made earlier,
// for example the accessible names copy the labels' captions, so the order matters within this
// method.
void PrintPanel::createControls() {
    Frame1 = makeControl<Frame>(this, "Frame1", "Print Options", {0, 120, 6375, 5175});
    // The panel starts hidden; more() shows it and hide() hides it again.
    Frame1->setVisible(false);
    QObject* p = Frame1;

    Frame3 = makeControl<Frame>(p, "Frame3", "Orientation", {120, 360, 1815, 1335});
    Option3[0] =
        makeControl<OptionButton>(Frame3, "Option3(0)", "Landscape", {240, 240, 1455, 255});
    Option3[1] = makeControl<OptionButton>(Frame3, "Option3(1)", "Portrait", {240, 600, 1335, 255});
    Frame4 = makeControl<Frame>(p, "Frame4", "Print size", {2040, 360, 1695, 1335});
    Option4 = makeControl<OptionButton>(Frame4, "Option4", "4 x 6", {240, 240, 1215, 255});
    Option5 = makeControl<OptionButton>(Frame4, "Option5", "8.5 x  11.5", {240, 600, 1335, 255});
    Option6 = makeControl<OptionButton>(Frame4, "Option6", "Actual size", {240, 960, 1335, 255});
    Label5 = makeControl<Label>(p, "Label5",
                                "Some printer drivers may not respond to software settings. If "
                                "your printer has its own setting for determining how to print, "
                                "place a check mark in the above box 'Printer Controlled'",
                                {3840, 240, 2295, 1575});
    // The warning is drawn in dark red so that it stands out from the other captions.
    Label5->setForeColor(QColor(192, 0, 0));
    Label5->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // A little smaller than the window's captions, so that the whole text fits
    // above the check box.
    QFont smaller;
    smaller.setPointSizeF(7.5);
    Label5->setFont(smaller);
    Check1 = makeControl<CheckBox>(p, "Check1", "Printer Controlled", {3960, 1680, 2175, 255});
    Command3[0] = makeButton(p, "Command3(0)", "Print", {2880, 1800, 855, 375});
    Label3 = makeControl<Label>(p, "Label3", "", {240, 2280, 5895, 255});
    Label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    // This line separates the print half, which ends with Label3 near 2280, from the transfer
    // half, which starts at 2880.
    Line1[0] = new LineShape(p, "Line1(0)", 105, 2640, 6245, 2640);
    Label6[0] = makeControl<Label>(p, "Label6(0)", "Move pictures from:", {120, 2880, 1695, 375});
    Text2[0] = makeControl<TextBox>(p, "Text2(0)", "", {1800, 2880, 3495, 285});
    // A screen reader gets the box's name from the caption of the label beside it, so the two
    // always read the same.
    Text2[0]->setAccessibleName(Label6[0]->caption());  // read out by the label beside it
    // The browse buttons have no caption, so their accessible names are all a screen reader has to
    // call them.
    Command5[0] = makeButton(p, "Command5(0)", "", {5400, 2760, 615, 495});
    Command5[0]->setAccessibleName("Browse for the source folder");
    Label6[1] = makeControl<Label>(p, "Label6(1)", "Move pictures to:", {120, 3480, 1695, 375});
    Text2[1] = makeControl<TextBox>(p, "Text2(1)", "", {1800, 3480, 3495, 285});
    Text2[1]->setAccessibleName(Label6[1]->caption());
    Command5[1] = makeButton(p, "Command5(1)", "", {5400, 3360, 615, 495});
    Command5[1]->setAccessibleName("Browse for the destination folder");
    // The buttons are made in left-to-right layout order, not index order; each index must match
    // the command5 enum (MakeFolder 3, MoveNow 2) that PictureTransfer uses. Both start disabled,
    // and the transfer's path checks decide when they turn on.
    Command5[3] = makeButton(p, "Command5(3)", "Make Folder", {120, 3960, 1935, 435});
    Command5[3]->setEnabled(false);
    Command5[2] = makeButton(p, "Command5(2)", "Move Pictures Now", {2160, 3960, 2175, 435});
    Command5[2]->setEnabled(false);
    Command5[5] = makeButton(p, "Command5(5)", "Find Card Reader", {4440, 3960, 1815, 435});
    Line1[1] = new LineShape(p, "Line1(1)", 120, 4560, 6260, 4560);
    // Format starts disabled until formatButtonUpdate finds a removable drive in Drive2.
    Command5[4] = makeButton(p, "Command5(4)", "Format Removeable Drive", {120, 4680, 2295, 435});
    Command5[4]->setEnabled(false);
    Command4 = makeButton(p, "Command4", "Select new Editing program", {2760, 4680, 2295, 435});
    Command3[1] = makeButton(p, "Command3(1)", "Hide", {5280, 4680, 855, 435});
    // Drive2 and File2 are never shown: the transfer scans Drive2 for drives and takes the move's
    // file pattern from File2.
    Drive2 = makeControl<DriveListBox>(p, "Drive2", "", {4560, 360, 1575, 315});
    Drive2->setVisible(false);
    Drive2->reload();  // the drives present when the program starts
    File2 = makeControl<FileListBox>(p, "File2", "", {5400, 1320, 495, 675});
    File2->setVisible(false);

    // Each button is given a pointer to one of these member lists, which live as long as the
    // panel.
    orientationGroup_ = {Option3[0], Option3[1]};
    for (OptionButton* o : orientationGroup_) o->setGroup(&orientationGroup_);
    printSizeGroup_ = {Option4, Option5, Option6};
    for (OptionButton* o : printSizeGroup_) o->setGroup(&printSizeGroup_);
    // Landscape and 4 x 6 are the starting choices, so each group has a selected button before the
    // first opening.
    Option3[0]->setValue(true);
    Option4->setValue(true);
}

}  // namespace pictavo
