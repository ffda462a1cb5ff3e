#include "panel/ui/print_panel_widgets.h"

#include <QAbstractButton>
#include <QStyle>

#include "core/forms/ui/control_widgets.h"
#include "panel/print_panel.h"

namespace pictavo {

QWidget* createPrintPanelWidget(PrintPanel& panel, QWidget* parent) {
    QWidget* frame = createControlWidget(panel.Frame1, parent);
    // The panel hides what lies under it: a plain backdrop behind its controls
    // (the frame's own look comes from a style sheet, which paints no background).
    auto* backdrop = new QWidget(frame);
    backdrop->setAutoFillBackground(true);
    backdrop->setGeometry(frame->rect());
    backdrop->lower();
    const QIcon folder = frame->style()->standardIcon(QStyle::SP_DirOpenIcon);
    for (const CommandButton* browse : {panel.Command5[0], panel.Command5[1]}) {
        if (auto* button = frame->findChild<QAbstractButton*>(browse->name())) {
            button->setIcon(folder);
            button->setIconSize(QSize(24, 24));
        }
    }
    frame->raise();  // over the picture box and the text box
    return frame;
}

}  // namespace pictavo
