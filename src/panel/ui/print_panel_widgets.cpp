#include "panel/ui/print_panel_widgets.h"

#include <QAbstractButton>
#include <QEvent>
#include <QStyle>
#include <functional>

#include "core/forms/ui/control_widgets.h"
#include "panel/print_panel.h"

namespace pictavo {

namespace {

// Runs `action` once, when `widget` is first shown.
class FirstShowAction : public QObject {
public:
    FirstShowAction(QWidget* widget, std::function<void()> action)
        : QObject(widget), action_(std::move(action)) {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            action_();
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> action_;
};

}  // namespace

QWidget* createPrintPanelWidget(PrintPanel& panel, QWidget* parent) {
    QWidget* frame = createControlWidget(panel.Frame1, parent);
    // The panel hides what lies under it: a plain backdrop behind its controls
    // (the frame's own look comes from a style sheet, which paints no background).
    auto* backdrop = new QWidget(frame);
    backdrop->setAutoFillBackground(true);
    backdrop->setGeometry(frame->rect());
    backdrop->lower();
    // The folder icon loads the style's icon theme and the image plug-ins:
    // a cost the start-up need not pay for a panel that opens later, if ever.
    new FirstShowAction(frame, [frame, &panel] {
        const QIcon folder = frame->style()->standardIcon(QStyle::SP_DirOpenIcon);
        for (const CommandButton* browse : {panel.Command5[0], panel.Command5[1]}) {
            if (auto* button = frame->findChild<QAbstractButton*>(browse->name())) {
                button->setIcon(folder);
                button->setIconSize(QSize(24, 24));
            }
        }
    });
    frame->raise();  // over the picture box and the text box
    return frame;
}

}  // namespace pictavo
