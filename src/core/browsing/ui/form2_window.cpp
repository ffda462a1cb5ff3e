#include "core/browsing/ui/form2_window.h"

#include <QCloseEvent>

#include "core/browsing/add_type_dialog.h"
#include "core/forms/twips.h"
#include "core/forms/ui/control_widgets.h"

namespace pictavo {

Form2Window::Form2Window(Form2& form, QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::CustomizeWindowHint),
      form_(&form) {
    setObjectName(QStringLiteral("Form2"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(form.caption());
    if (owner) setWindowIcon(owner->windowIcon());
    setFont(windowFont());
    const TwipsRect size = form.outerSize();
    // The size is the client area: the window manager adds its frame.
    setFixedSize(twipsToPixelsX(size.width), twipsToPixelsY(size.height));
    createControlWidgets(&form, this);
    if (owner) move(owner->geometry().center() - rect().center());
    connect(&form, &Form2::closed, this, [this] { close(); });
    // The model may go first (with the main window): the window then only closes.
    connect(&form, &QObject::destroyed, this, [this] { close(); });
}

void Form2Window::closeEvent(QCloseEvent* event) {
    if (form_) form_->close();
    event->accept();
}

}  // namespace pictavo
