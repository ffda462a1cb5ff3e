#include "mainwindow/ui/form3_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "core/forms/twips.h"
#include "core/forms/ui/control_widgets.h"
#include "mainwindow/control_indexes.h"
#include "mainwindow/form3.h"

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

    QWidget* image = createControlWidget(model_.Image1, this);
    image->setFocusPolicy(Qt::NoFocus);

    connect(&model_, &Form3::geometryChanged, this, &Form3Window::followGeometry);
    connect(&model_, &Form3::visibilityChanged, this, &Form3Window::followVisibility);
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
    return text.isEmpty() ? 0 : text.at(0).unicode();
}

void Form3Window::keyPressEvent(QKeyEvent* event) {
    const int code = characterCode(*event);
    if (code != 0) model_.keyPress(code);
    event->accept();
}

void Form3Window::closeEvent(QCloseEvent* event) { event->ignore(); }

void Form3Window::followGeometry() {
    const TwipsRect r = model_.rect();
    QPoint origin;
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
    raise();
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace pictavo
