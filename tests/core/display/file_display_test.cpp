/*
 * Tests the size text and Form1's file display. Each fixture builds a Pictures folder under a
 * temporary home, fixes the logical DPI at 96 so that one pixel is 15 twips, offers one fake
 * drive, and loads and paints the form. show() then types a pattern into the viewer's filter,
 * refreshes File1 and clicks a name as a user would. The tests read captions, box sizes and
 * stretch flags, the fake prompts, whatToShow's classification and the prefetcher's read-ahead.
 */
#include "core/display/file_display.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocale>

#include "core/display/size_text.h"
#include "core/forms/twips.h"
#include "mainwindow/form1.h"
#include "mainwindow/form3.h"
#include "support/fakes.h"
#include "support/picture_fixtures.h"
#include "support/qt_app.h"
#include "support/qt_print.h"
#include "system/globals.h"

using namespace pictavo;
using namespace pictavo::test;

namespace {

TEST(SizeText, GroupsThousandsAndPadsToFourDigits) {
    // The expected texts use the system locale's group separator, not the default set above, and
    // every count is padded to at least four digits. So 512 shows as "0", the separator, then "512
    // Bytes".
    QLocale::setDefault(QLocale::c());
    const QString sep = QLocale::system().groupSeparator();
    const struct {
        qint64 bytes;
        QString shown;
    } cases[] = {
        {0, "0" + sep + "000 Bytes"},      {512, "0" + sep + "512 Bytes"},
        {999, "0" + sep + "999 Bytes"},    {1000, "1" + sep + "000 Bytes"},
        {51234, "51" + sep + "234 Bytes"}, {1234567, "1" + sep + "234" + sep + "567 Bytes"}};
    for (const auto& c : cases) EXPECT_EQ(sizeText(c.bytes), c.shown) << c.bytes;
}

class FileDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGuiApp();
        setLogicalDpiOverride(96);
        folder = home.file("Pictures");
        QDir().mkpath(folder);
        fakes.drives.list = {{"/", "", "", ""}};
        form = std::make_unique<Form1>();
        form->load();
        form->paint();
    }
    QString picture(const QString& name, QSize size, const char* format = nullptr) {
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::red);
        // A null format lets Qt choose the file format from the name's suffix.
        img.save(folder + "/" + name, format);
        return folder + "/" + name;
    }
    void show(const QString& name, const QString& pattern = "*.*") {
        // Option2 is the picture viewer, whose filter box is Combo1; the text viewer's filter box
        // is Combo2.
        if (form->Option2->value())
            form->Combo1->setText(pattern);
        else
            form->Combo2->setText(pattern);
        // The list is refreshed so that files written after load are in it; a name still missing
        // from it stops the test.
        form->File1->refresh();
        const int index = form->File1->items().indexOf(name);
        ASSERT_GE(index, 0) << name.toStdString();
        form->File1->userClick(index);
    }
    TempHome home;
    FakePorts fakes;
    QString folder;
    std::unique_ptr<Form1> form;
};

TEST_F(FileDisplayTest, SmallPictureShowsAtNaturalSizeWithItsLabels) {
    picture("Photo.png", {200, 100});
    show("Photo.png");
    EXPECT_EQ(CurrentFile, folder + "/Photo.png");
    EXPECT_EQ(form->selected->caption(), folder + "/Photo.png");
    EXPECT_TRUE(form->Label2->caption().endsWith(" Bytes"));
    EXPECT_EQ(form->Label1->caption(), "Actual image size 200 X 100");
    // The box is the picture plus 4 pixels: 204 × 15 = 3060 twips wide and 104 × 15 = 1560 high.
    // That height gives the print height 1560 / 20 = 78.
    EXPECT_EQ(form->Image1->width(), 204 * 15);
    EXPECT_EQ(form->Image1->height(), 104 * 15);
    EXPECT_FALSE(form->Image1->stretch());
    EXPECT_TRUE(form->Image2->stretch());
    EXPECT_EQ(form->Image2->width(), 1335);  // squeezed into its box
    EXPECT_EQ(form->fields.OldWSize, 204);
    EXPECT_EQ(form->fields.PrintWSize, 153);  // 3060 twips / 20
    EXPECT_EQ(form->fields.PrintHSize, 78);
    EXPECT_EQ(form->mousePointer(), MousePointer::Default);
    EXPECT_TRUE(fakes.prompts.messages.empty());
}

