// File names whose bytes are not UTF-8, on real files: each sits beside a
// UTF-8 name that reads the same ("Caf\xE9.jpg" spelled with a backslash) and
// beside the name that the old lossy decoding made of it (U+FFFD), each with
// other content, and every command acts on the one file it was given.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QThread>
#include <chrono>
#include <filesystem>

#include "core/settings/settings.h"
#include "core/transfer/verified_move.h"
#include "mainwindow/main_window_fixture.h"
#include "startup/command_line.h"
#include "startup/main_window_link.h"
#include "support/picture_fixtures.h"
#include "system/file_io.h"
#include "system/native_name.h"
#include "system/process_program_starter.h"
#include "system/user_settings_store.h"

namespace pictavo::test {
namespace {

// Builds three files in one folder for each case, with names that differ only in their bytes: the
// foreign stem, its readable lookalike and the UTF-8 that a lossy decoding gives, each with its
// own content (a solid red, blue or green PNG, or a numbered text). The tests then list, show,
// rename, trash, move, open from the command line, hand to the paint program or reopen at the next
// start through the name that nameFromBytes holds. Plain POSIX calls check the results, so only
// the foreign file may change. The constructor creates the files before open(), so every list
// starts with exactly three. The destructor destroys the window and then removes the home by its
// bytes.
QByteArray bytesOf(const QString& path) { return QFile::encodeName(path); }

// Creates the file by its exact bytes, as an archive or a camera would.
void createNamed(const QByteArray& path, const QByteArray& content) {
    // O_EXCL makes creation fail on a name that already exists, so two stems that came out as the
    // same bytes fail the ASSERT instead of one neighbour overwriting another.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << path.toStdString();
    // A short write shows up here as a size mismatch.
    EXPECT_EQ(::write(fd, content.constData(), size_t(content.size())), content.size());
    ::close(fd);
}

// Gives nullopt only when open fails, so a missing file never equals any content, not even an
// empty one.
std::optional<QByteArray> contentOf(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    QByteArray content;
    char buffer[4096];
    // Reads until read returns 0 at the end or -1 on an error; an error part-way leaves truncated
    // content, not nullopt.
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) content.append(buffer, got);
    ::close(fd);
    return content;
}

// lstat looks at the entry itself, so a dangling symlink still counts as present.
bool entryExists(const QByteArray& path) {
    struct stat status {};
    return ::lstat(path.constData(), &status) == 0;
}

// A solid 32 x 24 picture, so pixel (0, 0), which expectShown reads, is its colour.
QByteArray pngOf(QColor color) { return solidPicture(QSize(32, 24), color, "PNG"); }

enum class Viewer { Picture, Text };

struct ForeignCase {
    // Becomes the instantiated test's suffix through caseName.
    const char* what;
    QByteArray stem;  // the name's bytes before its ending
    Viewer viewer;
};

// The three neighbours of one folder, by their bytes.
struct Neighbour {
    QByteArray name;
    QByteArray content;
    QColor color;  // what a picture shows
};

class ForeignNamesTest : public FolderWindowTest,
                         public ::testing::WithParamInterface<ForeignCase> {
protected:
    // The order is fixed: index 0 is the foreign name, 1 the lookalike and 2 the replaced one.
    // foreign() and expectNeighboursKept depend on it.
    ForeignNamesTest() {
        const ForeignCase& c = GetParam();
        const QByteArray ending = c.viewer == Viewer::Picture ? ".jpg" : ".txt";
        // readableName spells each byte that is not UTF-8 as "\xNN", and this UTF-8 spelling
        // becomes a real, different file name.
        const QByteArray lookalike = readableName(nameFromBytes(c.stem)).toUtf8();
        // fromUtf8 turns each invalid sequence into U+FFFD, and toUtf8 then gives valid bytes that
        // differ from the stem.
        const QByteArray replaced = QString::fromUtf8(c.stem).toUtf8();  // U+FFFD for each fault
        const QList<QColor> colors{Qt::red, Qt::blue, Qt::green};
        const QList<QByteArray> stems{c.stem, lookalike, replaced};
        for (int i = 0; i < 3; ++i) {
            Neighbour n{stems[i] + ending, {}, colors[i]};
            n.content = c.viewer == Viewer::Picture ? pngOf(n.color)
                                                    : "text of neighbour " + QByteArray::number(i);
            // If the lookalike or the replaced name equalled the stem, createNamed's ASSERT would
            // fail here.
            createNamed(bytesOf(folder) + '/' + n.name, n.content);
            neighbours.push_back(n);
        }
    }

    // Qt's own removal of the temporary home cannot name these files.
    ~ForeignNamesTest() override {
        // The window is destroyed before the folder it listed is removed.
        form.reset();
        std::error_code ignored;
        // Errors are ignored, so a failed removal never fails the test.
        std::filesystem::remove_all(bytesOf(home.path()).toStdString(), ignored);
    }

    const Neighbour& foreign() const { return neighbours[0]; }
    QByteArray pathOf(const Neighbour& n) const { return bytesOf(folder) + '/' + n.name; }
    // The QString form that the program holds for these bytes; nameToBytes turns it back, and the
    // tests compare it that way.
    QString heldPath(const Neighbour& n) const { return nameFromBytes(pathOf(n)); }

    Form1& openViewer() {
        Form1& f = open();
        // The text viewer with the pattern "*.*" lists the .txt neighbours, which EachIsListed
        // checks as three entries.
        if (GetParam().viewer == Viewer::Text) {
            f.Option1->setValue(true);
            f.Combo2->setText(QStringLiteral("*.*"));
        }
        return f;
    }
    int entryOf(const Neighbour& n) const {
        // Gives -1 when the name is not listed, and the ASSERT_GE in the listing test catches
        // that.
        return int(form->File1->items().indexOf(nameFromBytes(n.name)));
    }
    // What the viewer shows now stands for the neighbour's content.
    void expectShown(const Neighbour& n) const {
        if (GetParam().viewer == Viewer::Picture)
            EXPECT_EQ(form->Image1->picture().image.pixelColor(0, 0), n.color);
        else  // the viewer ends the text with a line end
            EXPECT_TRUE(form->Text1->text().startsWith(QString::fromLatin1(n.content)))
                << form->Text1->text().toStdString();
    }
    // The other two are as they were.
    void expectNeighboursKept() const {
        // Starts at 1 to skip the foreign file, the only one the command was aimed at.
        for (int i = 1; i < 3; ++i)
            EXPECT_EQ(contentOf(pathOf(neighbours[i])), neighbours[i].content)
                << neighbours[i].name.toStdString();
    }

    std::vector<Neighbour> neighbours;
};

TEST_P(ForeignNamesTest, EachIsListedAndShownByItsOwnBytes) {
    Form1& f = openViewer();
    ASSERT_EQ(f.File1->listCount(), 3);
    for (const Neighbour& n : neighbours) {
        const int entry = entryOf(n);
        ASSERT_GE(entry, 0) << n.name.toStdString();
        EXPECT_EQ(nameToBytes(f.File1->items().at(entry)), n.name);
        show(entry);
        EXPECT_TRUE(fakes.prompts.messages.empty())
            << fakes.prompts.texts().join('|').toStdString();
        expectShown(n);
    }
    // The path label reads the bytes that are not UTF-8 as "\xNN", like the
    // UTF-8 lookalike, yet names the foreign file.
    show(entryOf(foreign()));
    // The label reads like the lookalike's path, while its bytes still name the foreign file: what
    // it shows and what it names differ.
    EXPECT_EQ(readableName(f.selected->caption()),
              QString::fromUtf8(bytesOf(folder) + '/' + neighbours[1].name));
    EXPECT_EQ(nameToBytes(f.selected->caption()), pathOf(foreign()));
}

TEST_P(ForeignNamesTest, RenameGivesTheFileTheTypedNameInUtf8) {
    Form1& f = openViewer();
    show(entryOf(foreign()));
    // Queued before the command; rename's prompt takes it as the typed name.
    fakes.prompts.inputAnswers.push_back(QStringLiteral("Café renamed"));

    f.commands().rename();

    EXPECT_TRUE(fakes.prompts.messages.empty()) << fakes.prompts.texts().join('|').toStdString();
    // right(4) is ".jpg" or ".txt"; the typed name has no ending, so this one must be kept.
    const QByteArray ending = foreign().name.right(4);
    EXPECT_FALSE(entryExists(pathOf(foreign())));
    // The typed "é" must be written as its UTF-8 bytes, not as the foreign byte.
    EXPECT_EQ(contentOf(bytesOf(folder) + "/Caf\xC3\xA9 renamed" + ending), foreign().content);
    expectNeighboursKept();
}

TEST_P(ForeignNamesTest, DeleteMovesThatFileToTheTrash) {
    Form1& f = openViewer();
    show(entryOf(foreign()));
    fakes.prompts.answers.push_back(Answer::Yes);

    f.commands().deleteFile();

    // Exactly one prompt, the question that Answer::Yes answers; any error message would make it
    // two.
    ASSERT_EQ(fakes.prompts.messages.size(), 1u);  // the question alone
    EXPECT_FALSE(entryExists(pathOf(foreign())));
    const QByteArray trash = bytesOf(home.file(".local/share/Trash"));
    // The trashed file keeps the foreign bytes as its name under files/.
    EXPECT_EQ(contentOf(trash + "/files/" + foreign().name), foreign().content);
    const std::optional<QByteArray> info =
        contentOf(trash + "/info/" + foreign().name + ".trashinfo");
    ASSERT_TRUE(info);
    // toPercentEncoding("/") keeps the slashes, so the .trashinfo Path line holds the foreign byte
    // percent-encoded.
    EXPECT_TRUE(info->contains("\nPath=" + pathOf(foreign()).toPercentEncoding("/") + '\n'))
        << info->toStdString();
    expectNeighboursKept();
    // The list drops to two, so the window no longer shows the trashed file.
    EXPECT_EQ(f.File1->listCount(), 2);
}

TEST_P(ForeignNamesTest, TheVerifiedMoveTakesTheFileWithItsName) {
    const QByteArray destination = bytesOf(home.file("copies"));
    ASSERT_EQ(::mkdir(destination.constData(), 0755), 0);
    const std::unique_ptr<FileIo> files = makeSystemFileIo();
    const QString source = heldPath(foreign());
    VerifiedMove move(*files, {source});

    const CopyResult copied =
        move.copy(source, nameFromBytes(destination + '/' + foreign().name), false);
    // The copy must succeed before the source is deleted; a failed copy stops the test with its
    // error message.
    ASSERT_EQ(copied.outcome, CopyOutcome::Copied) << copied.error.message();
    EXPECT_EQ(move.deleteSource(source).outcome, DeleteOutcome::Deleted);

    EXPECT_EQ(contentOf(destination + '/' + foreign().name), foreign().content);
    EXPECT_FALSE(entryExists(pathOf(foreign())));
    std::vector<FolderEntry> left;
    // The test expects readFolder to return false here while it fills `left` with the folder's
    // entries.
    ASSERT_FALSE(files->readFolder(nameFromBytes(destination), left));
    const std::vector<FolderEntry> copy{{nameFromBytes(foreign().name), EntryKind::File, false}};
    // Exactly one entry with the foreign name, so the move left no temporary file beside it.
    EXPECT_EQ(left, copy);  // no temporary copy left
    expectNeighboursKept();
}

TEST_P(ForeignNamesTest, TheCommandLineOpensThatFile) {
    // The bytes as the file manager passes them.
    QByteArray argument = pathOf(foreign());
    char program[] = "pictavo";
    // argv carries the raw path bytes; heldArguments converts them, and mid(1) drops the program
    // name.
    char* argv[] = {program, argument.data()};
    form = std::make_unique<Form1>();
    form->load();

    ASSERT_TRUE(OpenCommandLineFile(CommandLineText(heldArguments(2, argv).mid(1)),
                                    [this] { return ControlsOf(*form); }));

    EXPECT_TRUE(fakes.prompts.messages.empty()) << fakes.prompts.texts().join('|').toStdString();
    EXPECT_EQ(nameToBytes(form->File1->fileName()), foreign().name);
    expectShown(foreign());
    // The flag is cleared so that a later test does not start as if it had been opened by an
    // argument.
    OpenedByArgument = false;
}

// Edit opens pictures only.
class ForeignPictureNamesTest : public ForeignNamesTest {};

// The real start of a program that writes the bytes of its one argument.
TEST_P(ForeignPictureNamesTest, ThePaintProgramGetsTheExactBytesAsOneArgument) {
    const QString script = home.file("bin/paint");
    const QString written = home.file("argument");
    // The script is written into a folder under the temporary home, so the test removes it along
    // with the home.
    QDir().mkpath(home.file("bin"));
    {
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The script writes "$#|$1" to "$0.tmp" and then moves it, so `written` appears only once
        // it is complete; the polling loop relies on that.
        file.write("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" '" +
                   bytesOf(written) + "'\n");
        file.close();
        ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    WriteSetting(setting::Paint, script);
    ProcessProgramStarter starter;
    // The ports stay as they were, except that a real process starter replaces the fake one, so
    // the script really runs.
    Ports real = ports();
    real.starter = &starter;
    installPorts(real);
    Form1& f = openViewer();
    show(entryOf(foreign()));

    f.commands().edit();

    // The program runs on its own, so the test polls every 10 ms for up to 10 seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!QFile::exists(written) && std::chrono::steady_clock::now() < deadline)
        QThread::msleep(10);
    // "1|" proves there was exactly one argument, and the rest must equal the path bytes.
    EXPECT_EQ(contentOf(bytesOf(written)), "1|" + pathOf(foreign()));
}

// The folder's own name holds the byte: the next start opens it again.
TEST_P(ForeignNamesTest, TheFolderIsTheLastPathAtTheNextStart) {
    // This time the folder's own name holds the foreign stem.
    const QByteArray inner = bytesOf(folder) + '/' + GetParam().stem;
    ASSERT_EQ(::mkdir(inner.constData(), 0755), 0);
    createNamed(inner + "/inside.jpg", pngOf(Qt::yellow));
    // The real user settings store keeps the last path across unload and the next load.
    const std::unique_ptr<SettingsStore> store = makeUserSettingsStore();
    Ports real = ports();
    real.settings = store.get();
    installPorts(real);
    OpenedByArgument = false;
    openViewer();
    ASSERT_TRUE(form->Dir1->setPath(nameFromBytes(inner)));
    // unload runs before the window is destroyed, as it would when the window closes.
    form->unload();
    form.reset();

    form = std::make_unique<Form1>();
    form->load();

    // The new window must list the foreign folder by its exact bytes, with its one picture.
    EXPECT_EQ(nameToBytes(form->File1->path()), inner);
    EXPECT_EQ(form->File1->items(), QStringList{"inside.jpg"});
}

// Both tables hold the same three stems, one for each viewer.
const ForeignCase kPictureCases[] = {
    {"Latin1Picture", "Caf\xE9", Viewer::Picture},
    {"LoneContinuationPicture", "photo\x80one", Viewer::Picture},
    {"OverlongPicture", "dir\xC0\xAFname", Viewer::Picture},
};
const ForeignCase kTextCases[] = {
    {"Latin1Text", "Caf\xE9", Viewer::Text},
    {"LoneContinuationText", "photo\x80one", Viewer::Text},
    {"OverlongText", "dir\xC0\xAFname", Viewer::Text},
};
const auto caseName = [](const auto& info) { return std::string(info.param.what); };

INSTANTIATE_TEST_SUITE_P(Pictures, ForeignNamesTest, ::testing::ValuesIn(kPictureCases), caseName);
INSTANTIATE_TEST_SUITE_P(Texts, ForeignNamesTest, ::testing::ValuesIn(kTextCases), caseName);
// The paint test runs only with the picture cases, since Edit opens pictures only.
INSTANTIATE_TEST_SUITE_P(Pictures, ForeignPictureNamesTest, ::testing::ValuesIn(kPictureCases),
                         caseName);

}  // namespace
}  // namespace pictavo::test
