// The start-up screen: the start-up sequence, the command-line dispatch,
// activation, Continue, Enter and Exit.

#include "startup/frm_splash.h"

#include "core/settings/settings.h"
#include "startup/startup_fixture.h"

namespace pictavo::test {
namespace {

// Fixture for the start-up screen. Each test builds its screen through splashFor. The constructor
// stores a browser path and writes the font file, so a load reports nothing unless a test removes
// one of them.
class FrmSplashTest : public StartUpTest {
protected:
    FrmSplashTest() {
        // A browser and the font are there: the load has nothing to say.
        BrowserPath = writeFile(home.file("bin/browser"), "#!\n");
        // Clearing this key makes the load report that no browser can be found, as the last test
        // shows.
        fakes.settings.write("Pictavo", "Content", "Help", BrowserPath);
        writeFile(home.file(".local/share/fonts/WingDing.ttf"), "font");
    }
    // Each call replaces the previous screen, which destroys it, so a reference from an earlier
    // call must not be used after the next call. The looping tests depend on this replacement to
    // start every case fresh.
    FrmSplash& splashFor(const QString& commandLine) {
        splash = std::make_unique<FrmSplash>(programFolder, commandLine, mainWindow());
        return *splash;
    }
    // form is the fixture's main window. The test counts it as shown only when one has been made
    // and is visible.
    bool mainWindowShown() const { return form && form->visible(); }

