#include "startup/ui/first_paint_exit.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace pictavo {

namespace {
const char* const kVariable = "PICTAVO_EXIT_AFTER_FIRST_PAINT";

// The picture box `Image1` of the main window `Form1`.
bool isMainPictureBox(QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    return widget && widget->objectName() == QLatin1String("Image1") &&
           widget->window()->objectName() == QLatin1String("Form1");
}
}  // namespace

bool FirstPaintExit::requested() { return qEnvironmentVariableIntValue(kVariable) == 1; }

FirstPaintExit::FirstPaintExit(std::function<bool()> pictureShown)
    : pictureShown_(std::move(pictureShown)) {
    qApp->installEventFilter(this);
}

bool FirstPaintExit::eventFilter(QObject* watched, QEvent* event) {
    if (!ending_ && event->type() == QEvent::Paint && isMainPictureBox(watched) &&
        pictureShown_()) {
        ending_ = true;
        // Queued: the paint and the flush of the window to the screen end
        // first, in the same pass of the event loop.
        QTimer::singleShot(0, qApp, [] {
            std::fprintf(stderr, "first paint at %lld ns\n",
                         static_cast<long long>(
                             QDeadlineTimer::current(Qt::PreciseTimer).deadlineNSecs()));
            std::fflush(stderr);
            QCoreApplication::exit(0);
        });
    }
    return false;
}

}  // namespace pictavo
