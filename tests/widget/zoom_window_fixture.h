#pragma once
// For the tests that zoom the real windows: a picture whose pixels tell
// where they are, the events the window system sends for the user's
// gestures, and the windows over a folder of pictures.

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QWheelEvent>
#include <memory>

#include "core/display/picture_zoom.h"
#include "core/display/zoom_test_helpers.h"
#include "core/settings/settings.h"
#include "mainwindow/main_window_fixture.h"
#include "mainwindow/ui/form1_window.h"
#include "mainwindow/ui/form3_window.h"

namespace pictavo::test {

// A picture whose every pixel tells where it is: red and green the low bits
// of x and y, blue their high bits.
inline QImage codedPicture(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x & 255, y & 255, ((x >> 8) << 4) | (y >> 8)));
    return image;
}
inline QPoint decoded(QRgb pixel) {
    return QPoint(((qBlue(pixel) >> 4) << 8) | qRed(pixel),
                  ((qBlue(pixel) & 15) << 8) | qGreen(pixel));
}

inline void send(QWidget* target, QEvent& event) { QApplication::sendEvent(target, &event); }

inline void mouse(QWidget* target, QEvent::Type type, QPointF at, Qt::MouseButtons held) {
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    send(target, event);
}

// What the window system sends for a double click.
inline void doubleClick(QWidget* target, QPointF at) {
    mouse(target, QEvent::MouseButtonPress, at, Qt::LeftButton);
    mouse(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
    mouse(target, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    mouse(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

inline void drag(QWidget* target, QPointF from, QPointF to) {
    mouse(target, QEvent::MouseButtonPress, from, Qt::LeftButton);
    QMouseEvent move(QEvent::MouseMove, to, target->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    send(target, move);
    mouse(target, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

inline void wheel(QWidget* target, QPointF at, int angleDelta) {
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, angleDelta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    send(target, event);
}

inline void key(QWidget* target, int code, Qt::KeyboardModifiers modifiers,
                const QString& text = {}) {
    QKeyEvent event(QEvent::KeyPress, code, modifiers, text);
    send(target, event);
}

class ZoomWidgetTest : public FolderWindowTest {
protected:
    ~ZoomWidgetTest() override {
        fullScreen.reset();
        mainWindow.reset();
    }

    // The main window showing `path`, as it draws it.
    QWidget* mainPicture(const QString& path) {
        WriteSetting(setting::ShowHelp, "1");
        if (!path.startsWith(folder)) QFile::copy(path, folder + "/picture.jpg");
        open();
        mainWindow = std::make_unique<Form1Window>(*form);
        form->setVisible(true);
        show(0);
        QApplication::processEvents();
        return mainWindow->findChild<QWidget*>("Image1");
    }
    QString addCoded(QSize size) {
        const QString path = folder + "/coded.png";
        EXPECT_TRUE(codedPicture(size).save(path, "PNG"));
        return path;
    }
    QImage drawn(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    bool sharp(PictureZoom& zoom) {
        return processEventsUntil([&] { return !zoom.fullPicture().isNull(); });
    }

    std::unique_ptr<Form1Window> mainWindow;
    std::unique_ptr<Form3Window> fullScreen;
};

}  // namespace pictavo::test