TEST_F(FileDisplayTest, PicturesAtTheAreaWidthAreScaledToFit) {
    // 421 + 4 px = 425 px = 6375 twips: not narrower than the area, so scaled.
    const struct {
        QSize size;
        bool scaled;
        int width, height;
    } cases[] = {
        {{421, 200}, true, 6375, 3060},
        {{420, 340}, false, 424 * 15, 344 * 15},  // 15 twips narrower and lower: natural size
        {{2000, 1000}, true, 6375, 3194},
        {{500, 2000}, false, 0, 5175},
    };
    // A 2000 × 1000 picture is 2004 × 1004 with its border. Scaled to 6375 twips wide, its height
    // is 1004 × 6375 / 2004 ≈ 3193.8, so 3194 twips. A 500 × 2000 picture is fitted to 5175 twips,
    // 345 pixels, in height, and its width is not checked.
    for (const auto& c : cases) {
        const QString name = QString("p%1x%2.png").arg(c.size.width()).arg(c.size.height());
        picture(name, c.size);
        show(name);
        // Pictures taller than 340 pixels are stretched too, even when they are narrow enough to
        // fit the width.
        EXPECT_EQ(form->Image1->stretch(), c.scaled || c.size.height() > 340) << name.toStdString();
        if (c.width) {
            EXPECT_EQ(form->Image1->width(), c.width) << name.toStdString();
        }
        EXPECT_EQ(form->Image1->height(), c.height) << name.toStdString();
        EXPECT_EQ(form->Label1->caption(),
                  QString("Actual image size %1 X %2").arg(c.size.width()).arg(c.size.height()));
    }
}

TEST_F(FileDisplayTest, ClipArtMetafileIsPlayedAndFitted) {
    // The metafile comes from the test data folder and is copied so that it is listed with the
    // test's own files.
    QFile::copy(PICTAVO_TEST_DATA "/wmf/shapes.wmf", folder + "/shapes.wmf");
    show("shapes.wmf", "*.wmf");
    ASSERT_TRUE(fakes.prompts.messages.empty()) << fakes.prompts.texts().join("|").toStdString();
    ASSERT_TRUE(form->Image1->hasPicture());
    const BoxPicture& pic = form->Image1->picture();
    // The tolerance of 2 allows for rounding 8 / 2.54 × 96 ≈ 302.4.
    EXPECT_NEAR(pic.naturalPixels.width(), 302, 2);  // 8 cm at 96 DPI
    EXPECT_NEAR(pic.naturalPixels.height(), 151, 2);
    EXPECT_TRUE(form->Label1->caption().startsWith("Actual image size 30"));
    int red = 0;
    // Every second pixel in each direction is sampled. More than 50 pure red samples shows that
    // the metafile's shapes were drawn, not just a blank canvas.
    for (int y = 0; y < pic.image.height(); y += 2)
        for (int x = 0; x < pic.image.width(); x += 2)
            if (pic.image.pixelColor(x, y) == QColor(255, 0, 0)) ++red;
    EXPECT_GT(red, 50);
}

TEST_F(FileDisplayTest, RefusedEndingsAreComparedInLowerCase) {
    picture("photo.jpeg", {10, 10}, "JPEG");
    writeFile(folder + "/READ.ME.TXT", "hello");
    writeFile(folder + "/page.html", "<p>");
    // READ.ME.TXT is refused like page.html even though its ending is in upper case. Each still
    // sets the selection caption but loads no picture.
    for (const char* refused : {"READ.ME.TXT", "page.html"}) {
        fakes.prompts.messages.clear();
        show(refused);
        ASSERT_EQ(fakes.prompts.texts(), QStringList{"This file type is not supported"});
        EXPECT_EQ(fakes.prompts.messages[0].buttons, Buttons::Ok);
        EXPECT_FALSE(form->Image1->hasPicture());
        EXPECT_EQ(form->selected->caption(), folder + "/" + refused);
    }
    fakes.prompts.messages.clear();
    show("photo.jpeg");
    EXPECT_TRUE(fakes.prompts.messages.empty());
    EXPECT_TRUE(form->Image1->hasPicture());
}

