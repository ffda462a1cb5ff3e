/*
 * The full-screen view's window, which follows its Form3 model. Its geometry comes from the
 * model's twips rectangle, offset by the primary screen's top-left corner. It is shown, raised and
 * given focus whenever the model turns visible. Each key goes first to the zoom, and only an
 * unused key reaches Form3::keyPress as a character code.
 */
#include "mainwindow/ui/form3_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "core/display/picture_zoom.h"
#include "core/forms/twips.h"
#include "mainwindow/control_indexes.h"
#include "mainwindow/form3.h"
#include "mainwindow/ui/zoom_image_widget.h"

namespace pictavo {

Form3Window::Form3Window(Form3& model, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      model_(model) {
    setObjectName(QStringLiteral("Form3"));
    setAccessibleName(QStringLiteral("Full screen"));
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);

    new ZoomImageWidget(model_.Image1, model_.Image1Zoom, ZoomImageWidget::ZoomArea::Window, this);

    connect(&model_, &Form3::geometryChanged, this, &Form3Window::followGeometry);
    connect(&model_, &Form3::visibilityChanged, this, &Form3Window::followVisibility);
    // Both calls run once here, so the window matches the model before any signal arrives.
    followGeometry();
    followVisibility();
}

int Form3Window::characterCode(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return kEnterCode;
        case Qt::Key_Escape:
            return kEscapeCode;
        default:
            break;
    }
    const QString text = event.text();
    // For example, Shift+A gives the text "A" and code 65. Arrow and function keys give empty text
    // and 0, which keyPressEvent never passes on.
    return text.isEmpty() ? 0 : text.at(0).unicode();
}

// The zoom keys type no character of the key table: with Ctrl held a digit
// is a zoom key, not the view timer.
void Form3Window::keyPressEvent(QKeyEvent* event) {
    event->accept();
    // The event is accepted in every case, so no key ever travels on to the parent.
    if (model_.Image1Zoom->key(event->key(), event->modifiers())) return;
    const int code = characterCode(*event);
    if (code != 0) model_.keyPress(code);
}

void Form3Window::closeEvent(QCloseEvent* event) { event->ignore(); }

void Form3Window::followGeometry() {
    const TwipsRect r = model_.rect();
    QPoint origin;
    // With no primary screen the origin stays at (0, 0).
    if (QScreen* screen = QGuiApplication::primaryScreen()) origin = screen->geometry().topLeft();
    setGeometry(origin.x() + twipsToPixelsX(r.left), origin.y() + twipsToPixelsY(r.top),
                twipsToPixelsX(r.width), twipsToPixelsY(r.height));
}

void Form3Window::followVisibility() {
    if (!model_.visible()) {
        hide();
        return;
    }
    show();
    // Raising, activating and focusing the window makes sure its keys reach this window rather
    // than the main window below it.
    raise();
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace pictavo
