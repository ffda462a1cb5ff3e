/*
 * Reports the primary screen's size in pixels, unless a size fixed for tests overrides it.
 */
#include "core/forms/screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace pictavo {

namespace {
QSize g_override;
}

void setScreenSizeOverride(QSize size) { g_override = size; }
QSize screenSizeOverride() { return g_override; }

QSize screenSizePixels() {
    if (g_override.isValid()) return g_override;
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (QScreen* screen = app->primaryScreen()) return screen->size();
    // Without a GUI application or a screen, the size is 1024×768.
    return QSize(1024, 768);
}

}  // namespace pictavo
