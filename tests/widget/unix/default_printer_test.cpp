// The real printer adapter on a system without printers: a CUPS server that
// is not there lists none.

#include "system/ui/default_printer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "support/qt_app.h"
#include "support/qt_print.h"

using namespace pictavo;

TEST(DefaultPrinterTest, WithoutAPrinterNothingIsDrawnAndTheUserIsTold) {
    pictavo::test::ensureWidgetApp();
    QTemporaryDir dir;
    qputenv("CUPS_SERVER", QFile::encodeName(dir.filePath("no-server.sock")));
    DefaultPrinter printer;
    bool drawn = false;

    const PrintOutcome outcome =
        printer.printPage(PageOrientation::Portrait, "Pictavo", [&](QPainter&, double) {
            drawn = true;
            return true;
        });

    qunsetenv("CUPS_SERVER");
    EXPECT_FALSE(outcome.printed);
    EXPECT_EQ(outcome.error, "No printer is installed.");
    EXPECT_FALSE(drawn);
}
