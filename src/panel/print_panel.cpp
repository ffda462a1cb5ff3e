/*
 * Runs the print half of the panel and hands the transfer half to a PictureTransfer built over the
 * same controls. more() fills the transfer paths from the settings and sets the print options from
 * the shown picture. print() stores the "Printer Controlled" choice, works out the zoom, and
 * passes printPicture the picture it took before the panel hid. more() disables the main window's
 * "More" button and hide() enables it again, so the button is off exactly while the panel is open.
 */
#include "panel/print_panel.h"

#include "core/settings/settings.h"
#include "panel/picture_transfer.h"
#include "panel/print_picture.h"
#include "system/globals.h"
#include "system/ports.h"
#include "system/timing.h"
#include "system/user_prompts.h"
#include "system/wait_seconds.h"

namespace pictavo {

// createControls() must run first: the TransferControls below copies the control pointers it
// creates, and built any earlier it would copy pointers that were never made.
PrintPanel::PrintPanel(QObject* parent, const PanelHost& host) : QObject(parent), host_(host) {
    createControls();
    // Label3 is the transfer's progress label, so during a move its caption replaces the picture
    // size that more() wrote there.
    transfer = new PictureTransfer(
        this, TransferControls{Text2, Command5, Drive2, File2, Label3, host.Option2, host.Combo1,
                               host.Drive1, host.Dir1, host.File1});
    connect(Check1, &CheckBox::clicked, this, &PrintPanel::Check1_Click);
    connect(Command3[0], &CommandButton::clicked, this, &PrintPanel::print);
    connect(Command3[1], &CommandButton::clicked, this, &PrintPanel::hide);
}

void PrintPanel::more() {
    // The boxes are refilled from the settings each time the panel opens, so whatever was typed in
    // them before is replaced by the stored paths.
    Text2[0]->setText(ReadSetting(setting::MoveFrom));
    Text2[1]->setText(ReadSetting(setting::Moveto));

    const ImageBox* image1 = host_.Image1;
    // With no picture only Print is disabled; Label3 and the option buttons keep what an earlier
    // opening set.
    if (image1->hasPicture()) {
        Command3[0]->setEnabled(true);
        const PictureInches inches =
            pictureInches(host_.fields->PrintHSize, host_.fields->PrintWSize);
        Label3->setCaption(" Actual image size in inches : Height " +
                           oneDecimalText(inches.height) + '"' + "  Width " +
                           oneDecimalText(inches.width) + '"');
        // The orientation is guessed from the picture's shape: 640 x 480 picks Landscape (index
        // 0), while 500 x 500 or 480 x 640 picks Portrait.
        Option3[image1->width() > image1->height() ? 0 : 1]->setValue(true);
        // The stored "1" comes from print(), which writes it whenever it prints with Check1
        // ticked.
        if (ReadSetting(setting::PrinterControlled) == QLatin1String("1")) {
            setPrintSizeEnabled(false);
            Check1->setValue(true);  // runs its click when this ticks it
        } else {
            setPrintSizeEnabled(true);
        }
    } else {
        Command3[0]->setEnabled(false);
    }
    Frame1->setVisible(true);
    host_.Command2->setEnabled(false);
    // Opening the panel is when the Format button is brought up to date with the drive list.
    transfer->formatButtonUpdate();
}

void PrintPanel::Check1_Click() {
    WaitSeconds(0);
    setPrintSizeEnabled(!Check1->value());
}

void PrintPanel::hide() {
    host_.Command2->setEnabled(true);
    Frame1->setVisible(false);
}

void PrintPanel::print() {
    // Print stays disabled until more() reopens the panel on a picture, so one click prints at
    // most once.
    Command3[0]->setEnabled(false);
    // The picture whose measures set the zoom is the one printed, whatever
    // runs while the window repaints.
    const BoxPicture picture = host_.Image1->picture();
    const PageOrientation pageOrientation = orientation();
    int zoom = 100;
    // Printer-controlled printing always uses zoom 100 and leaves the sizing to the printer,
    // whatever the size options say.
    if (Check1->value()) {
        WriteSetting(setting::PrinterControlled, QStringLiteral("1"));
    } else {
        WriteSetting(setting::PrinterControlled, QStringLiteral("0"));
        const PictureInches inches =
            pictureInches(host_.fields->PrintHSize, host_.fields->PrintWSize);
        // Only "Actual size" asks: for an 11.5 x 8.0 inch picture, answering No hides the panel
        // without printing.
        if (printSize() == PrintSize::ActualSize && largerThanLetterPage(inches) &&
            !confirmLargePicture()) {
            hide();
            return;
        }
        zoom = printZoom(printSize(), pageOrientation, inches);
    }
    hide();
    ports().timing->processPendingEvents();  // the window repaints without the panel
    printPicture(picture, pageOrientation, zoom);
}

void PrintPanel::setPrintSizeEnabled(bool enabled) {
    // Only the print size group is switched; the orientation options stay usable in both modes.
    for (Control* c : std::initializer_list<Control*>{Frame4, Option4, Option5, Option6})
        c->setEnabled(enabled);
}

PageOrientation PrintPanel::orientation() const {
    return Option3[0]->value() ? PageOrientation::Landscape : PageOrientation::Portrait;
}

PrintSize PrintPanel::printSize() const {
    // If no size option is set, the result is ActualSize; createControls() ticks Option4 so that
    // the panel starts at 4 x 6.
    if (Option4->value()) return PrintSize::FourBySix;
    if (Option5->value()) return PrintSize::LetterPage;
    return PrintSize::ActualSize;
}

bool PrintPanel::confirmLargePicture() const {
    MessageRequest request;
    request.text = QStringLiteral("The image is larger then 8 x 11 inches. Print it anyway?");
    request.title = AppTitle;
    request.buttons = Buttons::YesNo;
    request.defaultButton = 1;  // No
    return ports().prompts->message(request) == Answer::Yes;
}

}  // namespace pictavo
