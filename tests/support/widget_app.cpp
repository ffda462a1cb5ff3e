// Only linked into widget tests (it needs QtWidgets).
#include <QApplication>

#include "support/qt_app.h"

namespace pictavo::test {

void ensureWidgetApp() {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "pictavo-widget-test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

}  // namespace pictavo::test
