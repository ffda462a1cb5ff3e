// Zooming in the main window's picture box and in the full-screen view: the
// boxes themselves never change for it, and whatever shows another picture
// (a new file, a pattern change, a viewer switch, Enter, b, the slideshow,
// Esc) shows it fitted again. The keys of the full-screen view act as before.

#include "core/display/picture_zoom.h"
#include "core/display/zoom_test_helpers.h"
#include "core/settings/settings.h"
#include "core/slideshow/slideshow.h"
#include "mainwindow/main_window_fixture.h"

namespace pictavo::test {
namespace {

// Opens three pictures larger than the screen (1600 x 1200, 1200 x 1600, 1600 x 1000), shows one,
// and sets the zoom areas itself, as the windows do when they lay out their boxes. Each test zooms
// with a double click, the wheel or a drag, and waits until fullPicture has been decoded. It then
// triggers a change and expects zoomed() to be false and fullPicture to be null. openFullScreenOn
// builds on openOn, so the main box is laid out before the full-screen view opens. Loops reset
// `form` after each pass, so the next openOn builds a fresh window.
class ZoomTest : public FolderWindowTest {
protected:
    // Three pictures larger than the screen, the one at `index` shown.
    Form1& openOn(int index) {
        WriteSetting(setting::ShowHelp, "1");
        paths = {addPicture("a.png", {1600, 1200}, Qt::red),
                 addPicture("b.png", {1200, 1600}, Qt::green),
                 addPicture("c.png", {1600, 1000}, Qt::blue)};
        Form1& f = open();
        f.setVisible(true);
        show(index);
        layOutMainWindow();
        return f;
    }
    Form1& openFullScreenOn(int index) {
        Form1& f = openOn(index);
        f.commands().fullScreen();
        EXPECT_TRUE(f.form3().visible());
        layOutFullScreen();
        return f;
    }

    // What the windows do as they lay the boxes out, in pixels (15 twips each).
    static QRect pixels(const TwipsRect& r) {
        // Divides by 15: for example a left of 1500 twips and a width of 6000 become 100 and 400
        // pixels.
        return QRect(r.left / 15, r.top / 15, r.width / 15, r.height / 15);
    }
    void layOutMainWindow() {
        // Shrinks the box by 2 on each side, so a 404 x 304 box gives a 400 x 300 area that starts
        // at the origin.
        const QRect inner = pixels(form->Image1->rect()).adjusted(2, 2, -2, -2);
        form->Image1Zoom->setArea(inner.size(), QRect(QPoint(0, 0), inner.size()));
    }
    void layOutFullScreen() {
        // The full-screen zoom is given the whole screen as its area and the box's place in
        // pixels.
        form->form3().Image1Zoom->setArea(kScreen, pixels(form->form3().Image1->rect()));
    }

    PictureZoom& fullScreenZoom() { return *form->form3().Image1Zoom; }
    PictureZoom& mainZoom() { return *form->Image1Zoom; }

