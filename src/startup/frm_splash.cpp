#include "startup/frm_splash.h"

#include <QDir>
#include <QImageReader>

#include "core/settings/settings.h"
#include "startup/browser_search.h"
#include "startup/command_line.h"
#include "startup/drop_open.h"
#include "startup/font_check.h"
#include "startup/help_launch.h"
#include "startup/unusual_display.h"
#include "system/file_existence.h"
#include "system/globals.h"
#include "system/program_end.h"

namespace pictavo {

namespace {

// The labels' bold face, by name: Arial's metric twin, which the package
// depends on, rather than whatever the font configuration puts in Arial's place.
QFont labelBold(double points) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

}  // namespace

FrmSplash::FrmSplash(const QString& programFolder, const QString& commandLine,
                     MainWindowAccess mainWindow)
    : programFolder_(programFolder), commandLine_(commandLine), mainWindow_(std::move(mainWindow)) {
    setObjectName(QStringLiteral("frmSplash"));
    createControls();
    connect(Contin, &CommandButton::clicked, this, &FrmSplash::Contin_Click);
    connect(Command1, &CommandButton::clicked, this, &FrmSplash::Command1_Click);
    connect(Visit, &CommandButton::clicked, this, &FrmSplash::Visit_Click);
}

void FrmSplash::createControls() {
    Frame1 = new Frame(this, QStringLiteral("Frame1"), {150, 60, 7560, 4050});
    Image1 = new ImageBox(Frame1, QStringLiteral("Image1"), {30, 120, 7500, 3315}, false);
    Image1->setStretch(true);
    lblCompanyProduct =
        new Label(Frame1, QStringLiteral("lblCompanyProduct"), {360, 720, 4110, 555});
    lblCompanyProduct->setCaption(QStringLiteral("Oxlin Software"));
    lblCompanyProduct->setFont(labelBold(18));
    lbName = new Label(Frame1, QStringLiteral("lbName"), {3240, 1920, 3600, 765});
    lbName->setCaption(QStringLiteral("Pictavo"));
    // The name and the version size themselves from fixed corners that lie
    // close together: at these sizes the name ends left of where the version
    // begins, so neither is drawn over the other.
    lbName->setFont(labelBold(28));
    lblVersion = new Label(Frame1, QStringLiteral("lblVersion"), {5670, 2520, 975, 285});
    lblVersion->setCaption(QStringLiteral("Version:"));
    lblVersion->setFont(labelBold(10));
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignTop);

    Command1 = new CommandButton(this, QStringLiteral("Command1"), {300, 3645, 1335, 375});
    Command1->setCaption(QStringLiteral("Exit"));
    // The load moves it to 3000.
    Visit = new CommandButton(this, QStringLiteral("Visit"), {1920, 3645, 1935, 375});
    Visit->setCaption(QStringLiteral("Visit Our Site"));
    Contin = new CommandButton(this, QStringLiteral("Contin"), {6240, 3645, 1335, 375});
    Contin->setCaption(QStringLiteral("Continue"));
    Label1 = new Label(this, QStringLiteral("Label1"), {120, 4440, 7575, 495});
    Label1->setCaption(QStringLiteral(
        "The fastest and easiest way to view your digital camera photos, clipart, and text "
        "files."));
    QFont small;
    small.setPointSizeF(9.75);
    Label1->setFont(small);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setVisible(false);  // the load shows it
}

void FrmSplash::showPicture() {
    const QString path = programFolder_ + QLatin1Char('/') + QLatin1String(kPictureFile);
    QImageReader reader(path);
    BoxPicture picture;
    picture.image = reader.read();
    if (picture.image.isNull()) return;  // the screen is black without it
    picture.naturalPixels = picture.image.size();
    picture.sourcePath = path;
    Image1->setPicture(picture);
}

void FrmSplash::setVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    // Read when the screen first shows: a file opened from the command line
    // leads on to the main window without it.
    if (visible && !Image1->hasPicture()) showPicture();
    emit visibilityChanged();
}

QString FrmSplash::versionCaption(const QString& version) {
    return QStringLiteral("Version ") + version.at(0) + QLatin1Char('.') + version.at(1) +
           QLatin1Char('.') + version.mid(2, 2);
}

void FrmSplash::load() {
    GetWindowsDir();
    FindBrowser();
    if (FontCheck(programFolder_) == FontCheckOutcome::ProgramEnds) return;
    lblVersion->setCaption(versionCaption(QLatin1String(kVersion)));
    WriteSetting(setting::AppPath, QDir::toNativeSeparators(programFolder_));

    bool stayUp = true;
    if (commandLine_ == QLatin1String("main")) {
        StartedFromSuite = true;
        mainWindow_().show();
        stayUp = false;
    } else if (!commandLine_.isEmpty()) {
        stayUp = !OpenCommandLineFile(commandLine_, mainWindow_);
    }

    Visit->setLeft(3000);
    Label1->setVisible(true);
    setVisible(stayUp);
}

void FrmSplash::activate() {
    emit focusRequested(Contin);
    if (IsUnusualDisplayAspect()) {
        // Reaching for the main window's width makes the main window.
        const int mainWidth = mainWindow_().width;
        Image1->setWidth(mainWidth - 450);
        Image1->setHeight(Command1->top() - 300);
    }
}

bool FrmSplash::keyPress(int characterCode) {
    if (characterCode != 13) return false;
    Contin_Click();
    return true;
}

void FrmSplash::Contin_Click() {
    mainWindow_().show();
    setVisible(false);
}

void FrmSplash::Command1_Click() { EndProgram(); }

void FrmSplash::openDropped(const QString& path) {
    if (OpenDroppedPath(path, mainWindow_)) setVisible(false);
}

void FrmSplash::Visit_Click() { VisitSite(programFolder_); }

}  // namespace pictavo
