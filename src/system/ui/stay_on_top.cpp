/*
 * Sets or clears a window's stay-on-top flag, then restores the place, size and visibility that
 * re-creating the native window would lose.
 */
#include "system/ui/stay_on_top.h"

#include <QWidget>

namespace pictavo {

void SetStayOnTop(QWidget* window, qint16 onTop) {
    if (!window || (onTop != -1 && onTop != 0)) return;
    const bool wanted = onTop == -1;
    const bool visible = window->isVisible();
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != wanted) {
        const QRect geometry = window->geometry();
        // Changing a window flag re-creates the native window, hidden.
        window->setWindowFlag(Qt::WindowStaysOnTopHint, wanted);
        // Without this the re-created window could return at another place or size.
        window->setGeometry(geometry);
        if (visible) window->show();
    }
    if (visible) {
        window->raise();
        window->activateWindow();
    }
}

}  // namespace pictavo
