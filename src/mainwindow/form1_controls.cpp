// Creation of the main window's controls with their design captions, places
// and sizes in twips, and their initial states.

#include <QFont>

#include "core/display/picture_zoom.h"
#include "mainwindow/form1.h"
#include "panel/print_panel.h"

namespace pictavo {

namespace {

// Builds the font for the arrow buttons. The arrow characters below are looked up in this family,
// not in the window's default font.
QFont symbolFont(double points, bool bold) {
    QFont font(QStringLiteral("Pictavo Arrows"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Code points in the arrow font. The up and down arrows serve both the view-timer buttons and the
// Shorter and Taller buttons.
constexpr QChar kLeftArrow(0xE7), kRightArrow(0xE8), kUpArrow(0xE9), kDownArrow(0xEA);

// Every control constructor takes the parent, the object name and the rectangle in twips, then any
// extra arguments. An ImageBox, for example, takes a bool. The caption is set after construction,
// and list boxes and boxes simply get an empty one.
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

// The caption is a single symbol character, so the accessible name gives assistive tools a word
// instead of the glyph.
CommandButton* symbolButton(QObject* parent, const QString& name, QChar symbol, TwipsRect rect,
                            double points, bool bold, const QString& accessibleName) {
    CommandButton* b = button(parent, name, QString(symbol), rect);
    b->setFont(symbolFont(points, bold));
    b->setAccessibleName(accessibleName);
    return b;
}

}  // namespace

// The order of creation matters. Image1 must exist before its PictureZoom. The controls handed to
// PrintPanel (Command2, Image1, Option2, Combo1 and the three lists) must exist before the panel
// is built. Frame1 can only be read once the panel exists.
void Form1::createControls() {
    setObjectName(QStringLiteral("Form1"));
    // Top-level controls take the window as parent. Only Option1 and Option2 sit inside frame2.
    QObject* f = this;

    // Right-hand column.
    Drive1 = make<DriveListBox>(f, "Drive1", "", {7680, 45, 1815, 315});
    Dir1 = make<DirListBox>(f, "Dir1", "", {7680, 360, 1815, 1215});
    File1 = make<FileListBox>(f, "File1", "", {7680, 1560, 1815, 1845});
    // Combo2 and Combo1 share the same top and overlap in place. Combo2 starts with the text
    // pattern "*.txt" and Combo1 with the picture pattern "*.bmp".
    Combo2 = make<ComboBox>(f, "Combo2", "", {7680, 3480, 1815, 315});
    Combo2->setText(QStringLiteral("*.txt"));
    Combo1 = make<ComboBox>(f, "Combo1", "", {8040, 3480, 1455, 315});
    Combo1->setText(QStringLiteral("*.bmp"));
    Label2 = centredLabel(f, "Label2", "", {8040, 3960, 1335, 255});
    frame2 = make<Frame>(f, "frame2", "File Types", {8040, 4200, 1455, 1140});
    // These rectangles are relative to frame2, their parent, not to the window.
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
    // The view timer's caption starts at "2". The full-screen view's digit keys overwrite it with
    // 1 to 9.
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
    // Go Back starts disabled.
    Back->setEnabled(false);
    Delete = button(f, "Delete", "Delete", {6480, 2160, 1095, 315});
    // The object names keep their numeric suffixes (Command1(0) to Command1(6)), while the array
    // is indexed by the command1 names. The suffixes therefore say nothing about array position or
    // screen order.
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
    // Shorter shows the up arrow and Taller the down arrow.
    Command1[command1::Shorter] =
        symbolButton(f, "Command1(5)", kUpArrow, {3600, 5400, 375, 315}, 8.25, true, "Shorter");
    Command1[command1::Taller] =
        symbolButton(f, "Command1(4)", kDownArrow, {3975, 5400, 375, 315}, 8.25, true, "Taller");
    selected = centredLabel(f, "selected", "", {4440, 5400, 3375, 375});

    // Picture area.
    Image1 = make<ImageBox>(f, "Image1", "", {0, 120, 6375, 5175}, true);
    Image1Zoom = new PictureZoom(Image1);
    // While the window is hidden (the full-screen view is up) nobody looks
    // closer at its picture: the full picture is let go.
    connect(this, &Form1::visibilityChanged, Image1Zoom, [this] {
        if (!visible_) Image1Zoom->fit();
    });
    // Text1 has the same top and height as Image1 but is narrower, so the two overlap in the
    // picture area.
    Text1 = make<TextBox>(f, "Text1", "", {0, 120, 4455, 5175});
    Text1->setMultiLine(true);
    Text1->setScrollBars(ScrollBars::Both);
    // Locked makes the text read-only, and the arrow pointer replaces the text cursor over it.
    Text1->setLocked(true);
    Text1->setMousePointer(MousePointer::Arrow);
    // PanelHost carries pointers to controls created above and to fields, so those must outlive
    // the panel. The window, as parent, owns the panel.
    panel_ = new PrintPanel(
        f, PanelHost{Command2, Image1, &fields, Option2, Combo1, Drive1, Dir1, File1});
    Frame1 = panel_->Frame1;
    // As often as the system timer allows: 64 ticks a second.
    Timer1[timer1::Resize] = new Timer(f, "Timer1(0)", std::chrono::microseconds(15600));
    Timer1[timer1::Idle] = new Timer(f, "Timer1(1)", std::chrono::microseconds(0));

    // The group pointer refers to a member of this window, so it stays valid as long as the
    // buttons do. Checking one button of the group clears the other.
    viewerGroup_ = {Option1, Option2};
    Option1->setGroup(&viewerGroup_);
    Option2->setGroup(&viewerGroup_);
}

}  // namespace pictavo
