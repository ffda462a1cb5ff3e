// The dialog in which the user picks a program to start (the paint program of
// Edit): it lists folders and programs only, and Open takes a program whether
// the user selects it or types its name.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "support/fakes.h"
#include "support/qt_app.h"
#include "support/qt_print.h"
#include "system/ui/message_box_prompts.h"

namespace pictavo::test {
namespace {

// The file dialog keeps its last folder in the user's settings: one temporary
// HOME for the whole run, set before the application reads any setting.
class WidgetEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        home_ = std::make_unique<TempHome>();
        ensureWidgetApp();
    }

private:
    std::unique_ptr<TempHome> home_;
};
const auto* const kWidgets = ::testing::AddGlobalTestEnvironment(new WidgetEnvironment);

bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

QString writeProgram(const QString& path, bool executable) {
    writeFile(path, "#!/bin/sh\nexit 0\n");
    ::chmod(QFile::encodeName(path).constData(), executable ? 0755 : 0644);
    return path;
}

// The open dialog as the user meets it: what its file list shows, and the
// user's steps on it.
struct OpenDialog {
    QFileDialog* dialog;

    QListView* list() const { return dialog->findChild<QListView*>("listView"); }
    QLineEdit* nameField() const { return dialog->findChild<QLineEdit*>("fileNameEdit"); }
    QPushButton* openButton() const {
        return dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Open);
    }

    QStringList listed() const {
        QStringList names;
        const QAbstractItemModel* model = list()->model();
        for (int row = 0; row < model->rowCount(list()->rootIndex()); ++row)
            names << model->index(row, 0, list()->rootIndex()).data().toString();
        return names;
    }

    // The folder's entries arrive from a background thread.
    QStringList listedOnce(int expectedCount) const {
        waitUntil([&] { return listed().size() >= expectedCount; }, 3000);
        QApplication::processEvents();
        return listed();
    }

    void type(const QString& text) const {
        nameField()->setFocus();
        nameField()->setText(text);
        QApplication::processEvents();
    }

    bool select(const QString& name) const {
        const QAbstractItemModel* model = list()->model();
        for (int row = 0; row < model->rowCount(list()->rootIndex()); ++row) {
            const QModelIndex index = model->index(row, 0, list()->rootIndex());
            if (index.data().toString() != name) continue;
            list()->setFocus();
            list()->setCurrentIndex(index);
            QApplication::processEvents();
            return true;
        }
        return false;
    }
};

// Runs the real dialog modally, with `steps` acting on it once it shows; the
// dialog is cancelled if the steps leave it open.
std::optional<QString> pickProgram(const QString& folder,
                                   const std::function<void(const OpenDialog&)>& steps) {
    FileOpenRequest request;
    request.initialFolder = folder;
    request.title = QStringLiteral("Pictavo");
    request.filter = QStringLiteral("exe | *.exe");
    request.hideReadOnly = true;
    request.programsOnly = true;

    bool stepsRan = false;
    QTimer::singleShot(0, [&] {
        QFileDialog* dialog = nullptr;
        waitUntil([&] {
            dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            return dialog && dialog->isVisible();
        });
        if (!dialog) return;
        steps(OpenDialog{dialog});
        stepsRan = true;
        if (dialog->isVisible()) dialog->reject();
    });
    std::optional<QString> picked = MessageBoxPrompts().openFile(request);
    EXPECT_TRUE(stepsRan) << "the dialog never showed";
    return picked;
}

class ProgramFileDialogTest : public ::testing::Test {
protected:
    ProgramFileDialogTest() {
        program = writeProgram(dir.filePath("paint"), true);
        writeProgram(dir.filePath("not a program.sh"), false);
        writeFile(dir.filePath("notes.txt"), "text\n");
        writeFile(dir.filePath("Tools/draw"), "");
        elsewhere = writeProgram(dir.filePath("Tools/sketch"), true);
    }

    QTemporaryDir dir;
    QString program;
    QString elsewhere;
};

// Folders come first, as in any file dialog, then the programs by name. A
// program is often installed as a link to the real file.
TEST_F(ProgramFileDialogTest, ListsFoldersAndProgramsOnly) {
    writeFile(dir.filePath("zz/x"), "");
    writeProgram(dir.filePath("Alpha"), true);
    ASSERT_TRUE(QFile::link(program, dir.filePath("paint-link")));
    QStringList listed;
    pickProgram(dir.path(), [&](const OpenDialog& d) { listed = d.listedOnce(5); });
    EXPECT_EQ(listed, QStringList({"Tools", "zz", "Alpha", "paint", "paint-link"}));
}

TEST_F(ProgramFileDialogTest, OpenTakesAProgramSelectedOrTyped) {
    const struct {
        const char* how;
        std::function<void(const OpenDialog&)> choose;
        QString expected;
    } cases[] = {
        {"selected in the list",
         [](const OpenDialog& d) {
             d.listedOnce(2);
             ASSERT_TRUE(d.select("paint")) << d.listed().join(", ").toStdString();
         },
         program},
        {"name typed", [](const OpenDialog& d) { d.type("paint"); }, program},
        {"path of another folder typed", [&](const OpenDialog& d) { d.type(elsewhere); },
         elsewhere},
    };
    for (const auto& c : cases) {
        const std::optional<QString> picked = pickProgram(dir.path(), [&](const OpenDialog& d) {
            c.choose(d);
            EXPECT_TRUE(d.openButton()->isEnabled()) << c.how;
            d.openButton()->click();
        });
        EXPECT_EQ(picked.value_or("<cancelled>"), c.expected) << c.how;
    }
}

TEST_F(ProgramFileDialogTest, OpenTakesNoOtherFile) {
    for (const QString& name : {QStringLiteral("notes.txt"), QStringLiteral("not a program.sh"),
                                dir.filePath("Tools/draw")}) {
        bool stillOpen = false;
        const std::optional<QString> picked = pickProgram(dir.path(), [&](const OpenDialog& d) {
            d.type(name);
            d.openButton()->click();
            QApplication::processEvents();
            stillOpen = d.dialog->isVisible();
        });
        EXPECT_TRUE(stillOpen) << name.toStdString();
        EXPECT_FALSE(picked) << name.toStdString() << " gave " << picked->toStdString();
    }
}

TEST_F(ProgramFileDialogTest, TypedFolderOpensItAndListsItsPrograms) {
    QStringList listed;
    const std::optional<QString> picked = pickProgram(dir.path(), [&](const OpenDialog& d) {
        d.listedOnce(2);
        d.type(dir.filePath("Tools"));
        d.openButton()->click();
        waitUntil([&] { return d.dialog->directory().path() == dir.filePath("Tools"); });
        listed = d.listedOnce(1);
        d.type("sketch");
        d.openButton()->click();
    });
    EXPECT_EQ(listed, QStringList{"sketch"});
    EXPECT_EQ(picked.value_or("<cancelled>"), elsewhere);
}

}  // namespace
}  // namespace pictavo::test
