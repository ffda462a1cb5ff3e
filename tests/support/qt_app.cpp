/*
 * Creates the QGuiApplication that tests need on the first call, using the offscreen platform
 * unless QT_QPA_PLATFORM is already set; the object is never deleted and lives until the program
 * ends.
 */
#include "support/qt_app.h"

#include <QGuiApplication>

namespace pictavo::test {

namespace {
// These live for the whole program because the application object keeps references to argc and
// argv for as long as it exists.
int g_argc = 1;
char g_name[] = "pictavo-test";
char* g_argv[] = {g_name, nullptr};

void preparePlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}
}  // namespace

void ensureGuiApp() {
    if (QCoreApplication::instance()) return;
    preparePlatform();
    new QGuiApplication(g_argc, g_argv);
}

}  // namespace pictavo::test
