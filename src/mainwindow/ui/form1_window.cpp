/*
 * The main window's Qt side of Form1. It builds one widget for each direct child control of the
 * form, with a zooming widget for Image1, and adds the print panel and the folder picker's window.
 * It then mirrors the model into the window: visibility, the hourglass pointer, the Form2 dialog
 * and the Resize timer. That timer runs on a single-shot QTimer, which re-arms itself with the
 * delay the pacer returns. Paint and close events go back to Form1 as paint() and unload().
 */
#include "mainwindow/ui/form1_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QScreen>

#include "core/browsing/add_type_dialog.h"
#include "core/browsing/ui/form2_window.h"
#include "core/forms/twips.h"
#include "core/forms/ui/control_widgets.h"
#include "mainwindow/form1.h"
#include "mainwindow/ui/zoom_image_widget.h"
#include "panel/picture_transfer.h"
#include "panel/print_panel.h"
#include "panel/ui/form4_window.h"
#include "panel/ui/print_panel_widgets.h"

namespace pictavo {

Form1Window::Form1Window(Form1& form)
    : QMainWindow(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                               Qt::CustomizeWindowHint),
      form_(form),
      resizePacer_(*form.Timer1[timer1::Resize]) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(form.caption());
    setFont(windowFont());
    // Read as the PNG it is: left to detect the format, the reader would load
    // every image plug-in first, which slows the program's start.
    QImageReader iconReader(QApplication::applicationDirPath() + "/pictavo.png", "png");
    iconReader.setAutoDetectImageFormat(false);
    const QImage icon = iconReader.read();
    if (!icon.isNull()) setWindowIcon(QIcon(QPixmap::fromImage(icon)));
    // The form keeps its outer size in twips, and each axis converts to pixels on its own.
    const TwipsRect size = form.outerSize();
    resize(twipsToPixelsX(size.width), twipsToPixelsY(size.height));
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("Form1Area"));
    setCentralWidget(area);
    // Every control as the control widgets draw it, but the picture box, which zooms.
    for (Control* c : form.findChildren<Control*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (c == form.Image1)
            new ZoomImageWidget(form.Image1, form.Image1Zoom, ZoomImageWidget::ZoomArea::Box, area);
        else
            createControlWidget(c, area);
    }
    createPrintPanelWidget(form.panel(), area);
    // The picker window is parented to this window, so Qt deletes it together with this window.
    new Form4Window(form.panel().transfer->picker(), this);

    // The resize timer ticks at its interval while it is enabled.
    resizeWake_.setSingleShot(true);
    resizeWake_.setTimerType(Qt::PreciseTimer);
    // wake() runs the ticks that are due and gives the delay in milliseconds to the next one; the
    // re-arm waits on resizeRunning_ because a tick may have disabled the timer.
    connect(&resizeWake_, &QTimer::timeout, this, [this] {
        const int next = resizePacer_.wake();
        if (resizeRunning_) resizeWake_.start(next);  // a tick may have stopped it
    });
    // A change to the timer control may or may not flip its enabled state; followResizeTimer sorts
    // that out.
    connect(form.Timer1[timer1::Resize], &Control::changed, this, &Form1Window::followResizeTimer);

    connect(&form, &Form1::visibilityChanged, this, &Form1Window::followVisibility);
    connect(&form, &Form1::pointerChanged, this, &Form1Window::followPointer);
    connect(&form, &Form1::addTypeDialogChanged, this, &Form1Window::followAddTypeDialog);
}

void Form1Window::followVisibility() {
    // The window is centred on the primary screen only the first time it is shown, so later shows
    // keep it wherever it was moved.
    if (form_.visible() && !centred_) {
        centred_ = true;
        if (QScreen* screen = QApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    setVisible(form_.visible());
}

void Form1Window::followResizeTimer() {
    const bool enabled = form_.Timer1[timer1::Resize]->enabled();
    // A change that leaves the enabled state as it was is dropped, so a running timer is never
    // restarted mid-interval.
    if (enabled == resizeRunning_) return;
    resizeRunning_ = enabled;
    if (enabled)
        resizeWake_.start(resizePacer_.start());
    else
        resizeWake_.stop();
}

void Form1Window::followPointer() {
    const bool wanted = form_.mousePointer() == MousePointer::Hourglass;
    // Qt's override cursors stack, so hourglass_ makes sure each set is matched by exactly one
    // restore.
    if (wanted == hourglass_) return;
    hourglass_ = wanted;
    if (wanted)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void Form1Window::followAddTypeDialog() {
    Form2* dialog = form_.form2();
    // When a child widget named Form2 already exists, no second dialog window is made.
    if (!dialog || findChild<QWidget*>(QStringLiteral("Form2"))) return;
    auto* window = new Form2Window(*dialog, this);
    window->show();
}

void Form1Window::paintEvent(QPaintEvent* event) {
    // Form1 does its own painting on every paint event, before the base class paints.
    form_.paint();
    QMainWindow::paintEvent(event);
}

void Form1Window::closeEvent(QCloseEvent* event) {
    // Closing the window runs the exit sequence; it cannot be cancelled.
    event->accept();
    // Hands the close over to Form1, which runs its exit sequence.
    form_.unload();
}

}  // namespace pictavo
