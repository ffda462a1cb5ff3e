// Creation of the main window's controls with their design captions, places
// and sizes in twips, and their initial states.

#include <QFont>

#include "mainwindow/form1.h"

namespace pictavo {

namespace {

QFont symbolFont(double points, bool bold) {
    QFont font(QStringLiteral("Pictavo Arrows"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

constexpr QChar kLeftArrow(0xE7), kRightArrow(0xE8), kUpArrow(0xE9), kDownArrow(0xEA);

template <typename T, typename... Args>
T* make(QObject* parent, const QString& name, const QString& caption, TwipsRect rect,
        Args&&... args) {
    T* control = new T(parent, name, rect, std::forward<Args>(args)...);
    control->setCaption(caption);
    return control;
}

// A label whose caption is centred on its line.
Label* centredLabel(QObject* parent, const QString& name, const QString& caption, TwipsRect rect) {
    Label* label = make<Label>(parent, name, caption, rect);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

CommandButton* button(QObject* parent, const QString& name, const QString& caption,
                      TwipsRect rect) {
    return make<CommandButton>(parent, name, caption, rect);
}

CommandButton* symbolButton(QObject* parent, const QString& name, QChar symbol, TwipsRect rect,
                            double points, bool bold, const QString& accessibleName) {
    CommandButton* b = button(parent, name, QString(symbol), rect);
    b->setFont(symbolFont(points, bold));
    b->setAccessibleName(accessibleName);
    return b;
}

}  // namespace

void Form1::createControls() {
    setObjectName(QStringLiteral("Form1"));
    QObject* f = this;

    // Right-hand column.
    Drive1 = make<DriveListBox>(f, "Drive1", "", {7680, 45, 1815, 315});
    Dir1 = make<DirListBox>(f, "Dir1", "", {7680, 360, 1815, 1215});
    File1 = make<FileListBox>(f, "File1", "", {7680, 1560, 1815, 1845});
    Combo2 = make<ComboBox>(f, "Combo2", "", {7680, 3480, 1815, 315});
    Combo2->setText(QStringLiteral("*.txt"));
    Combo1 = make<ComboBox>(f, "Combo1", "", {8040, 3480, 1455, 315});
    Combo1->setText(QStringLiteral("*.bmp"));
    Label2 = centredLabel(f, "Label2", "", {8040, 3960, 1335, 255});
    frame2 = make<Frame>(f, "frame2", "File Types", {8040, 4200, 1455, 1140});
    Option1 = make<OptionButton>(frame2, "Option1", "Text Files", {120, 240, 1095, 255});
    Option2 = make<OptionButton>(frame2, "Option2", "Picture Files", {120, 480, 1215, 375});
    ADDIT = button(f, "ADDIT", "Add to file type", {8160, 4980, 1215, 295});
    Command2 = button(f, "Command2", "More", {7920, 5400, 855, 315});
    Exit = button(f, "Exit", "Exit", {8880, 5400, 615, 315});

    // Middle column.
    Label4 = make<Label>(f, "Label4", "View Timer", {6720, 120, 975, 255});
    Timeup = symbolButton(f, "Timeup", kUpArrow, {6480, 360, 375, 315}, 12, false, "Timer up");
    Timedown =
        symbolButton(f, "Timedown", kDownArrow, {6840, 360, 375, 315}, 12, false, "Timer down");
    seconds = make<Label>(f, "seconds", "2", {7200, 360, 375, 315});
    QFont secondsFont;
    secondsFont.setPointSizeF(8.25);
    secondsFont.setBold(true);
    seconds->setFont(secondsFont);
    seconds->setBackColor(Qt::white);
    seconds->setForeColor(Qt::black);
    seconds->setBorderStyle(BorderStyle::FixedSingle);
    seconds->setAlignment(Qt::AlignCenter);
    Start = button(f, "Start", "Start", {6480, 720, 1095, 315});
    Stop1 = button(f, "Stop1", "Stop", {6480, 1080, 1095, 315});
    Pause = button(f, "Pause", "Pause", {6480, 1440, 1095, 315});
    Back = button(f, "Back", "Go Back", {6480, 1800, 1095, 315});
    Back->setEnabled(false);
    Delete = button(f, "Delete", "Delete", {6480, 2160, 1095, 315});
    Command1[command1::Rename] = button(f, "Command1(2)", "Rename", {6480, 2520, 1095, 315});
    Skip = button(f, "Skip", "Skip", {6480, 2880, 1095, 315});
    Command1[command1::FullScreen] =
        button(f, "Command1(3)", "Full Screen", {6480, 3240, 1095, 315});
    Help = button(f, "Help", "Help", {6480, 3600, 1095, 315});
    Command1[command1::Edit] = button(f, "Command1(6)", "Edit", {6480, 3960, 1095, 315});
    Image2 = make<ImageBox>(f, "Image2", "", {6480, 4320, 1335, 975}, true);

    // Bottom row.
    Label1 = centredLabel(f, "Label1", "", {240, 5400, 2535, 375});
    Command1[command1::Narrower] =
        symbolButton(f, "Command1(0)", kLeftArrow, {2880, 5400, 375, 315}, 8.25, true, "Narrower");
    Command1[command1::Wider] =
        symbolButton(f, "Command1(1)", kRightArrow, {3240, 5400, 375, 315}, 8.25, true, "Wider");
    Command1[command1::Shorter] =
        symbolButton(f, "Command1(5)", kUpArrow, {3600, 5400, 375, 315}, 8.25, true, "Shorter");
    Command1[command1::Taller] =
        symbolButton(f, "Command1(4)", kDownArrow, {3975, 5400, 375, 315}, 8.25, true, "Taller");
    selected = centredLabel(f, "selected", "", {4440, 5400, 3375, 375});

    // Picture area.
    Image1 = make<ImageBox>(f, "Image1", "", {0, 120, 6375, 5175}, true);
    Text1 = make<TextBox>(f, "Text1", "", {0, 120, 4455, 5175});
    Text1->setMultiLine(true);
    Text1->setScrollBars(ScrollBars::Both);
    Text1->setLocked(true);
    Text1->setMousePointer(MousePointer::Arrow);
    Frame1 = make<Frame>(f, "Frame1", "Print Options", {0, 120, 6375, 5175});
    Frame1->setVisible(false);
    // As often as the system timer allows: 64 ticks a second.
    Timer1[timer1::Resize] = new Timer(f, "Timer1(0)", std::chrono::microseconds(15600));
    Timer1[timer1::Idle] = new Timer(f, "Timer1(1)", std::chrono::microseconds(0));

    // The print and transfer panel.
    QObject* p = Frame1;
    Frame3 = make<Frame>(p, "Frame3", "Orientation", {120, 360, 1815, 1335});
    Option3[0] = make<OptionButton>(Frame3, "Option3(0)", "Landscape", {240, 240, 1455, 255});
    Option3[1] = make<OptionButton>(Frame3, "Option3(1)", "Portrait", {240, 600, 1335, 255});
    Frame4 = make<Frame>(p, "Frame4", "Print size", {2040, 360, 1695, 1335});
    Option4 = make<OptionButton>(Frame4, "Option4", "4 x 6", {240, 240, 1215, 255});
    Option5 = make<OptionButton>(Frame4, "Option5", "8.5 x  11.5", {240, 600, 1335, 255});
    Option6 = make<OptionButton>(Frame4, "Option6", "Actual size", {240, 960, 1335, 255});
    Label5 = centredLabel(p, "Label5",
                          "Some printer drivers may not respond to software settings. If your "
                          "printer has its own setting for determining how to print, place a check "
                          "mark in the above box 'Printer Controlled'",
                          {3840, 240, 2295, 1575});
    Label5->setForeColor(QColor(192, 0, 0));
    Check1 = make<CheckBox>(p, "Check1", "Printer Controlled", {3960, 1680, 2175, 255});
    Command3[0] = button(p, "Command3(0)", "Print", {2880, 1800, 855, 375});
    Label3 = centredLabel(p, "Label3", "", {240, 2280, 5895, 255});
    Line1[0] = new LineShape(p, "Line1(0)", 105, 2640, 6245, 2640);
    Label6[0] = make<Label>(p, "Label6(0)", "Move pictures from:", {120, 2880, 1695, 375});
    Text2[0] = make<TextBox>(p, "Text2(0)", "", {1800, 2880, 3495, 285});
    Command5[0] = button(p, "Command5(0)", "", {5400, 2760, 615, 495});
    Command5[0]->setAccessibleName("Browse for the source folder");
    Label6[1] = make<Label>(p, "Label6(1)", "Move pictures to:", {120, 3480, 1695, 375});
    Text2[1] = make<TextBox>(p, "Text2(1)", "", {1800, 3480, 3495, 285});
    Command5[1] = button(p, "Command5(1)", "", {5400, 3360, 615, 495});
    Command5[1]->setAccessibleName("Browse for the destination folder");
    Command5[3] = button(p, "Command5(3)", "Make Folder", {120, 3960, 1935, 435});
    Command5[3]->setEnabled(false);
    Command5[2] = button(p, "Command5(2)", "Move Pictures Now", {2160, 3960, 2175, 435});
    Command5[2]->setEnabled(false);
    Command5[5] = button(p, "Command5(5)", "Find Card Reader", {4440, 3960, 1815, 435});
    Line1[1] = new LineShape(p, "Line1(1)", 120, 4560, 6260, 4560);
    Command5[4] = button(p, "Command5(4)", "Format Removeable Drive", {120, 4680, 2295, 435});
    Command5[4]->setEnabled(false);
    Command4 = button(p, "Command4", "Select new Editing program", {2760, 4680, 2295, 435});
    Command3[1] = button(p, "Command3(1)", "Hide", {5280, 4680, 855, 435});
    Drive2 = make<DriveListBox>(p, "Drive2", "", {4560, 360, 1575, 315});
    Drive2->setVisible(false);
    File2 = make<FileListBox>(p, "File2", "", {5400, 1320, 495, 675});
    File2->setVisible(false);
    File2->setPattern(QStringLiteral("*.jpg"));

    viewerGroup_ = {Option1, Option2};
    Option1->setGroup(&viewerGroup_);
    Option2->setGroup(&viewerGroup_);
    orientationGroup_ = {Option3[0], Option3[1]};
    for (OptionButton* o : orientationGroup_) o->setGroup(&orientationGroup_);
    printSizeGroup_ = {Option4, Option5, Option6};
    for (OptionButton* o : printSizeGroup_) o->setGroup(&printSizeGroup_);
    Option3[0]->setValue(true);
    Option4->setValue(true);
}

}  // namespace pictavo
