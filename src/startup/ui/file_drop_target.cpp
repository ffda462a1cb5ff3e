/*
 * Filters drag and drop events on a window and its child widgets, taking only those whose URLs
 * DroppedLocalPath turns into a local path, and opens that path later through the callback.
 */
#include "startup/ui/file_drop_target.h"

#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

#include "startup/drop_open.h"

namespace pictavo {

FileDropTarget::FileDropTarget(QWidget* window, Open open)
    : QObject(window), open_(std::move(open)) {
    window->setAcceptDrops(true);
    window->installEventFilter(this);
    // Only the children present now are watched; widgets added later get no filter.
    for (QWidget* child : window->findChildren<QWidget*>()) child->installEventFilter(this);
}

bool FileDropTarget::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    auto* drop = static_cast<QDropEvent*>(event);
    const std::optional<QString> path =
        drop->mimeData() ? DroppedLocalPath(drop->mimeData()->urls()) : std::nullopt;
    // Drags without a local path pass on to the watched control untouched.
    if (!path) return QObject::eventFilter(watched, event);
    drop->acceptProposedAction();
    // Opened after the drop has ended: the opening may ask the user.
    if (type == QEvent::Drop)
        QMetaObject::invokeMethod(
            this, [this, dropped = *path] { open_(dropped); }, Qt::QueuedConnection);
    // Returning true keeps the control from also handling the taken drag or drop.
    return true;
}

}  // namespace pictavo