TEST_F(FileDisplayTest, TextViewerReadsAnyFileAsText) {
    picture("a.bmp", {10, 10}, "BMP");
    writeFile(folder + "/notes.ini", "x=1\r\ny=2");
    form->Option1->setValue(true);
    show("notes.ini");
    // The text viewer ends the shown text with CR LF even though the file has none, yet an empty
    // file stays empty.
    EXPECT_EQ(form->Text1->text(), "x=1\r\ny=2\r\n");
    EXPECT_EQ(form->Label1->caption(), "Complete file displayed");
    show("a.bmp");  // a picture, read as text: no message
    // A BMP read as text begins with its "BM" signature.
    EXPECT_TRUE(form->Text1->text().startsWith("BM"));
    EXPECT_TRUE(fakes.prompts.messages.empty());
    writeFile(folder + "/empty.txt", "");
    show("empty.txt");
    EXPECT_EQ(form->Text1->text(), "");
    EXPECT_EQ(form->Label1->caption(), "Complete file displayed");
}

TEST_F(FileDisplayTest, IconShowsInTheThumbnailOnlyAndItsSizeSticks) {
    picture("big.png", {800, 600});
    show("big.png");
    const QString label = form->Label1->caption();
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::blue);
    icon.save(folder + "/app.ico", "ICO");
    show("app.ico");
    EXPECT_FALSE(form->Image1->hasPicture());
    EXPECT_TRUE(form->Image2->hasPicture());
    // The icon shows at natural size, 32 + 4 = 36 pixels = 540 twips, only in the thumbnail. The
    // large box is emptied and the size caption is left as it was.
    EXPECT_FALSE(form->Image2->stretch());
    EXPECT_EQ(form->Image2->width(), 36 * 15);
    EXPECT_EQ(form->Label1->caption(), label);  // unchanged
    show("big.png");
    EXPECT_EQ(form->Image2->width(), 36 * 15);  // squeezed into the icon's size
    EXPECT_TRUE(form->Image1->hasPicture());
}

// What the boxes hold while a message is up: the message must not stand
// over the previous photo, as if that were the file it speaks of.
struct BoxesAtMessage {
    // Each default is the opposite of what the test expects, so any field the hook leaves unset
    // fails its check.
    bool image1 = true;
    bool image2 = true;
    bool fullScreen = true;
    QString text = "not asked";
    MousePointer pointer = MousePointer::Hourglass;
};

