#include "startup/ui/frm_splash_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

#include "core/forms/twips.h"
#include "core/forms/ui/control_widgets.h"
#include "startup/frm_splash.h"

namespace pictavo {

namespace {

// A label of the screen: its colour, its alignment, a transparent background
// over the picture, and, when it sizes itself, the size of its text with its
// left edge (or, right-aligned, its right edge) kept in place.
void styleLabel(Control* model, QLabel* label, const char* color, Qt::Alignment alignment,
                bool sizesItself) {
    label->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: transparent; }").arg(QLatin1String(color)));
    label->setAlignment(alignment | Qt::AlignTop);
    label->setWordWrap(!sizesItself);
    if (!sizesItself) return;
    auto fit = [label, alignment] {
        const int right = label->geometry().right();
        label->adjustSize();
        if (alignment & Qt::AlignRight) label->move(right - label->width() + 1, label->y());
    };
    // Runs after the binding has placed the label at its model's place.
    QObject::connect(model, &Control::changed, label, fit);
    fit();
}

bool isEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

FrmSplashWindow::FrmSplashWindow(FrmSplash& form)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), form_(form) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(form.caption());
    setFont(windowFont());
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    const TwipsRect size = form.outerSize();
    setFixedSize(twipsToPixelsX(size.width), twipsToPixelsY(size.height));

    createControlWidgets(&form, this);
    applyLook();
    // The screen sees every key before its controls.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);

    connect(&form, &FrmSplash::visibilityChanged, this, &FrmSplashWindow::followVisibility);
    connect(&form, &FrmSplash::focusRequested, this, &FrmSplashWindow::followFocus);
    // Built while the screen is already up: show it.
    if (form.visible()) followVisibility();
}

void FrmSplashWindow::applyLook() {
    if (auto* frame = findChild<QWidget*>(QStringLiteral("Frame1"))) {
        frame->setStyleSheet(QStringLiteral("QGroupBox { background: black; border: none; }"));
        frame->setAutoFillBackground(true);
    }
    const struct {
        Control* model;
        const char* color;
        Qt::Alignment alignment;
        bool sizesItself;
    } labels[] = {
        {form_.lblCompanyProduct, "white", Qt::AlignLeft, true},
        {form_.lbName, "blue", Qt::AlignLeft, true},
        {form_.lblVersion, "blue", Qt::AlignRight, true},
        {form_.Label1, "white", Qt::AlignHCenter, false},
    };
    for (const auto& l : labels)
        if (auto* label = findChild<QLabel*>(l.model->name()))
            styleLabel(l.model, label, l.color, l.alignment, l.sizesItself);
}

bool FrmSplashWindow::eventFilter(QObject* watched, QEvent* event) {
    if (isEnter(event) && form_.keyPress(13)) return true;
    return QWidget::eventFilter(watched, event);
}

bool FrmSplashWindow::event(QEvent* event) {
    if (isEnter(event) && form_.keyPress(13)) return true;
    if (event->type() == QEvent::WindowActivate) form_.activate();
    return QWidget::event(event);
}

void FrmSplashWindow::closeEvent(QCloseEvent* event) {
    // There is no close box; the window manager's close does nothing either.
    event->ignore();
}

void FrmSplashWindow::followVisibility() {
    if (!form_.visible()) {
        hide();
        return;
    }
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    activateWindow();
}

void FrmSplashWindow::followFocus(Control* control) {
    if (auto* widget = findChild<QWidget*>(control->name())) widget->setFocus(Qt::OtherFocusReason);
}

}  // namespace pictavo
