// Drops on a window: local files and folders are taken over any control and
// handed on once the drop has ended; remote addresses are not taken.

#include "startup/ui/file_drop_target.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

#include "support/qt_app.h"

using namespace pictavo;
using namespace pictavo::test;

namespace {

class FileDropTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureWidgetApp();
        window.resize(200, 100);
        box = new QLineEdit(&window);
        box->setGeometry(10, 10, 150, 30);
        new FileDropTarget(&window, [this](const QString& path) { opened << path; });
    }
    // Drags the items over `target` and drops them; true when the drop was taken.
    bool drop(QWidget* target, const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        const QPoint at(5, 5);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        QApplication::processEvents();
        return dropped.isAccepted();
    }
    QWidget window;
    QLineEdit* box = nullptr;
    QStringList opened;
};

TEST_F(FileDropTargetTest, ALocalFileOverATextBoxOpensAndLeavesTheBoxAlone) {
    EXPECT_TRUE(drop(box, {QUrl::fromLocalFile("/home/me/My Photos/a.jpg"),
                           QUrl::fromLocalFile("/home/me/b.jpg")}));
    EXPECT_EQ(opened, QStringList{"/home/me/My Photos/a.jpg"});
    EXPECT_EQ(box->text(), "");
    EXPECT_TRUE(window.acceptDrops());
}

TEST_F(FileDropTargetTest, ALocalFolderOnTheWindowOpens) {
    EXPECT_TRUE(drop(&window, {QUrl::fromLocalFile("/home/me/Photos")}));
    EXPECT_EQ(opened, QStringList{"/home/me/Photos"});
}

TEST_F(FileDropTargetTest, ARemoteAddressIsNotTaken) {
    EXPECT_FALSE(drop(&window, {QUrl("https://example.org/a.jpg")}));
    drop(box, {QUrl("sftp://host/home/me/a.jpg")});
    EXPECT_TRUE(opened.isEmpty());
}

}  // namespace
