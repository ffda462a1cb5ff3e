/*
 * Mirrors the Form4 model in a tool window: its visibility signal shows or hides the window, its
 * stay-on-top signal sets the window's level, and a close request becomes the model's cancel.
 */
#include "panel/ui/form4_window.h"

#include <QCloseEvent>

#include "core/forms/twips.h"
#include "core/forms/ui/control_widgets.h"
#include "panel/folder_picker.h"
#include "system/ui/stay_on_top.h"

namespace pictavo {

Form4Window::Form4Window(Form4& model, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), model_(model) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(Form4::kCaption);
    setFont(windowFont());
    setWindowModality(Qt::NonModal);
    resize(twipsToPixelsX(Form4::kWidthTwips), twipsToPixelsY(Form4::kHeightTwips));
    createControlWidgets(&model_, this);
    connect(&model_, &Form4::visibilityChanged, this, &Form4Window::followVisibility);
    connect(&model_, &Form4::stayOnTopChanged, this,
            [this] { SetStayOnTop(this, model_.stayOnTop() ? -1 : 0); });
    // Applies the model's state at construction, since the signal reports only later changes.
    followVisibility();
}

void Form4Window::followVisibility() {
    if (!model_.visible()) {
        hide();
        return;
    }
    // Centred once only, so a window the user moved keeps its place when shown again.
    if (!placed_ && parentWidget()) {
        const QRect owner = parentWidget()->frameGeometry();
        move(owner.center() - rect().center());
        placed_ = true;
    }
    show();
}

void Form4Window::closeEvent(QCloseEvent* event) {
    // Ignored so that Qt hides nothing itself, and the model decides.
    event->ignore();
    model_.cancel();
}

}  // namespace pictavo
