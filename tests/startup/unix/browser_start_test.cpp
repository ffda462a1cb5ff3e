// The browser started for real: the help page's path reaches it whole, as
// its one argument, with no shell in between.

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include "startup/help_launch.h"
#include "startup/startup_fixture.h"
#include "system/ports.h"
#include "system/process_program_starter.h"

namespace pictavo::test {
namespace {

using BrowserStartTest = StartUpTest;

// The real starter: a folder whose name a shell would split or run is
// handed over whole, as the browser's one argument.
TEST_F(BrowserStartTest, TheRealBrowserGetsThePathWhole) {
    programFolder = home.file("Pictavo Program;touch ran;");
    const QString page = writeFile(programFolder + "/Viewer.htm", "<html></html>");
    const QString record = home.file("arguments.txt");
    BrowserPath =
        writeFile(home.file("bin/record-arguments"),
                  "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" '" +
                      record.toUtf8() + "'\n");
    QFile::setPermissions(BrowserPath, QFile::permissions(BrowserPath) | QFile::ExeOwner);
    ProcessProgramStarter starter;
    Ports withRealStarter = ports();
    withRealStarter.starter = &starter;
    installPorts(withRealStarter);
    ShowHelp(programFolder);
    withRealStarter.starter = &fakes.starter;
    installPorts(withRealStarter);

    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(record) && clock.elapsed() < 10000) QThread::msleep(20);
    QFile file(record);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the browser was not started";
    EXPECT_EQ(QString::fromUtf8(file.readAll()), "1\n" + page + "\n");
    EXPECT_FALSE(QFile::exists(home.file("bin/ran")));
}

// The start reports a program that never ran.
TEST_F(BrowserStartTest, AProgramThatCannotRunIsNotStarted) {
    ProcessProgramStarter starter;
    EXPECT_FALSE(starter.start(home.file("bin/missing"), {}));
    EXPECT_FALSE(starter.start(writeFile(home.file("bin/not-executable"), "#!/bin/sh\n"), {}));
    EXPECT_FALSE(starter.start(QStringLiteral("no-such-program-on-the-path"), {}));
}

}  // namespace
}  // namespace pictavo::test
