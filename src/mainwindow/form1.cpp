/*
 * Builds the main window and ties its parts together. The constructor creates the controls, fills
 * viewer_ with them, and then builds the file display, the slideshow, the full-screen form and the
 * file commands in that order, because each later part is given the earlier ones. load fills the
 * controls from the stored settings and picks the start folder, and unload writes the settings
 * back. Drive, folder and pattern changes re-list File1, and folderOnDrive_ keeps the last folder
 * shown on each drive so that a drive change returns to it.
 */
#include "mainwindow/form1.h"

#include <QDir>

#include "core/browsing/add_type_dialog.h"
#include "core/browsing/file_types.h"
#include "core/display/file_display.h"
#include "core/settings/settings.h"
#include "core/slideshow/slideshow.h"
#include "mainwindow/file_commands.h"
#include "mainwindow/form3.h"
#include "panel/picture_transfer.h"
#include "panel/print_panel.h"
#include "system/globals.h"
#include "system/message.h"
#include "system/path_status.h"
#include "system/ports.h"
#include "system/program_starter.h"
#include "system/user_folders.h"

namespace pictavo {

namespace {
// The folder the lists show when no folder was stored: the user's Pictures
// folder where there is one, else the home folder.
QString firstStartFolder() {
    const QString pictures = PicturesFolder();
    return isFolderPath(pictures) ? pictures : HomeFolder();
}

// A stored size in twips; empty optional when the text is not a number.
std::optional<int> storedTwips(const QString& text) {
    bool ok = false;
    double value = text.trimmed().toDouble(&ok);
    // Text that is not a number, is negative or is above 32767 is refused; otherwise the value is
    // rounded half up, so "4455.6" gives 4456.
    if (!ok || value < 0 || value > 32767) return std::nullopt;
    return static_cast<int>(value + 0.5);
}
}  // namespace

Form1::Form1() {
    createControls();
    viewer_.File1 = File1;
    viewer_.Image1 = Image1;
    viewer_.Image2 = Image2;
    viewer_.Text1 = Text1;
    viewer_.selected = selected;
    viewer_.Label1 = Label1;
    viewer_.Label2 = Label2;
    viewer_.seconds = seconds;
    viewer_.Start = Start;
    viewer_.Stop1 = Stop1;
    viewer_.Pause = Pause;
    viewer_.Back = Back;
    viewer_.Rename = Command1[command1::Rename];
    viewer_.Option1 = Option1;
    viewer_.Option2 = Option2;
    viewer_.Frame1 = Frame1;
    viewer_.fields = &fields;
    viewer_.setMousePointer = [this](MousePointer p) { setMousePointer(p); };
    // display_ must exist before slideshow_, which takes it by reference, and form3_ before
    // commands_, whose controls hold a pointer to it.
    display_ = std::make_unique<FileDisplay>(viewer_);
    slideshow_ = std::make_unique<Slideshow>(viewer_, *display_);
    form3_ = std::make_unique<Form3>(fullScreenControls());
    commands_ = std::make_unique<FileCommands>(fileCommandControls());
    // These callbacks reach form3_, commands_ and panel_ only when called, so they are set once
    // those parts exist.
    viewer_.fullScreenVisible = [this] { return form3_->visible(); };
    viewer_.clearFullScreenPicture = [this] { form3_->Image1->clearPicture(); };
    viewer_.fullScreenCommand = [this] { commands_->fullScreen(); };
    viewer_.morePanel = [this] { panel_->more(); };
    wireEvents();
}

// The add-type dialog, a child of this object, goes with it.
Form1::~Form1() = default;

Form2* Form1::form2() const { return form2_.data(); }

FullScreenControls Form1::fullScreenControls() {
    FullScreenControls c;
    c.File1 = File1;
    c.Image1 = Image1;
    c.Image2 = Image2;
    c.Label1 = Label1;
    c.Label2 = Label2;
    c.seconds = seconds;
    c.Start = Start;
    c.slideshow = slideshow_.get();
    c.setMainWindowVisible = [this](bool visible) { setVisible(visible); };
    c.stop = [this] { Stop(); };
    c.deleteFile = [this] { commands_->deleteFile(); };
    return c;
}

FileCommandControls Form1::fileCommandControls() {
    FileCommandControls c;
    c.Command1 = Command1;
    c.Timer1 = Timer1;
    c.Delete = Delete;
    c.Command4 = panel_->Command4;
    c.File1 = File1;
    c.Image1 = Image1;
    c.Image2 = Image2;
    c.selected = selected;
    c.Option1 = Option1;
    c.fields = &fields;
    c.display = display_.get();
    c.fullScreen = form3_.get();
    return c;
}

void Form1::setVisible(bool visible) {
    // Signals fire only on a real change, so a repeated call with the same value emits nothing.
    if (visible_ == visible) return;
    visible_ = visible;
    emit visibilityChanged();
}

void Form1::setMousePointer(MousePointer pointer) {
    if (pointer_ == pointer) return;
    pointer_ = pointer;
    emit pointerChanged();
}

void Form1::wireEvents() {
    connect(Drive1, &DriveListBox::change, this, &Form1::Drive1_Change);
    connect(Dir1, &DirListBox::change, this, &Form1::Dir1_Change);
    connect(File1, &FileListBox::clicked, this, [this] { display_->click(); });
    // Enter on the file list opens the full-screen view, as the Full Screen button does.
    connect(File1, &FileListBox::keyPressed, this, [this](int code) {
        if (code == kEnterCode) commands_->fullScreen();
    });
    connect(Combo1, &ComboBox::change, this, &Form1::picturePatternRefresh);
    connect(Combo1, &ComboBox::clicked, this, &Form1::picturePatternRefresh);
    connect(Combo2, &ComboBox::change, this, &Form1::textPatternRefresh);
    connect(Combo2, &ComboBox::clicked, this, &Form1::Combo2_Click);
    connect(Option1, &OptionButton::clicked, this, [this] { viewerSwitch(Viewer::Text); });
    connect(Option2, &OptionButton::clicked, this, [this] { viewerSwitch(Viewer::Picture); });
    connect(Exit, &CommandButton::clicked, this, &Form1::unload);
    connect(ADDIT, &CommandButton::clicked, this, &Form1::openAddTypeDialog);
    connect(Command2, &CommandButton::clicked, panel_, &PrintPanel::more);

    Slideshow* show = slideshow_.get();
    connect(Start, &CommandButton::clicked, this, [show] { show->start(); });
    connect(Stop1, &CommandButton::clicked, this, [this] { Stop(); });
    connect(Pause, &CommandButton::clicked, this, [show] { show->pause(); });
    connect(Back, &CommandButton::clicked, this, [show] { show->goBack(); });
    connect(Skip, &CommandButton::clicked, this, [show] { show->skip(); });
    connect(Timeup, &CommandButton::clicked, this, [show] { show->timerUp(); });
    connect(Timedown, &CommandButton::clicked, this, [show] { show->timerDown(); });

    commands_->wire();
}

void Form1::Stop() { slideshow_->stopCommand(); }

void Form1::load() {
    AppTitle = QStringLiteral("Pictavo");
    if (shortcutStep) shortcutStep();
    Text1->setVisible(false);
    Image1->setVisible(true);
    Image2->setVisible(true);

    QString height = ReadSetting(setting::ImageHeight);
    // An empty setting gives the default 5175 twips; a stored value that is not a usable number
    // leaves the height unchanged.
    if (auto twips = height.isEmpty() ? std::optional<int>(5175) : storedTwips(height))
        Image1->setHeight(*twips);
    QString width = ReadSetting(setting::ImageWidth);
    // The same rule holds for the width, whose default is 4455 twips.
    if (auto twips = width.isEmpty() ? std::optional<int>(4455) : storedTwips(width))
        Image1->setWidth(*twips);

    QString storedSeconds = ReadSetting(setting::Seconds);
    if (storedSeconds.isEmpty()) {
        seconds->setCaption(QStringLiteral("2"));
    } else {
        seconds->setCaption(storedSeconds);
        bool isNumber = false;
        double value = storedSeconds.trimmed().toDouble(&isNumber);
        // A stored value is shown as it was written unless it is not a number or is above 60: "45"
        // stays, while "75" and "abc" both become 60.
        if (!isNumber || value > 60) seconds->setCaption(QStringLiteral("60"));
    }

    panel_->File2->setPattern(movedPicturesPattern());
    Combo1->setVisible(true);
    for (const QString& p : patternList(Viewer::Picture)) Combo1->addItem(p);
    Pause->setEnabled(false);
    Back->setEnabled(false);
    Stop1->setEnabled(false);
    Start->setEnabled(true);
    Combo2->setVisible(false);
    for (const QString& p : patternList(Viewer::Text)) Combo2->addItem(p);

    Drive1->reload();
    const QString startFolder = firstStartFolder();
    // The start folder becomes the remembered folder of its drive before the drive and folder
    // lists move to it.
    folderOnDrive_[Drive1->driveOf(startFolder)] = startFolder;
    Drive1->setDrive(startFolder, false);
    Dir1->setPath(startFolder, false);
    Option2->setValue(true);

    const QString lastPath = ReadSetting(setting::LastPath);
    // With no stored path, or when a file was named on the command line, the lists stay on the
    // start folder in the picture viewer.
    if (lastPath.isEmpty() || OpenedByArgument) return;
    Drive1->setDrive(lastPath);
    Dir1->setPath(lastPath);
    // Drive1 and Dir1 always take the stored path, but File1 takes it only while it still names a
    // folder, with redundant separators and dot parts removed.
    if (isFolderPath(lastPath)) File1->setPath(QDir::cleanPath(lastPath));

    const QString lastPattern = ReadSetting(setting::LastPattern);
    // Any stored window other than the text viewer restores the picture viewer; in the text branch
    // the pattern goes only into Combo2.
    if (ReadSetting(setting::LastWindow) == setting::kTextViewer) {
        Combo2->setText(lastPattern);
        Option1->setValue(true);
        Combo2->setVisible(true);
        Combo1->setVisible(false);
    } else {
        File1->setPattern(lastPattern);
        Combo1->setText(lastPattern);
        Option2->setValue(true);
        Combo1->setVisible(true);
        Combo2->setVisible(false);
    }
}

void Form1::paint() {
    // The first paint after a start with a file argument only clears the flag, and the later paint
    // re-lists; Started makes that re-listing happen once.
    if (OpenedByArgument) {
        OpenedByArgument = false;
        return;
    }
    if (fields.Started) return;
    fields.Started = kTrue;
    // After a start with a file named on the command line the list is read
    // again under the shown file, which stays selected.
    const QString shownName = File1->fileName();
    // The pattern comes from whichever combo box is shown, that is, from the current viewer.
    File1->relist(Dir1->path(), Combo2->visible() ? Combo2->text() : Combo1->text());
    File1->keepSelected(shownName);
}

void Form1::Drive1_Change() {
    // Loops until the chosen drive is available or the user gives up; each Retry reads the chosen
    // drive again.
    for (;;) {
        const QString root = Drive1->drive();
        if (ports().drives->isAvailable(root)) {
            // Returns to the folder last shown on this drive, or to its root when that folder can
            // no longer be set.
            if (!Dir1->setPath(folderOnDrive_.value(root, root))) Dir1->setPath(root);
            return;
        }
        if (MsgBox(QStringLiteral("This drive is not available."), Buttons::RetryCancel) !=
            Answer::Retry)
            return;
    }
}

void Form1::Dir1_Change() {
    // Any running show is stopped and D is reset before the new folder is listed.
    Stop();
    fields.D = 0;
    File1->relist(Dir1->path(), File1->pattern());
    // Keep the drive list on the drive that holds the folder.
    const QString root = Drive1->driveOf(Dir1->path());
    folderOnDrive_[root] = Dir1->path();
    // An empty root leaves the drive list as it is.
    if (!root.isEmpty()) Drive1->setDrive(root, false);
}

void Form1::picturePatternRefresh() {
    // A change in the hidden combo box does nothing, so only the current viewer's pattern re-lists
    // File1.
    if (!Combo1->visible()) return;
    display_->clearShownFile();
    File1->relist(Dir1->path(), Combo1->text());
    fields.D = 0;
}

void Form1::textPatternRefresh() {
    if (!Combo2->visible()) return;
    display_->clearShownFile();
    File1->relist(Dir1->path(), Combo2->text());
}

void Form1::Combo2_Click() {
    Command1[command1::FullScreen]->setEnabled(Combo1->text() != QLatin1String("*.ico"));
    textPatternRefresh();
}

void Form1::viewerSwitch(Viewer viewer) {
    const bool pictures = viewer == Viewer::Picture;
    fields.PauseMe = kFalse;
    if (pictures) Label1->setCaption(QString());
    // In the text viewer Edit and buttons 0, 1, 3, 4 and 5 are disabled, while Rename (2) keeps
    // its state.
    Command1[6]->setEnabled(pictures);
    if (!pictures) Image2->clearPicture();
    Combo1->setVisible(pictures);
    Combo2->setVisible(!pictures);
    Text1->setVisible(!pictures);
    Image1->setVisible(pictures);
    for (int i : {0, 1, 3, 4, 5}) Command1[i]->setEnabled(pictures);
    if (pictures)
        picturePatternRefresh();
    else
        textPatternRefresh();
}

void Form1::openAddTypeDialog() {
    // form2_ is cleared by the closed handler, which also schedules the dialog's deletion, so the
    // next click opens a new dialog.
    if (form2_) return;  // already open: a second click changes nothing
    form2_ = new Form2(this);
    connect(form2_, &Form2::patternAdded, this, [this](Viewer viewer, const QString& pattern) {
        (viewer == Viewer::Picture ? Combo1 : Combo2)->addItem(pattern);
        // A new picture pattern also resets the panel's File2 pattern from movedPicturesPattern.
        if (viewer == Viewer::Picture) panel_->File2->setPattern(movedPicturesPattern());
    });
    connect(form2_, &Form2::closed, this, [this] {
        form2_->deleteLater();
        form2_ = nullptr;
        emit addTypeDialogChanged();
    });
    form2_->setVisible(true);
    emit addTypeDialogChanged();
}

void Form1::unload() {
    // A running move is asked to stop before the settings are written and the end of the program
    // is signalled.
    panel_->transfer->stopMove();
    WriteSetting(setting::ImageWidth, QString::number(Image1->width()));
    WriteSetting(setting::ImageHeight, QString::number(Image1->height()));
    WriteSetting(setting::LastPath, File1->path());
    WriteSetting(setting::Seconds, seconds->caption());
    // The visible combo box decides which viewer and pattern are stored, and load reads them back.
    if (Combo1->visible()) {
        WriteSetting(setting::LastWindow, setting::kPictureViewer);
        WriteSetting(setting::LastPattern, Combo1->text());
    } else {
        WriteSetting(setting::LastWindow, setting::kTextViewer);
        WriteSetting(setting::LastPattern, Combo2->text());
    }
    if (StartedFromSuite) {
        const QString suite = ReadSetting(setting::SuiteAppPath);
        // The launcher is started only when a suite path is stored and a file exists at that path.
        const QString launcher = suite + "/Hublet";
        if (!suite.isEmpty() && isFilePath(launcher)) ports().starter->start(launcher, {});
    }
    emit programEnds();
}

}  // namespace pictavo