    std::unique_ptr<FrmSplash> splash;
};

// Checks the geometry and caption of every control straight after construction, before any load.
// At that point the descriptive label is still hidden and the screen itself is not visible.
TEST_F(FrmSplashTest, TheLayoutAsDesigned) {
    FrmSplash& s = splashFor(QString());
    const struct {
        Control* control;
        TwipsRect rect;
        const char* caption;
    } controls[] = {
        {s.Frame1, {150, 60, 7560, 4050}, ""},
        {s.Image1, {30, 120, 7500, 3315}, ""},
        {s.lblCompanyProduct, {360, 720, 4110, 555}, "Oxlin Software"},
        {s.lbName, {3240, 1920, 3600, 765}, "Pictavo"},
        {s.lblVersion, {5670, 2520, 975, 285}, "Version:"},
        {s.Command1, {300, 3645, 1335, 375}, "Exit"},
        {s.Visit, {1920, 3645, 1935, 375}, "Visit Our Site"},
        {s.Contin, {6240, 3645, 1335, 375}, "Continue"},
        {s.Label1,
         {120, 4440, 7575, 495},
         "The fastest and easiest way to view your digital camera photos, clipart, and text "
         "files."},
    };
    for (const auto& c : controls) {
        // Tags any failure with the control's name, so a bad row in the table can be told apart
        // from the others.
        SCOPED_TRACE(c.control->name().toStdString());
        EXPECT_EQ(c.control->left(), c.rect.left);
        EXPECT_EQ(c.control->top(), c.rect.top);
        EXPECT_EQ(c.control->width(), c.rect.width);
        EXPECT_EQ(c.control->height(), c.rect.height);
        EXPECT_EQ(c.control->caption(), c.caption);
    }
    // The labels and the picture lie in the frame, the buttons on the form.
    for (Control* inFrame :
         {static_cast<Control*>(s.Image1), s.lblCompanyProduct, s.lbName, s.lblVersion})
        EXPECT_EQ(inFrame->parent(), s.Frame1);
    EXPECT_EQ(s.lbName->font().family(), "Liberation Sans");
    EXPECT_DOUBLE_EQ(s.lbName->font().pointSizeF(), 28);
    EXPECT_TRUE(s.lbName->font().bold());
    EXPECT_TRUE(s.Image1->stretch());
    EXPECT_FALSE(s.Label1->visible());
    // Construction alone never shows the screen. load() is what makes it visible, as the following
    // tests show.
    EXPECT_FALSE(s.visible());
}

// A picture named splash.jpg in the program folder goes into the image box. The green pixel proves
// that this exact file was read.
TEST_F(FrmSplashTest, TheStartUpPictureComesFromTheProgramsFolder) {
    addPicture(programFolder + "/splash.jpg", Qt::green);
    FrmSplash& s = splashFor(QString());
    s.load();
    ASSERT_TRUE(s.visible());
    ASSERT_TRUE(s.Image1->hasPicture());
    EXPECT_EQ(s.Image1->picture().image.pixelColor(0, 0), QColor(Qt::green));
    // Stretched: the box keeps its size.
    EXPECT_EQ(s.Image1->width(), 7500);
    EXPECT_EQ(s.Image1->height(), 3315);
}

// A load with an empty command line only prepares the screen and waits. It writes the version
// caption, stores the program folder under AppPath, moves Visit, reveals the description label,
// makes no main window and asks nothing.
TEST_F(FrmSplashTest, TheLoadShowsTheVersionStoresTheFolderAndWaits) {
    FrmSplash& s = splashFor(QString());
    s.load();
    EXPECT_EQ(s.lblVersion->caption(), "Version 2.1.02");
    EXPECT_EQ(fakes.settings.read("Pictavo", "Content", "AppPath"), programFolder);
    // Visit is at 1920 in the layout, so a value of 3000 here shows that the load moved it.
    EXPECT_EQ(s.Visit->left(), 3000);
    EXPECT_TRUE(s.Label1->visible());
    EXPECT_TRUE(s.visible());
    EXPECT_EQ(mainWindowsMade, 0);
    // WinDir ends up as the data folder inside the temporary home.
    EXPECT_EQ(WinDir, home.file(".local/share"));
    // On failure the stream prints every unexpected prompt, joined with bars.
    EXPECT_TRUE(fakes.prompts.messages.empty()) << fakes.prompts.texts().join('|').toStdString();
}

// Only the exact text "main" marks a start from the suite. "Main" and "main " are rejected with a
// message but still open the main window. A picture path opens the main window with no message. A
// file of unknown type keeps the screen up and reports the bad format. AppPath is stored in every
// case.
TEST_F(FrmSplashTest, TheCommandLineDecidesWhatFollows) {
    addPicture(pictures + "/a.jpg");
    const struct {
        const char* name;
        QString commandLine;
        bool fromSuite;
        bool splashUp;
        bool mainShown;
        QStringList messages;
    } cases[] = {
        {"nothing", "", false, true, false, {}},
        {"main", "main", true, false, true, {}},
        {"Main", "Main", false, false, true, {"Main is a bad command."}},
        {"main and a space", "main ", false, false, true, {"main  is a bad command."}},
        {"a picture", pictures + "/a.jpg", false, false, true, {}},
        {"a file of no known type",
         writeFile(pictures + "/a.html", "x"),
         false,
         true,
         false,
         {"Not a recogonized format."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The main window and these globals outlive each case. Resetting them keeps one row's
        // outcome from leaking into the checks of the next.
        form.reset();
        StartedFromSuite = false;
        OpenedByArgument = false;
        fakes.prompts.messages.clear();
        FrmSplash& s = splashFor(c.commandLine);
        s.load();
        EXPECT_EQ(StartedFromSuite, c.fromSuite);
        EXPECT_EQ(s.visible(), c.splashUp);
        EXPECT_EQ(mainWindowShown(), c.mainShown);
        EXPECT_EQ(fakes.prompts.texts(), c.messages);
        EXPECT_EQ(fakes.settings.read("Pictavo", "Content", "AppPath"), programFolder);
    }
}

// "main" opens the main window but opens no file: nothing is selected in the file list (index -1)
// and CurrentFile stays empty, even though a picture exists.
TEST_F(FrmSplashTest, MainOpensNoFile) {
    addPicture(pictures + "/a.bmp");
    splashFor("main").load();
    ASSERT_TRUE(form);
    EXPECT_FALSE(OpenedByArgument);
    EXPECT_EQ(form->File1->listIndex(), -1);
    EXPECT_TRUE(CurrentFile.isEmpty());
}

// Runs both ways of leaving the screen, each time with a fresh main window. Both show the main
// window, hide the screen and do not end the program.
TEST_F(FrmSplashTest, ContinueAndEnterOpenTheMainWindow) {
    for (const bool byEnter : {false, true}) {
        SCOPED_TRACE(byEnter ? "Enter" : "Continue");
        form.reset();
        FrmSplash& s = splashFor(QString());
        s.load();
        if (byEnter)
            EXPECT_TRUE(s.keyPress(13));
        else
            s.Contin->click();
        EXPECT_TRUE(mainWindowShown());
        EXPECT_FALSE(s.visible());
        EXPECT_EQ(programEnds, 0);
    }
}

// Only code 13 is consumed. For each of these codes keyPress returns false, the screen stays up
// and no main window is made.
TEST_F(FrmSplashTest, OtherKeysAreLeftToTheControls) {
    FrmSplash& s = splashFor(QString());
    s.load();
    for (int code : {27, 32, 99, 10}) EXPECT_FALSE(s.keyPress(code)) << code;
    EXPECT_TRUE(s.visible());
    EXPECT_EQ(mainWindowsMade, 0);
}

TEST_F(FrmSplashTest, ExitEndsAtOnceWithNothingSaved) {
    setLogicalDpiOverride(120);  // the activation makes the main window
    FrmSplash& s = splashFor(QString());
    s.load();
    s.activate();
    ASSERT_TRUE(form);
    // Exit ends the program exactly once, even though activation has already made a main window.
    // LastPath is never written and the main window never appears.
    s.Command1->click();
    EXPECT_EQ(programEnds, 1);
    EXPECT_TRUE(fakes.settings.read("Pictavo", "Settings", "LastPath").isEmpty());
    EXPECT_FALSE(mainWindowShown());
}

// In every case activation asks for focus on Continue exactly once. At 96 and 72 dpi the picture
// keeps its layout size and no main window is made. At 120 dpi it becomes 9090 by 3345 twips (9540
// − 450 by 3645 − 300) and one main window is made, still hidden.
TEST_F(FrmSplashTest, ActivationFocusesContinueAndFitsThePictureToAnUnusualAspect) {
    const struct {
        double dpi;
        int width, height;
        bool mainMade;
    } cases[] = {
        {96, 7500, 3315, false},
        {72, 7500, 3315, false},
        {120, 9540 - 450, 3645 - 300, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        form.reset();
        // The count grows across iterations, so each case starts it again at zero.
        mainWindowsMade = 0;
        setLogicalDpiOverride(c.dpi);
        FrmSplash& s = splashFor(QString());
        QList<Control*> focused;
        // Records every focus request in order, so the check can prove there was exactly one, for
        // Continue.
        QObject::connect(&s, &FrmSplash::focusRequested, [&](Control* c) { focused << c; });
        s.load();
        s.activate();
        EXPECT_EQ(focused, QList<Control*>{s.Contin});
        EXPECT_EQ(s.Image1->width(), c.width);
        EXPECT_EQ(s.Image1->height(), c.height);
        EXPECT_EQ(mainWindowsMade, c.mainMade ? 1 : 0);
        EXPECT_FALSE(mainWindowShown());
    }
}

// With Viewer.htm in the program folder, Visit starts the browser stored in the settings exactly
// once.
TEST_F(FrmSplashTest, VisitOpensTheSite) {
    writeFile(programFolder + "/Viewer.htm", "<html></html>");
    FrmSplash& s = splashFor(QString());
    s.load();
    s.Visit->click();
    ASSERT_EQ(fakes.starter.calls.size(), 1u);
    EXPECT_EQ(fakes.starter.calls[0].program, BrowserPath);
    // Only the number of arguments is checked here, not their text.
    EXPECT_EQ(fakes.starter.calls[0].arguments.size(), 1);
}

// With no browser setting and no font file, the load gives two messages: the browser one first,
// then the display one. The screen still opens, with its version caption.
TEST_F(FrmSplashTest, WithoutBrowserAndFontTheScreenStillOpens) {
    fakes.settings.write("Pictavo", "Content", "Help", QString());
    QFile::remove(home.file(".local/share/fonts/WingDing.ttf"));
    FrmSplash& s = splashFor(QString());
    s.load();
    ASSERT_EQ(fakes.prompts.messages.size(), 2u);
    EXPECT_EQ(fakes.prompts.messages[0].text, "Unable to locate your browser");
    EXPECT_TRUE(fakes.prompts.messages[1].text.startsWith("Pictavo cannot be displayed properly"));
    EXPECT_TRUE(s.visible());
    EXPECT_EQ(s.lblVersion->caption(), "Version 2.1.02");
}

}  // namespace
}  // namespace pictavo::test
