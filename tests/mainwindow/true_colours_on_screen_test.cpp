// Pictures that carry a colour profile show in sRGB wherever the program
// shows them: after a click in the picture box and the thumbnail box, in the
// full-screen view, and in the slideshow (whose next picture is read ahead).
// Fixtures and their sRGB colours: tests/data/pictures/make_colour_fixtures.py.

#include <QFile>

#include "core/settings/settings.h"
#include "mainwindow/main_window_fixture.h"
#include "support/picture_fixtures.h"

namespace pictavo::test {
namespace {

const QColor kFromAdobe(166, 100, 66);
const QColor kFromProPhoto(206, 104, 80);
const QColor kFromSwapped(100, 150, 70);
const QColor kMainImageFromAdobe(48, 100, 153);  // adobe_preview.jpg's main image
constexpr int kTolerance = 5;

QColor centreOf(const ImageBox& box) {
    const QImage& image = box.picture().image;
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

class TrueColoursOnScreenTest : public FolderWindowTest {
protected:
    void addFixture(const char* fixture, const QString& name) {
        ASSERT_TRUE(
            QFile::copy(pictureFixture(QStringLiteral("colour/") + fixture), folder + '/' + name));
    }
};

#define EXPECT_COLOUR(box, colour)                                       \
    EXPECT_LE(channelDistance(centreOf(box), colour), kTolerance)        \
        << #box << ": " << centreOf(box).name().toStdString() << " for " \
        << QColor(colour).name().toStdString()

TEST_F(TrueColoursOnScreenTest, AClickAndTheFullScreenViewShowTaggedPicturesInSrgb) {
    WriteSetting(setting::ShowHelp, "1");
    // 640 x 480: decoded for the picture area on a click, again for the
    // screen in the full-screen view.
    addFixture("adobe_preview.jpg", "a.jpg");
    addFixture("prophoto.png", "b.png");
    addFixture("swapped.webp", "c.webp");
    const QColor expected[] = {kMainImageFromAdobe, kFromProPhoto, kFromSwapped};
    Form1& f = open();
    ASSERT_EQ(f.File1->listCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(f.File1->items().at(i).toStdString());
        show(i);
        ASSERT_TRUE(fakes.prompts.messages.empty())
            << fakes.prompts.texts().join('|').toStdString();
        EXPECT_COLOUR(*f.Image1, expected[i]);
        EXPECT_COLOUR(*f.Image2, expected[i]);

        f.commands().fullScreen();
        ASSERT_TRUE(f.form3().visible());
        EXPECT_COLOUR(*f.form3().Image1, expected[i]);
        f.form3().keyPress(kEscapeCode);
    }
    // The first was decoded again, larger, for the screen.
    show(0);
    f.commands().fullScreen();
    EXPECT_EQ(f.form3().Image1->picture().image.width(), 640);
}

TEST_F(TrueColoursOnScreenTest, TheSlideshowShowsTaggedPicturesInSrgb) {
    addFixture("swapped.jpg", "a.jpg");
    addFixture("adobe.webp", "b.webp");
    addFixture("prophoto.png", "c.png");
    Form1& f = open();
    QList<QColor> shown;
    fakes.timing.duringWait = [&](int) { shown << centreOf(*f.Image1); };
    f.Start->click();
    fakes.timing.duringWait = {};
    EXPECT_TRUE(fakes.prompts.messages.empty()) << fakes.prompts.texts().join('|').toStdString();
    ASSERT_EQ(shown.size(), 3);
    const QColor expected[] = {kFromSwapped, kFromAdobe, kFromProPhoto};
    for (int i = 0; i < 3; ++i)
        EXPECT_LE(channelDistance(shown[i], expected[i]), kTolerance)
            << i << ": " << shown[i].name().toStdString();
}

}  // namespace
}  // namespace pictavo::test