    QStringList paths;
};

TEST_F(ZoomTest, EveryWayToTheNextPictureInFullScreenShowsItFitted) {
    const struct {
        const char* what;
        int shown;
        std::function<void(Form1&)> next;
    } ways[] = {
        {"Enter", 0, [](Form1& f) { f.form3().keyPress(kEnterCode); }},
        {"b", 2, [](Form1& f) { f.form3().keyPress('b'); }},
        {"Esc, then Full Screen again", 1,
         [](Form1& f) {
             f.form3().keyPress(kEscapeCode);
             f.commands().fullScreen();
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        Form1& f = openFullScreenOn(way.shown);
        fullScreenZoom().doubleClick({400, 300});
        // The picture is larger than the screen, so it is shown fitted and a double click brings
        // it to 100 %.
        ASSERT_EQ(fullScreenZoom().levelText(), "100 %");
        // The test waits for the full picture, so the null checks below prove it was dropped, not
        // that it was never made.
        ASSERT_TRUE(processEventsUntil([&] { return !fullScreenZoom().fullPicture().isNull(); }));

        way.next(f);
        EXPECT_TRUE(f.form3().visible());
        EXPECT_FALSE(fullScreenZoom().zoomed());
        EXPECT_TRUE(fullScreenZoom().fullPicture().isNull());
        // Resetting the window lets the next way start on a fresh one.
        form.reset();
    }
}

TEST_F(ZoomTest, TheSlideshowsNextPictureShowsFitted) {
    Form1& f = openFullScreenOn(0);
    std::vector<bool> zoomedAtWait;
    // Runs on each slideshow wait. Zooming at the wait that is 0 means the picture after it must
    // come in fitted; three pictures give three entries.
    fakes.timing.duringWait = [&](int wait) {
        zoomedAtWait.push_back(fullScreenZoom().zoomed());
        if (wait == 0) fullScreenZoom().doubleClick({400, 300});
    };
    f.form3().keyPress('c');
    EXPECT_EQ(zoomedAtWait, (std::vector<bool>{false, false, false}));
    // After the last picture, the slideshow leaves "Finished" as the caption.
    EXPECT_EQ(f.selected->caption(), "Finished");
}

TEST_F(ZoomTest, TheFullScreenKeysActAsBeforeWhileZoomedAndLeaveTheZoom) {
    Form1& f = openFullScreenOn(1);
    fullScreenZoom().doubleClick({400, 300});
    f.form3().keyPress('5');
    EXPECT_EQ(f.seconds->caption(), "5");
    f.form3().keyPress('h');
    ASSERT_EQ(fakes.prompts.messages.size(), 1u);
    EXPECT_TRUE(fakes.prompts.messages[0].text.startsWith("Press Keyboard button:"));
    f.form3().keyPress('p');
    EXPECT_EQ(f.fields.PauseMe, kTrue);
    // Timer, help and pause keys leave the zoom at its level.
    EXPECT_EQ(fullScreenZoom().levelText(), "100 %");

    // Ctrl+1 is the zoom's, never the view timer's 1.
    EXPECT_TRUE(fullScreenZoom().key(Qt::Key_Minus, Qt::ControlModifier));
    EXPECT_TRUE(fullScreenZoom().key(Qt::Key_1, Qt::ControlModifier));
    EXPECT_EQ(f.seconds->caption(), "5");
    EXPECT_EQ(fullScreenZoom().levelText(), "100 %");
}

TEST_F(ZoomTest, EscAndSLeaveBothViewsFitted) {
    // Both keys hide the full-screen view and must leave both zooms fitted.
    for (int key : {int(kEscapeCode), int('s')}) {
        SCOPED_TRACE(key);
        Form1& f = openFullScreenOn(0);
        fullScreenZoom().doubleClick({400, 300});
        f.form3().keyPress(key);
        EXPECT_FALSE(f.form3().visible());
        EXPECT_FALSE(fullScreenZoom().zoomed());
        EXPECT_FALSE(mainZoom().zoomed());
        form.reset();
    }
}

TEST_F(ZoomTest, ZoomingLeavesThePictureBoxItsLabelsAndMeasuresAsTheyAre) {
    Form1& f = openOn(0);
    const TwipsRect place = f.Image1->rect();
    const QString label = f.Label1->caption();
    const MainWindowFields fields = f.fields;
    // The cacheKey tells whether the box's image was replaced, not just whether it looks the same.
    const qint64 shownKey = f.Image1->picture().image.cacheKey();

    mainZoom().doubleClick({100, 100});
    mainZoom().wheel(ZoomView::kWheelNotch, {100, 100});
    ASSERT_EQ(mainZoom().levelText(), "200 %");
    ASSERT_TRUE(processEventsUntil([&] { return !mainZoom().fullPicture().isNull(); }));
    mainZoom().drag({-50, -30});

    const TwipsRect now = f.Image1->rect();
    EXPECT_EQ(now.left, place.left);
    EXPECT_EQ(now.top, place.top);
    EXPECT_EQ(now.width, place.width);
    EXPECT_EQ(now.height, place.height);
    EXPECT_TRUE(f.Image1->stretch());
    // The zoom draws on its own, so the box's picture stays the same object.
    EXPECT_EQ(f.Image1->picture().image.cacheKey(), shownKey);
    EXPECT_EQ(f.Label1->caption(), label);
    EXPECT_EQ(f.fields.PrintWSize, fields.PrintWSize);
    EXPECT_EQ(f.fields.OldHSize, fields.OldHSize);
    EXPECT_TRUE(mainZoom().zoomed());
}

TEST_F(ZoomTest, ANewFileAPatternChangeAndAViewerSwitchShowTheMainPictureFitted) {
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"a click on another file", [this] { show(1); }},
        {"a click on the same file", [this] { show(0); }},
        {"the picture pattern", [this] { form->Combo1->setText("*.png"); }},
        {"the text viewer", [this] { form->Option1->setValue(true); }},
        {"Full Screen hides the window", [this] { form->Command1[command1::FullScreen]->click(); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        openOn(0);
        mainZoom().doubleClick({100, 100});
        ASSERT_TRUE(processEventsUntil([&] { return !mainZoom().fullPicture().isNull(); }));
        c.change();
        EXPECT_FALSE(mainZoom().zoomed());
        EXPECT_TRUE(mainZoom().fullPicture().isNull());
        form.reset();
    }
}

}  // namespace
}  // namespace pictavo::test
