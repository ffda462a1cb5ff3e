// The browser started for real: the help page's path reaches it whole, as
// its one argument, with no shell in between.

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include "startup/browser_search.h"
#include "startup/help_launch.h"
#include "startup/startup_fixture.h"
#include "system/ports.h"
#include "system/process_program_starter.h"
#include "system/unix/registry_xdg.h"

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

// The arguments a started program recorded: their count, then each on a line.
QString recorded(const QString& record) {
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(record) && clock.elapsed() < 10000) QThread::msleep(20);
    QFile file(record);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A machine without xdg-open whose default browser's entry wraps the browser:
// the entry's own Exec line is started, for real, with the help page as one
// argument of its own, whatever a shell would make of the folder's name.
TEST_F(BrowserStartTest, AWrappedBrowserStartsFromItsEntryWithoutXdgOpen) {
    // The desktop's search paths and the PATH (without xdg-open) of this test.
    struct Environment {
        QHash<QByteArray, QByteArray> saved;
        void set(const char* name, const QString& value) {
            if (!saved.contains(name)) saved.insert(name, qgetenv(name));
            qputenv(name, value.toUtf8());
        }
        ~Environment() {
            for (auto it = saved.begin(); it != saved.end(); ++it)
                it.value().isNull() ? qunsetenv(it.key().constData())
                                    : qputenv(it.key().constData(), it.value());
        }
    } environment;
    environment.set("PATH", home.file("bin"));
    environment.set("XDG_DATA_DIRS", home.file("usr/share"));
    environment.set("XDG_CONFIG_DIRS", home.file("etc/xdg"));
    XdgRegistry registry;
    fakes.useRegistry(registry);
    ProcessProgramStarter starter;
    Ports withRealStarter = ports();
    withRealStarter.starter = &starter;
    installPorts(withRealStarter);

    programFolder = home.file("Pictavo Program;touch ran;");
    const QString page = writeFile(programFolder + "/Viewer.htm", "<html></html>");
    const QString record = home.file("arguments.txt");
    const QString recorder = writeFile(
        home.file("bin/record-arguments"),
        "#!/bin/sh\nPATH=/usr/bin:/bin\nprintf '%s\\n' \"$#\" \"$@\" > '" + record.toUtf8() +
            ".tmp' && mv '" + record.toUtf8() + ".tmp' '" + record.toUtf8() + "'\n");
    QFile::setPermissions(recorder, QFile::permissions(recorder) | QFile::ExeOwner);
    QFile::link(recorder, home.file("bin/flatpak"));
    QFile::link("/bin/sh", home.file("bin/sh"));
    writeFile(home.file(".config/mimeapps.list"),
              "[Default Applications]\ntext/html=web.desktop\n");
    const QString entry = home.file(".local/share/applications/web.desktop");
    const struct {
        const char* what;
        QByteArray exec;
        QStringList arguments;  // as the recorder got them
    } cases[] = {
        {"a sandbox's run line",
         "flatpak run --command=webby --file-forwarding org.example.Webby @@u %u @@",
         {"run", "--command=webby", "--file-forwarding", "org.example.Webby", "@@u", page, "@@"}},
        {"a shell script given the page as $1",
         "sh -c \"exec '" + recorder.toUtf8() + "' --new-window \\\\\"\\\\$1\\\\\"\" sh %U",
         {"--new-window", page}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(record);
        writeFile(entry, "[Desktop Entry]\nType=Application\nName=Webby\nExec=" + c.exec + "\n");
        fakes.settings.write("Pictavo", "Content", "Help", QString());

        FindBrowser();
        EXPECT_EQ(BrowserPath, entry);
        EXPECT_TRUE(fakes.prompts.messages.empty());
        ShowHelp(programFolder);

        const QString got = recorded(record);
        ASSERT_FALSE(got.isEmpty()) << "the browser was not started";
        EXPECT_EQ(got, QString::number(c.arguments.size()) + "\n" + c.arguments.join('\n') + "\n");
    }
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
