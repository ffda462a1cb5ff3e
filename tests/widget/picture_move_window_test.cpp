// The window during a move: a card that stops answering in the middle of a
// file holds up the worker only; the window repaints, shows the progress in
// Label3 and answers clicks.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QThread>
#include <atomic>

#include "core/forms/twips.h"
#include "mainwindow/form1.h"
#include "mainwindow/ui/form1_window.h"
#include "panel/picture_transfer.h"
#include "panel/print_panel.h"
#include "support/fakes.h"
#include "support/faulty_file_io.h"
#include "support/qt_app.h"

using namespace pictavo;
using namespace pictavo::test;

namespace {

constexpr qint64 kMiB = 1 << 20;

// Counts the paint events of every widget.
class PaintCounter : public QObject {
public:
    std::atomic<int> paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

bool waitFor(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

TEST(PictureMoveWindow, RepaintsAndShowsProgressWhileACardHoldsARead) {
    ensureWidgetApp();
    setLogicalDpiOverride(96);
    TempHome home;
    FakePorts fakes;
    fakes.drives.list = {{"/", "File System", "", ""}};
    const QString card = home.file("card/DCIM/");
    const QString photos = home.file("Pictures/");
    writeFile(card + "IMG_0001.JPG", QByteArray(2 * kMiB, 'p'));
    QDir().mkpath(photos);
    auto form = std::make_unique<Form1>();
    auto window = std::make_unique<Form1Window>(*form);
    form->load();
    form->setVisible(true);
    QApplication::processEvents();

    // The card answers the first chunk, then holds the second read.
    std::unique_ptr<FileIo> real = makeSystemFileIo();
    auto slow = std::make_unique<FaultyFileIo>(*real);
    std::atomic<bool> holding = false;
    std::atomic<bool> release = false;
    slow->beforeRead = [&](const QString& path, qint64 offset) {
        if (path == card + "IMG_0001.JPG" && offset == kMiB && !release) {
            holding = true;
            for (int i = 0; i < 10000 && !release; ++i) QThread::msleep(1);
        }
        return std::error_code();
    };
    PrintPanel& panel = form->panel();
    panel.transfer->useFileIo(std::move(slow));
    form->Command2->click();  // More
    panel.Text2[0]->setText(card);
    panel.Text2[1]->setText(photos);
    fakes.prompts.answers = {Answer::Yes, Answer::Yes};

    panel.Command5[command5::MoveNow]->click();  // returns while the move runs
    ASSERT_TRUE(waitFor([&] { return bool(holding); }));

    PaintCounter counter;
    qApp->installEventFilter(&counter);
    window->update();
    EXPECT_TRUE(waitFor([&] { return counter.paints > 0; })) << "the window did not repaint";
    auto* label3 = window->findChild<QLabel*>("Label3");
    ASSERT_NE(label3, nullptr);
    EXPECT_TRUE(waitFor([&] { return label3->text().contains("1.0 of 2.0 MB"); }))
        << label3->text().toStdString();
    // The window answers: a click on another control runs at once.
    form->Command2->click();
    EXPECT_TRUE(panel.transfer->moving());
    qApp->removeEventFilter(&counter);

    release = true;
    EXPECT_TRUE(waitFor([&] { return !panel.transfer->moving(); }));
    EXPECT_EQ(QDir(photos).entryList(QDir::Files | QDir::Hidden), QStringList{"IMG_0001.JPG"});
    EXPECT_EQ(QDir(card).entryList(QDir::Files | QDir::Hidden), QStringList{});
    setLogicalDpiOverride(0);
}

}  // namespace
