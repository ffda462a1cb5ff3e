// Text files as a Linux system has them: lines ended by a line feed alone,
// files far larger than a text box holds, and reads that the kernel fails.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/display/text_reading.h"
#include "core/slideshow/slideshow.h"
#include "mainwindow/form1.h"
#include "support/fakes.h"
#include "support/qt_app.h"
#include "support/qt_print.h"
#include "system/globals.h"

using namespace pictavo;
using namespace pictavo::test;

namespace {

class LinuxTextFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGuiApp();
        folder = home.file("Pictures");  // where the lists start
        QDir().mkpath(folder);
        fakes.drives.list = {{"/", "", "", ""}};
        form = std::make_unique<Form1>();
        form->load();
        form->paint();
        form->Option1->setValue(true);
        form->Combo2->setText("*.*");
    }
    // Clicks the file in the list, as the user does.
    void click(const QString& name) {
        form->File1->refresh();
        const int index = form->File1->items().indexOf(name);
        ASSERT_GE(index, 0) << name.toStdString();
        form->File1->userClick(index);
    }
    // Runs a show from the first file; returns Text1 during each wait.
    QStringList show() {
        form->File1->refresh();
        form->File1->setListIndex(0);
        fakes.prompts.messages.clear();  // those of the display of the first file
        QStringList texts;
        fakes.timing.duringWait = [&](int) { texts << form->Text1->text(); };
        form->Start->click();
        fakes.timing.duringWait = {};
        return texts;
    }
    TempHome home;
    FakePorts fakes;
    QString folder;
    std::unique_ptr<Form1> form;
};

QByteArray lineFeedLines(int count, int size) {
    QByteArray bytes;
    for (int i = 0; i < count; ++i) bytes += "line " + QByteArray::number(i) + "\n";
    return bytes + QByteArray(size - bytes.size(), 'x');
}

TEST_F(LinuxTextFilesTest, LargeFileWithLineFeedsShowsItsFirst25Lines) {
    writeFile(folder + "/app.log", lineFeedLines(5000, 100000));
    click("app.log");
    EXPECT_EQ(form->Label1->caption(), "First 25 lines displayed");
    EXPECT_EQ(form->Text1->text().count('\n'), 25 + 1);  // and the CR LF that ends the text
    EXPECT_TRUE(form->Text1->text().endsWith("line 24\n\r\n"));

    const QStringList texts = show();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0], form->Text1->text());
    EXPECT_TRUE(texts[0].endsWith("line 24\n\r\n"));
}

TEST_F(LinuxTextFilesTest, HugeFileWithoutLineEndsShowsItsBeginning) {
    // Two gigabytes of zero bytes, taking no room on the disk.
    QFile sparse(folder + "/zeros.txt");
    ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
    ASSERT_TRUE(sparse.resize(qint64(2) << 30));
    sparse.close();
    click("zeros.txt");
    EXPECT_EQ(form->Label1->caption(), "First 25 lines displayed");
    EXPECT_EQ(form->Text1->text().size(), kTextReadLimit + 2);
    EXPECT_TRUE(fakes.prompts.messages.empty());
}

// /proc/self/mem opens like any file, and its first read fails.
TEST_F(LinuxTextFilesTest, FileWhoseReadFailsTakesTheFailurePath) {
    ASSERT_TRUE(QFile::link("/proc/self/mem", folder + "/broken.txt"));
    writeFile(folder + "/good.txt", "fine");
    click("good.txt");
    form->Label1->setCaption("before");
    click("broken.txt");
    EXPECT_EQ(fakes.prompts.texts(),
              QStringList{"Pictavo is having a problem opening this file; it may cause an error!"});
    EXPECT_EQ(form->Text1->text(), "");
    EXPECT_EQ(form->Label1->caption(), "before");  // not "Complete file displayed"

    // The show asks with the system's words; OK goes on to the next file at once.
    fakes.prompts.answers = {Answer::Ok};
    EXPECT_EQ(show(), QStringList{"fine\r\n"});
    EXPECT_EQ(fakes.prompts.texts(), QStringList{"Input/output error"});
    EXPECT_EQ(fakes.prompts.messages[0].buttons, Buttons::OkCancel);
    EXPECT_EQ(form->selected->caption(), "Finished");
}

}  // namespace
