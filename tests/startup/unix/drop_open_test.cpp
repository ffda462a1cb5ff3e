// Dropping files on the start-up screen or the main window: a file opens as
// the command line would open it, a folder opens in the file list, and only
// local files are taken.

#include "startup/drop_open.h"

#include "core/settings/settings.h"
#include "startup/frm_splash.h"
#include "startup/startup_fixture.h"
#include "support/picture_fixtures.h"

namespace pictavo::test {
namespace {

QList<QUrl> local(const QStringList& paths) {
    QList<QUrl> urls;
    for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
    return urls;
}

TEST(DroppedLocalPath, TakesTheFirstItemWhenItIsLocal) {
    EXPECT_EQ(DroppedLocalPath(local({"/home/me/My Photos/a.jpg"})), "/home/me/My Photos/a.jpg");
    EXPECT_EQ(DroppedLocalPath(local({"/home/me/b.jpg", "/home/me/a.jpg"})), "/home/me/b.jpg");
    EXPECT_EQ(DroppedLocalPath(local({"/home/me/Photos"})), "/home/me/Photos");
    EXPECT_EQ(DroppedLocalPath({}), std::nullopt);
    for (const char* remote :
         {"https://example.org/a.jpg", "smb://server/share/a.jpg", "sftp://host/home/me/a.jpg"}) {
        SCOPED_TRACE(remote);
        EXPECT_EQ(DroppedLocalPath({QUrl(remote)}), std::nullopt);
        EXPECT_EQ(DroppedLocalPath({QUrl(remote), QUrl::fromLocalFile("/home/me/a.jpg")}),
                  std::nullopt);
    }
}

class DropOpenTest : public StartUpTest {
protected:
    DropOpenTest() {
        addPicture(pictures + "/a.jpg");
        addPicture(pictures + "/Beach.JPG", Qt::blue);
        writeFile(pictures + "/notes.txt", "first line\n");
        writeFile(pictures + "/page.html", "<p>\n");
        addPicture(home.file("Holiday/sea.gif"));
        addPicture(home.file("Holiday/sun.bmp"));
    }
    // A drop on the start-up screen; the screen stays up unless the drop opened.
    FrmSplash& dropOnStartUpScreen(const QString& path) {
        splash = std::make_unique<FrmSplash>(programFolder, QString(), mainWindow());
        splash->setVisible(true);
        splash->openDropped(path);
        return *splash;
    }
    std::unique_ptr<FrmSplash> splash;
};

TEST_F(DropOpenTest, EachKindOfDropOnTheStartUpScreen) {
    const struct {
        const char* what;
        QString path;
        bool opens;
        const char* viewer;  // "picture", "text" or "" when nothing opened
        QString folder;
        const char* selected;
        QStringList messages;
    } cases[] = {
        {"a picture", pictures + "/Beach.JPG", true, "picture", pictures, "Beach.JPG", {}},
        {"a text file", pictures + "/notes.txt", true, "text", pictures, "notes.txt", {}},
        {"a folder", home.file("Holiday"), true, "picture", home.file("Holiday"), "", {}},
        {"an unknown type",
         pictures + "/page.html",
         false,
         "",
         pictures,
         "",
         {"Not a recogonized format."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        form.reset();
        OpenedByArgument = false;
        fakes.prompts.messages.clear();
        FrmSplash& s = dropOnStartUpScreen(c.path);

        EXPECT_EQ(fakes.prompts.texts(), c.messages);
        EXPECT_EQ(s.visible(), !c.opens);
        ASSERT_TRUE(form);
        EXPECT_EQ(form->visible(), c.opens);
        EXPECT_EQ(form->Dir1->path(), c.folder);
        if (!c.opens) continue;
        form->paint();  // the first paint lists a folder opened without a file
        EXPECT_EQ(form->File1->path(), c.folder);
        EXPECT_EQ(form->Option1->value(), QString(c.viewer) == "text");
        EXPECT_EQ(form->File1->fileName(), c.selected);
        if (QString(c.selected).isEmpty()) {
            // Listed with the pattern in use: "*.bmp" on a first start.
            EXPECT_EQ(form->File1->items(), QStringList({"sun.bmp"}));
        } else {
            EXPECT_EQ(CurrentFile, c.path);
            EXPECT_EQ(form->selected->caption(), c.path);
        }
    }
}

TEST_F(DropOpenTest, ADropOnTheMainWindowOpensThere) {
    const MainWindowAccess main = mainWindow();
    main().show();
    form->paint();
    form->File1->userClick(0);

    EXPECT_TRUE(OpenDroppedPath(pictures + "/notes.txt", main));
    EXPECT_TRUE(form->Option1->value());
    EXPECT_EQ(form->File1->fileName(), "notes.txt");
    EXPECT_TRUE(form->Text1->text().startsWith("first line"));

    EXPECT_TRUE(OpenDroppedPath(home.file("Holiday"), main));
    EXPECT_EQ(form->File1->path(), home.file("Holiday"));
    EXPECT_EQ(form->selected->caption(), "");  // the folder change cleared the shown file

    fakes.prompts.messages.clear();
    EXPECT_FALSE(OpenDroppedPath(pictures + "/page.html", main));
    EXPECT_EQ(fakes.prompts.texts(), QStringList{"Not a recogonized format."});
    EXPECT_TRUE(form->visible());
}

// A phone photo dropped on a window that lists the JPEGs of another folder:
// it opens in its own folder, listed by its ending, as a double-click would.
TEST_F(DropOpenTest, ADroppedPhonePhotoShowsInItsFolder) {
    const QString phone = home.file("Phone");
    QDir().mkpath(phone);
    ASSERT_TRUE(QFile::copy(pictureFixture("heif_plain.heic"), phone + "/IMG_0001.HEIC"));
    addPicture(phone + "/IMG_0002.JPG");
    const MainWindowAccess main = mainWindow();
    ASSERT_TRUE(OpenDroppedPath(pictures + "/Beach.JPG", main));
    ASSERT_EQ(form->Combo1->text(), "*.jpg");
    ASSERT_TRUE(form->Image1->hasPicture());

    EXPECT_TRUE(OpenDroppedPath(phone + "/IMG_0001.HEIC", main));
    EXPECT_TRUE(fakes.prompts.messages.empty()) << fakes.prompts.texts().join('|').toStdString();
    EXPECT_EQ(form->File1->path(), phone);
    EXPECT_TRUE(form->Option2->value());
    EXPECT_EQ(form->Combo1->text(), "*.heic");
    EXPECT_EQ(form->File1->items(), QStringList{"IMG_0001.HEIC"});
    EXPECT_EQ(form->File1->fileName(), "IMG_0001.HEIC");
    EXPECT_EQ(CurrentFile, phone + "/IMG_0001.HEIC");
    EXPECT_TRUE(form->Image1->hasPicture());
    EXPECT_EQ(form->Image1->picture().sourcePath, phone + "/IMG_0001.HEIC");
}

}  // namespace
}  // namespace pictavo::test