TEST_F(FileDisplayTest, FailuresEmptyTheBoxesBeforeTheirMessage) {
    picture("good.png", {50, 50});
    writeFile(folder + "/IMG_0001.xmp", "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"></x:xmpmeta>\n");
    // The length 24 is given because the header holds zero bytes that would end a plain C string.
    // 4000 filler bytes follow it.
    writeFile(folder + "/clip.mp4", QByteArray("\0\0\0\x18"
                                               "ftypmp42\0\0\0\0mp42isom",
                                               24) +
                                        QByteArray(4000, '\x11'));
    QFile photo(pictureFixture("photo_420.jpg"));
    ASSERT_TRUE(photo.open(QIODevice::ReadOnly));
    writeFile(folder + "/damaged.jpg", photo.read(120));  // cut off inside its headers
    writeFile(folder + "/text.jpg", "just some words, not a picture");
    // A PNG header that claims 60000 x 60000 pixels: over the memory budget.
    writeFile(folder + "/huge.png", pngHeaderOnly(60000, 60000));
    writeFile(folder + "/page.html", "<p>");
    writeFile(folder + "/gone.png", "listed, then removed");
    const QString notSupported = "This file type is not supported";
    const struct {
        const char* what;
        const char* name;
        QString message;
    } cases[] = {
        {"an XMP sidecar", "IMG_0001.xmp", notSupported},
        {"a video", "clip.mp4", notSupported},
        {"a damaged photo", "damaged.jpg", notSupported},
        {"a text named as a photo", "text.jpg", notSupported},
        {"a refused ending", "page.html", notSupported},
        {"a picture too large", "huge.png",
         "Pictavo is out of memory. You may need to restart Pictavo"},
        {"a file that vanished after it was listed", "gone.png",
         "Pictavo is having a problem opening this file; it may cause an error!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        show("good.png");
        ASSERT_TRUE(form->Image1->hasPicture());
        ASSERT_TRUE(form->Image2->hasPicture());
        // This stands for the full-screen view holding the last good photo, so the check covers
        // that view being cleared too.
        form->form3().Image1->setPicture(
            form->Image2->picture());  // as the full-screen view had it
        form->Text1->setText("stale");
        fakes.prompts.messages.clear();
        BoxesAtMessage atMessage;
        // The hook runs as the message is raised. It captures the boxes, the text and the pointer
        // at that moment, not after the click returns.
        fakes.prompts.onMessage = [&](const MessageRequest&) {
            atMessage = {form->Image1->hasPicture(), form->Image2->hasPicture(),
                         form->form3().Image1->hasPicture(), form->Text1->text(),
                         form->mousePointer()};
        };
        const int index = form->File1->items().indexOf(c.name);
        ASSERT_GE(index, 0);
        // The file is removed only after its index is found, so it is listed but missing when
        // clicked.
        if (QString(c.name) == "gone.png") QFile::remove(folder + "/gone.png");
        form->File1->userClick(index);
        // The hook is cleared so that later clicks cannot write into this loop's atMessage once it
        // is gone.
        fakes.prompts.onMessage = nullptr;

        ASSERT_EQ(fakes.prompts.texts(), QStringList{c.message});
        EXPECT_EQ(fakes.prompts.messages[0].buttons, Buttons::Ok);
        EXPECT_FALSE(atMessage.image1);
        EXPECT_FALSE(atMessage.image2);
        EXPECT_FALSE(atMessage.fullScreen);
        EXPECT_EQ(atMessage.text, "");
        EXPECT_EQ(atMessage.pointer, MousePointer::Default);
        // And so they stay.
        EXPECT_FALSE(form->Image1->hasPicture());
        EXPECT_FALSE(form->Image2->hasPicture());
        EXPECT_EQ(form->selected->caption(), folder + "/" + c.name);
    }
}

// The one classification behind the file display and the slideshow.
TEST_F(FileDisplayTest, WhatAFileShowsAsDependsOnTheViewerAndTheFile) {
    picture("photo.png", {10, 10});
    picture("app.ico", {16, 16}, "ICO");
    writeFile(folder + "/damaged.png", "not a picture");
    writeFile(folder + "/notes.txt", "a\rb");
    writeFile(folder + "/huge.png", pngHeaderOnly(60000, 60000));
    enum { Pictures, Texts, Neither };
    const struct {
        int viewer;
        const char* name;
        ShownAs as;
        PictureFailure failure;
    } cases[] = {
        {Pictures, "photo.png", ShownAs::Picture, PictureFailure::None},
        {Pictures, "app.ico", ShownAs::Icon, PictureFailure::None},
        {Pictures, "notes.txt", ShownAs::Refused, PictureFailure::None},
        {Pictures, "damaged.png", ShownAs::Picture, PictureFailure::NotAPicture},
        {Pictures, "huge.png", ShownAs::Picture, PictureFailure::OutOfMemory},
        {Pictures, "gone.png", ShownAs::Nothing, PictureFailure::Other},
        {Pictures, "gone.txt", ShownAs::Nothing, PictureFailure::Other},  // before the ending
        {Texts, "photo.png", ShownAs::Text, PictureFailure::None},
        {Texts, "gone.txt", ShownAs::Nothing, PictureFailure::Other},
        {Neither, "notes.txt", ShownAs::Nothing, PictureFailure::None},
    };
    for (const auto& c : cases) {
        // Neither turns both viewer options off, and then even an existing text file shows as
        // nothing.
        form->Option1->setValue(c.viewer == Texts);
        form->Option2->setValue(c.viewer == Pictures);
        const FileToShow shown = form->display().whatToShow(folder + "/" + c.name);
        EXPECT_EQ(shown.as, c.as) << c.name;
        EXPECT_EQ(shown.failure, c.failure) << c.name;
        // A missing file fails as Other with the system's error text, whatever its ending or
        // viewer, before any ending is checked.
        if (c.failure == PictureFailure::Other) {
            EXPECT_EQ(shown.errorText, "No such file or directory");
        }
        if (c.as == ShownAs::Text) {
            // A PNG file starts with the byte 0x89 followed by "PNG", so characters 1 to 3 show
            // that the raw file was read as text.
            EXPECT_EQ(shown.text.mid(1, 3), "PNG");
            EXPECT_EQ(shown.label, "Complete file displayed");
        }
    }
}

TEST_F(FileDisplayTest, ClickDuringASlideshowOnlyMovesTheSelection) {
    picture("a.png", {10, 10});
    picture("b.png", {20, 20});
    show("a.png");
    // A disabled Start button marks a running slideshow. The click only moves the list's
    // selection, while the caption and size label still describe a.png.
    form->Start->setEnabled(false);
    form->File1->userClick(form->File1->items().indexOf("b.png"));
    EXPECT_EQ(form->File1->fileName(), "b.png");
    EXPECT_EQ(form->Label1->caption(), "Actual image size 10 X 10");
    EXPECT_TRUE(form->selected->caption().endsWith("a.png"));
}

// A click decodes the next picture of the list in the background, at the
// size the display would load it, so that the next click finds it ready.
TEST_F(FileDisplayTest, ClickReadsTheNextPictureAheadAtItsShownSize) {
    picture("a.png", {10, 10});
    picture("b.png", {1600, 1200});
    picture("c.ico", {16, 16}, "ico");
    picture("d.png", {20, 20});
    PicturePrefetcher& ahead = form->display().prefetcher();
    const struct {
        QString clicked;
        QString next;  // empty: nothing is read ahead
    } cases[] = {{"a.png", "b.png"}, {"b.png", ""}, {"d.png", ""}};
    for (const auto& c : cases) {
        show(c.clicked);
        for (const QString& name : form->File1->items()) {
            // showRequest gives the request the display would make for each name, and only the
            // expected next name finds a ready result.
            const PictureRequest request = form->display().showRequest(folder + "/" + name);
            const std::optional<PictureResult> ready = ahead.take(request);
            EXPECT_EQ(ready.has_value(), name == c.next)
                << c.clicked.toStdString() << " " << name.toStdString();
            if (ready && name == "b.png") {
                EXPECT_EQ(ready->picture.naturalSize, QSize(1600, 1200));
                // The ready image is decoded no larger than the request allows and keeps its 4:3
                // shape.
                EXPECT_EQ(ready->picture.image.size(),
                          QSize(1600, 1200).scaled(request.maxDecodeSize, Qt::KeepAspectRatio));
            }
        }
    }
}

TEST_F(FileDisplayTest, NothingIsReadAheadForTheTextViewer) {
    picture("a.png", {10, 10});
    picture("b.png", {20, 20});
    form->Option1->setValue(true);
    show("a.png");
    // With the text viewer on, b.png gets no read-ahead after a.png is clicked.
    EXPECT_FALSE(form->display().prefetcher().take(form->display().showRequest(folder + "/b.png")));
}

// What the next click shows is the file as it is then, not as it was read ahead.
TEST_F(FileDisplayTest, APictureChangedAfterItWasReadAheadIsReadAgain) {
    picture("a.png", {10, 10});
    picture("b.png", {30, 30});
    show("a.png");
    // b.png is replaced after a.png's click has already read it ahead. The next click must show
    // the new 70 × 20 blue image, not the earlier 30 × 30 red one.
    QFile::remove(folder + "/b.png");
    QImage changed(70, 20, QImage::Format_RGB32);
    changed.fill(Qt::blue);
    ASSERT_TRUE(changed.save(folder + "/b.png"));
    // Index 1 is b.png in this two-file list.
    form->File1->userClick(1);
    EXPECT_EQ(form->Label1->caption(), "Actual image size 70 X 20");
    EXPECT_EQ(form->Image2->picture().image.pixel(0, 0), QColor(Qt::blue).rgb());
}

}  // namespace
