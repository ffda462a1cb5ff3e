// Opening a file named on the command line, with the paths of a freedesktop
// system: the main window's drive, folder, viewer and pattern are set and the
// named file is selected and shown.

#include "startup/command_line.h"

#include <QFile>
#include <atomic>

#include "core/browsing/picture_endings.h"
#include "core/display/file_display.h"
#include "core/pictures/picture_loader.h"
#include "core/pictures/picture_prefetch.h"
#include "core/settings/settings.h"
#include "startup/startup_fixture.h"
#include "support/picture_fixtures.h"

namespace pictavo::test {
namespace {

// The exact prompt text shown when a named file's type is neither a picture nor a text type; the
// tests compare it character for character, so it must match the program's message as it stands.
const QString kNotRecognized = QStringLiteral("Not a recogonized format.");

// CommandLineText joins the arguments with single spaces, so a path the shell split at a space
// comes back whole: {"/home/me/My", "Photos/a.jpg"} gives the same text as the one quoted
// argument, and no arguments give an empty string.
TEST(CommandLineText, JoinsTheArgumentsAsTheShellPassedThem) {
    EXPECT_EQ(CommandLineText({}), "");
    EXPECT_EQ(CommandLineText({"/home/me/My Photos/a.jpg"}), "/home/me/My Photos/a.jpg");
    EXPECT_EQ(CommandLineText({"/home/me/My", "Photos/a.jpg"}), "/home/me/My Photos/a.jpg");
    EXPECT_EQ(CommandLineText({"main"}), "main");
}

// Fixture that opens a command-line file into the main window StartUpTest builds, then reads back
// the file list, the selection and the prompts the fakes record.
class CommandLineTest : public StartUpTest {
protected:
    // Returns OpenCommandLineFile's result; the cases below show it true for bad commands, where
    // nothing opens, and false only for an unknown type.
    bool open(const QString& text) { return OpenCommandLineFile(text, mainWindow()); }
    QStringList listed() const { return form->File1->items(); }
    QString selectedName() const { return form->File1->fileName(); }
    // A bad command still builds the main window and shows it, with exactly one prompt of the
    // given text and OpenedByArgument left false.
    void expectBadCommand(const QString& message) {
        EXPECT_EQ(fakes.prompts.texts(), QStringList{message});
        ASSERT_TRUE(form);
        EXPECT_TRUE(form->visible());
        EXPECT_FALSE(OpenedByArgument);
    }
};

// Only the two .jpg files are listed because the pattern comes from the opened file's ending, so
// c.gif stays out; the blue pixel proves Image2 shows b.jpg rather than the first listed file.
TEST_F(CommandLineTest, APictureOpensSelectedAndShownInThePictureViewer) {
    addPicture(pictures + "/a.jpg");
    addPicture(pictures + "/b.jpg", Qt::blue);
    addPicture(pictures + "/c.gif");
    ASSERT_TRUE(open(pictures + "/b.jpg"));
    EXPECT_TRUE(fakes.prompts.messages.empty()) << fakes.prompts.texts().join('|').toStdString();
    EXPECT_TRUE(form->visible());
    EXPECT_EQ(form->Dir1->path(), pictures);
    // Option2 and Combo1 belong to the picture viewer, Option1 and Combo2 to the text viewer, as
    // the case loop below checks both ways.
    EXPECT_TRUE(form->Option2->value());
    EXPECT_TRUE(form->Combo1->visible());
    EXPECT_FALSE(form->Combo2->visible());
    EXPECT_EQ(form->Combo1->text(), "*.jpg");
    EXPECT_EQ(listed(), (QStringList{"a.jpg", "b.jpg"}));
    EXPECT_EQ(selectedName(), "b.jpg");
    EXPECT_EQ(CurrentFile, pictures + "/b.jpg");
    EXPECT_EQ(form->selected->caption(), pictures + "/b.jpg");
    EXPECT_EQ(form->Image2->picture().image.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_TRUE(OpenedByArgument);
}

// Each case opens a file whose ending differs in case or length and expects its lower-case ending
// as the pattern, e.g. PHOTO.JPG gives *.jpg; text endings switch to Option1 and put the pattern
// in Combo2 instead.
TEST_F(CommandLineTest, NamesAndExtensionsAreComparedInLowerCase) {
    const struct {
        const char* name;
        const char* file;
        const char* pattern;
        bool text;
    } cases[] = {
        {"upper-case name and extension", "PHOTO.JPG", "*.jpg", false},
        {"four-letter extension", "Holiday.JPEG", "*.jpeg", false},
        {"jpe", "scan.jpe", "*.jpe", false},
        {"bitmap", "Logo.Bmp", "*.bmp", false},
        {"metafile", "chart.wmf", "*.wmf", false},
        {"text", "README.TXT", "*.txt", true},
        {"batch file", "run.bat", "*.bat", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Dropping the window makes each case build a fresh one; OpenedByArgument is global and
        // would otherwise carry over from the previous case.
        form.reset();
        OpenedByArgument = false;
        const QString path = pictures + '/' + c.file;
        if (c.text)
            writeFile(path, "some text\n");
        else
            addPicture(path);
        ASSERT_TRUE(open(path));
        EXPECT_EQ(selectedName(), c.file);
        EXPECT_EQ(form->Option1->value(), c.text);
        EXPECT_EQ(form->Option2->value(), !c.text);
        EXPECT_EQ((c.text ? form->Combo2 : form->Combo1)->text(), c.pattern);
        EXPECT_EQ(form->File1->pattern(), c.pattern);
        EXPECT_EQ(form->selected->caption(), path);
    }
    EXPECT_TRUE(fakes.prompts.messages.empty()) << fakes.prompts.texts().join('|').toStdString();
}

// A case-sensitive file system lets all three names exist at once; the colour read back proves the
// exact spelling was opened, not a name matched without case.
TEST_F(CommandLineTest, TheNameSpelledExactlyIsTheFileShown) {
    // Three files whose names differ only in letter case, each its own colour.
    addPicture(pictures + "/A.jpg", Qt::red);
    addPicture(pictures + "/a.jpg", Qt::green);
    addPicture(pictures + "/A.JPG", Qt::blue);
    const struct {
        const char* name;
        QColor color;
    } cases[] = {
        {"A.jpg", Qt::red},
        {"a.jpg", Qt::green},
        {"A.JPG", Qt::blue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form.reset();
        OpenedByArgument = false;
        ASSERT_TRUE(open(pictures + '/' + c.name));
        EXPECT_EQ(selectedName(), c.name);
        EXPECT_EQ(CurrentFile, pictures + '/' + c.name);
        EXPECT_EQ(form->selected->caption(), pictures + '/' + c.name);
        EXPECT_EQ(form->Image2->picture().image.pixelColor(0, 0), c.color);
    }
}

// Double-clicked in the file manager: a phone's, a camera's or a web picture
// opens in the picture viewer, listed with the other files of its ending.
TEST_F(CommandLineTest, EveryFormatThePictureViewerShowsOpensInIt) {
    const struct {
        const char* what;
        const char* file;
        const char* fixture;
        const char* pattern;
    } cases[] = {
        {"a phone's HEIC", "IMG_0001.HEIC", "heif_plain.heic", "*.heic"},
        {"HEIF", "still.heif", "heif_plain.heic", "*.heif"},
        {"AVIF", "frame.avif", "avif_plain.avif", "*.avif"},
        {"WebP", "web.webp", "colour/adobe.webp", "*.webp"},
        {"PNG", "shot.png", "colour/adobe.png", "*.png"},
        {"TIFF", "scan.tif", "colour/adobe.tif", "*.tif"},
        {"TIFF, four letters", "Scan.TIFF", "colour/adobe.tif", "*.tiff"},
        {"DNG", "DSC_0001.DNG", "raw_preview.dng", "*.dng"},
        {"a RAW file by its maker's ending", "DSC_0002.nef", "raw_preview.dng", "*.nef"},
    };
    // Each format gets its own folder under Camera/, named after the case, so the listing can only
    // hold that file and beside.jpg.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        form.reset();
        OpenedByArgument = false;
        fakes.prompts.messages.clear();
        // A folder of its own, with a JPEG beside the file that its pattern leaves out.
        const QString folder = home.file(QStringLiteral("Camera/") + c.what);
        const QString path = folder + '/' + c.file;
        QDir().mkpath(folder);
        ASSERT_TRUE(QFile::copy(pictureFixture(c.fixture), path));
        addPicture(folder + "/beside.jpg");

        ASSERT_TRUE(open(path));
        EXPECT_TRUE(fakes.prompts.messages.empty())
            << fakes.prompts.texts().join('|').toStdString();
        EXPECT_TRUE(form->visible());
        EXPECT_TRUE(form->Option2->value());
        EXPECT_TRUE(form->Combo1->visible());
        EXPECT_EQ(form->Combo1->text(), c.pattern);
        EXPECT_EQ(form->File1->pattern(), c.pattern);
        // beside.jpg is not listed because the pattern is the opened file's ending; for Scan.TIFF
        // that is *.tiff, not *.tif.
        EXPECT_EQ(listed(), QStringList{c.file});
        EXPECT_EQ(selectedName(), c.file);
        EXPECT_EQ(CurrentFile, path);
        // Both picture boxes must hold the decoded picture, not only the viewer's.
        EXPECT_TRUE(form->Image2->hasPicture());
        EXPECT_TRUE(form->Image1->hasPicture());
        EXPECT_TRUE(OpenedByArgument);
        // Its decode may start before the settings can be read, and is the one shown.
        EXPECT_EQ(CommandLinePicturePath(path, false), path);
    }
}

// Every ending of the list fits the extension step's four or five characters
// and is a picture, also while the settings cannot be read yet.
TEST_F(CommandLineTest, EveryReadableEndingIsAPicture) {
    // The endings are stored without the dot; the name uses the upper-cased ending (e.g.
    // Photo.HEIC) to show CommandLineExtension lower-cases it to .heic.
    for (const QString& ending : kReadablePictureEndings) {
        SCOPED_TRACE(ending.toStdString());
        const QString name = QStringLiteral("Photo.") + ending.toUpper();
        EXPECT_EQ(CommandLineExtension(name), '.' + ending);
        // CommandLineFileKind takes the dotted lower-case ending and must answer Picture for every
        // listed ending.
        EXPECT_EQ(CommandLineFileKind('.' + ending), Viewer::Picture);
        const QString path = addPicture(pictures + '/' + name);
        EXPECT_EQ(CommandLinePicturePath(path, false), path);
    }
}

// two.JPE is listed with one.jpe under *.jpe, so the file list matches its pattern without case;
// three.jpg stays out.
TEST_F(CommandLineTest, AJpeListsTheJpeFilesOfItsFolder) {
    addPicture(pictures + "/one.jpe");
    addPicture(pictures + "/two.JPE");
    addPicture(pictures + "/three.jpg");
    ASSERT_TRUE(open(pictures + "/two.JPE"));
    EXPECT_EQ(listed(), (QStringList{"one.jpe", "two.JPE"}));
    EXPECT_EQ(selectedName(), "two.JPE");
}

// Only the quote at each end is removed; the space inside stays part of the name.
TEST_F(CommandLineTest, QuotesAtTheEndsAreDropped) {
    addPicture(pictures + "/My Photo.jpg");
    ASSERT_TRUE(open('"' + pictures + "/My Photo.jpg\""));
    EXPECT_EQ(selectedName(), "My Photo.jpg");
    EXPECT_TRUE(fakes.prompts.messages.empty());
}

// A fake drive whose root is the file's folder: both the drive box and the folder box are set to
// that root.
TEST_F(CommandLineTest, AFileInADrivesRootFolderOpensWithThatFolder) {
    const QString card = home.file("card");
    fakes.drives.list << Drive{card, "CARD", "/dev/sdb1", "vfat"};
    addPicture(card + "/PHOTO.JPG");
    ASSERT_TRUE(open(card + "/PHOTO.JPG"));
    EXPECT_EQ(form->Drive1->drive(), card);
    EXPECT_EQ(form->Dir1->path(), card);
    EXPECT_EQ(selectedName(), "PHOTO.JPG");
    EXPECT_EQ(form->selected->caption(), card + "/PHOTO.JPG");
}

// Each text gives "<text> is a bad command." yet open returns true and the window shows; a
// trailing space or a capital letter is neither trimmed nor folded, so "main " and "Main" are
// refused too.
TEST_F(CommandLineTest, WhatIsNoLocalFileIsABadCommandAndTheMainWindowOpens) {
    addPicture(pictures + "/a.jpg");
    const QString cases[] = {
        "Pictures/a.jpg",                 // relative
        "//server/share/a.jpg",           // network path
        "smb://server/share/a.jpg",       // URL
        "file://" + pictures + "/a.jpg",  // URL
        pictures + "/missing.jpg",
        pictures,  // a folder
        "main ",
        "Main",
    };
    for (const QString& text : cases) {
        SCOPED_TRACE(text.toStdString());
        form.reset();
        fakes.prompts.messages.clear();
        EXPECT_TRUE(open(text));
        expectBadCommand(text + " is a bad command.");
    }
}

// A lone quote or a pair of quotes leaves an empty path once the ends are dropped, which gives
// "Cannot open file" rather than the bad-command text.
TEST_F(CommandLineTest, NothingLeftAfterTheQuotesCannotBeOpened) {
    for (const QString text : {"\"\"", "\""}) {
        SCOPED_TRACE(text.toStdString());
        form.reset();
        fakes.prompts.messages.clear();
        EXPECT_TRUE(open(text));
        expectBadCommand("Cannot open file");
    }
}

// A local file of unknown type: open returns false and the main window is made but kept hidden,
// with its folder already set to the file's folder; noextension checks a name with no dot.
TEST_F(CommandLineTest, AnUnknownTypeLeavesTheStartUpScreenUp) {
    const char* files[] = {"page.html", "notes.md", "archive.gz", "icon.ico", "noextension"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        form.reset();
        fakes.prompts.messages.clear();
        const QString path = writeFile(home.file("Downloads/") + file, "x");
        EXPECT_FALSE(open(path));
        EXPECT_EQ(fakes.prompts.texts(), QStringList{kNotRecognized});
        ASSERT_TRUE(form) << "the folder is set in the hidden main window";
        EXPECT_FALSE(form->visible());
        EXPECT_EQ(form->Dir1->path(), home.file("Downloads"));
        EXPECT_FALSE(OpenedByArgument);
    }
}

// Cases show slots Type2 and Type4 as picture types and Type5 and Type6 as text types; a stored
// upper-case *.PCX still matches notes.pcx, and a text slot holding *.png leaves shot.png in the
// picture viewer.
TEST_F(CommandLineTest, TheUsersTypesCountInTheirSlotsOrder) {
    const struct {
        const char* name;
        const char* slot;
        const char* stored;
        const char* file;
        bool text;
    } cases[] = {
        {"an icon added as a picture type", "Type2", "*.ico", "Icon.ICO", false},
        {"a text type stored in upper case", "Type6", "*.PCX", "notes.pcx", true},
        {"a picture type in the last picture slot", "Type4", "*.tga", "shot.tga", false},
        {"a text type named like a format the viewer shows", "Type5", "*.png", "shot.png", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form.reset();
        fakes.prompts.messages.clear();
        // Every slot is emptied first so only the slot written next holds a user type in this
        // case.
        for (int slot = 1; slot <= 8; ++slot)
            fakes.settings.write("Pictavo", "Settings", QStringLiteral("Type%1").arg(slot),
                                 QString());
        fakes.settings.write("Pictavo", "Settings", c.slot, c.stored);
        const QString path = c.text ? writeFile(pictures + '/' + c.file, "text\n")
                                    : addPicture(pictures + '/' + c.file);
        ASSERT_TRUE(open(path));
        EXPECT_TRUE(fakes.prompts.messages.empty())
            << fakes.prompts.texts().join('|').toStdString();
        EXPECT_EQ(form->Option1->value(), c.text);
        EXPECT_EQ(form->Combo1->visible(), !c.text);
        EXPECT_EQ(form->Combo2->visible(), c.text);
        EXPECT_EQ(selectedName(), c.file);
    }
}

// The stored LastPath, LastWindow and LastPattern point at another folder and a *.log pattern;
// opening a.gif must override all three.
TEST_F(CommandLineTest, TheOpenedFileWinsOverTheStoredFolderAndViewer) {
    const QString other = home.file("Texts");
    writeFile(other + "/old.log", "old\n");
    fakes.settings.write("Pictavo", "Settings", "LastPath", other);
    fakes.settings.write("Pictavo", "Settings", "LastWindow", "2");
    fakes.settings.write("Pictavo", "Settings", "LastPattern", "*.log");
    addPicture(pictures + "/a.gif");
    ASSERT_TRUE(open(pictures + "/a.gif"));
    EXPECT_EQ(form->Dir1->path(), pictures);
    EXPECT_TRUE(form->Option2->value());
    EXPECT_TRUE(form->Combo1->visible());
    EXPECT_FALSE(form->Combo2->visible());
    EXPECT_EQ(selectedName(), "a.gif");
}

// The first paint after a command-line open clears OpenedByArgument and leaves Started at 0 and
// the selection as it was; the second sets Started to kTrue and lists the folder by the opened
// file's pattern, so c.bmp stays out.
TEST_F(CommandLineTest, TheFirstPaintKeepsTheOpenedFileAndTheNextFillsTheList) {
    addPicture(pictures + "/a.jpg");
    addPicture(pictures + "/b.jpg");
    addPicture(pictures + "/c.bmp");
    ASSERT_TRUE(open(pictures + "/b.jpg"));
    form->paint();
    EXPECT_FALSE(OpenedByArgument);
    EXPECT_EQ(form->fields.Started, 0);
    EXPECT_EQ(selectedName(), "b.jpg");
    form->paint();
    EXPECT_EQ(form->fields.Started, kTrue);
    EXPECT_EQ(form->File1->path(), pictures);
    EXPECT_EQ(listed(), (QStringList{"a.jpg", "b.jpg"}));
    EXPECT_EQ(form->selected->caption(), pictures + "/b.jpg");
}

// Through both paints the list index stays the file's place in the listing (a=0, b=1, c=2) and the
// colour stays that file's, so neither paint moves the selection to the first item.
TEST_F(CommandLineTest, TheNamedFileStaysSelectedAfterTheFirstAndSecondPaint) {
    addPicture(pictures + "/a.jpg", Qt::red);
    addPicture(pictures + "/b.jpg", Qt::green);
    addPicture(pictures + "/c.jpg", Qt::blue);
    const struct {
        const char* name;
        int index;
        QColor color;
    } cases[] = {{"a.jpg", 0, Qt::red}, {"b.jpg", 1, Qt::green}, {"c.jpg", 2, Qt::blue}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form.reset();
        ASSERT_TRUE(open(pictures + '/' + c.name));
        for (int paint = 1; paint <= 2; ++paint) {
            SCOPED_TRACE(paint);
            form->paint();
            EXPECT_EQ(form->File1->listIndex(), c.index);
            EXPECT_EQ(selectedName(), c.name);
            EXPECT_EQ(CurrentFile, pictures + '/' + c.name);
            EXPECT_EQ(form->Image2->picture().image.pixelColor(0, 0), c.color);
        }
        EXPECT_EQ(form->fields.Started, kTrue);
    }
}

// CommandLinePicturePath must name exactly the file OpenCommandLineFile will display, or nothing;
// with Type2 *.tga stored, shot.tga gets a path, while icon.ico, though *.ico sits in Type3, gets
// none.
TEST_F(CommandLineTest, ThePicturePathIsTheFileTheDisplayLoads) {
    fakes.settings.write("Pictavo", "Settings", "Type2", "*.tga");
    fakes.settings.write("Pictavo", "Settings", "Type3", "*.ico");
    const struct {
        const char* name;
        QString text;
        QString file;  // empty: no picture is shown fitted
    } cases[] = {
        {"upper-case name", pictures + "/PHOTO.JPG", "PHOTO.JPG"},
        {"quoted, with a space", '"' + pictures + "/My Photo.jpeg\"", "My Photo.jpeg"},
        {"a user picture type", pictures + "/shot.tga", "shot.tga"},
        {"a phone photo", pictures + "/IMG_0001.HEIC", "IMG_0001.HEIC"},
        {"folder spelled loosely", pictures + "//./loose.gif", "loose.gif"},
        {"a text file", pictures + "/notes.txt", ""},
        {"an icon added as a picture type", pictures + "/icon.ico", ""},
        {"an unknown type", pictures + "/page.html", ""},
        {"a missing file", pictures + "/missing.jpg", ""},
        {"a relative path", "Pictures/PHOTO.JPG", ""},
        {"main", "main", ""},
    };
    for (const char* file :
         {"PHOTO.JPG", "My Photo.jpeg", "shot.tga", "IMG_0001.HEIC", "loose.gif", "icon.ico"})
        addPicture(pictures + '/' + file);
    writeFile(pictures + "/notes.txt", "text\n");
    writeFile(pictures + "/page.html", "<p>\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Called with one argument, as before any window exists; value_or turns no path into an
        // empty string, and the loosely spelled folder comes back with //./ collapsed to /.
        const QString path = CommandLinePicturePath(c.text).value_or(QString());
        if (c.file.isEmpty()) {
            EXPECT_EQ(path, QString());
            continue;
        }
        form.reset();
        fakes.prompts.messages.clear();
        ASSERT_TRUE(open(c.text));
        EXPECT_EQ(path, pictures + '/' + c.file);
        EXPECT_EQ(path, CurrentFile) << "the decode started early would not be used";
    }
}

// As the program opens a file: its decode starts before the main window is
// made, and the window's display takes it over.
class EarlyDecodeTest : public CommandLineTest {
protected:
    // Follows the start-up order: the prefetcher starts decoding the fitted request for the
    // picture path before any window exists, and the window factory hands it to the display only
    // when it first creates the form; later factory calls reuse the window and leave the
    // prefetcher alone.
    bool openWithEarlyDecode(const QString& text) {
        auto early = std::make_unique<PicturePrefetcher>([this](const PictureRequest& request) {
            ++earlyLoads;
            // earlyResult lets a test substitute the decoded result, such as a green picture or a
            // failure, so the shown colour tells which decode was used.
            return earlyResult ? *earlyResult : loadPicture(request);
        });
        if (const auto path = CommandLinePicturePath(text))
            early->prefetch(FileDisplay::fittedRequest(*path));
        const MainWindowAccess makeWindow = mainWindow();
        return OpenCommandLineFile(text, [&] {
            // Read before makeWindow(), which creates form, so the prefetcher is adopted only by a
            // newly made window.
            const bool fresh = !form;
            MainWindowControls controls = makeWindow();
            if (fresh) form->display().adoptPrefetch(std::move(early));
            return controls;
        });
    }
    QColor shownColour() const { return form->Image2->picture().image.pixelColor(0, 0); }

    std::atomic<int> earlyLoads = 0;
    // Empty: the early loader decodes the file itself.
    std::optional<PictureResult> earlyResult;
};

// The file on disk is blue but the early result is green with the same path: green on screen means
// the display took the prefetched result instead of decoding again, and one early load means the
// prefetch ran once.
TEST_F(EarlyDecodeTest, TheDisplayShowsThePictureDecodedEarly) {
    addPicture(pictures + "/a.jpg", Qt::blue);
    PictureResult marked;
    marked.picture.image = QImage(32, 24, QImage::Format_RGB32);
    marked.picture.image.fill(Qt::green);
    marked.picture.naturalSize = QSize(32, 24);
    marked.picture.path = pictures + "/a.jpg";
    earlyResult = marked;
    ASSERT_TRUE(openWithEarlyDecode(pictures + "/a.jpg"));
    EXPECT_EQ(earlyLoads, 1);
    EXPECT_EQ(shownColour(), QColor(Qt::green)) << "the display decoded the file again";
    EXPECT_TRUE(fakes.prompts.messages.empty());
    EXPECT_TRUE(OpenedByArgument);

    // Taken once: showing the file again reads it.
    form->File1->userClick(form->File1->listIndex());
    EXPECT_EQ(shownColour(), QColor(Qt::blue));
}

// Each case opens plainly, then with an early decode, and compares prompts and whether a picture
// shows; a damaged file is decoded early for real, while a good file gets a forced early failure.
TEST_F(EarlyDecodeTest, WhatCannotBeShownGivesTheSameMessageAsWithoutIt) {
    const struct {
        const char* name;
        const char* content;  // empty: a picture
        bool earlyFails;
    } cases[] = {
        {"a damaged picture", "not a picture at all", false},
        {"an early decode that failed", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = pictures + "/" + c.name + ".jpg";
        // A non-empty content string means a damaged file; an empty one means a real blue picture.
        if (*c.content)
            writeFile(path, c.content);
        else
            addPicture(path, Qt::blue);

        form.reset();
        fakes.prompts.messages.clear();
        ASSERT_TRUE(open(path));
        const QStringList withoutEarlyDecode = fakes.prompts.texts();
        const bool shownWithout = form->Image2->hasPicture();

        form.reset();
        fakes.prompts.messages.clear();
        OpenedByArgument = false;
        earlyResult.reset();
        // An early failure for a file that decodes fine: matching prompts and the blue picture
        // show the display decodes again rather than reporting the early failure.
        if (c.earlyFails) earlyResult = PictureResult{{}, PictureFailure::Other, "gone"};
        ASSERT_TRUE(openWithEarlyDecode(path));
        EXPECT_EQ(fakes.prompts.texts(), withoutEarlyDecode);
        EXPECT_EQ(form->Image2->hasPicture(), shownWithout);
        if (shownWithout) EXPECT_EQ(shownColour(), QColor(Qt::blue));
    }
}

}  // namespace
}  // namespace pictavo::test
