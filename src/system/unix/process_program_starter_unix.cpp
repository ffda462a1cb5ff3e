#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <vector>

#include "system/native_name.h"
#include "system/process_program_starter.h"

namespace pictavo {

namespace {

// Waits for the child without being cut short by a signal.
int waitFor(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// How many bytes of the exec's error report came back: none when the program runs.
ssize_t readReport(int fd, int& error) {
    ssize_t got;
    do {
        got = ::read(fd, &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    return got;
}

}  // namespace

// Not through QProcess: it passes its arguments through the locale's text
// encoding, which loses the bytes of a name that is not UTF-8. The program
// runs in a grandchild in a session of its own, so it outlives Pictavo and
// never waits to be reaped; the exec's failure comes back through a pipe that
// closes when the exec succeeds. Between fork and exec only async-signal-safe
// calls run.
bool ProcessProgramStarter::start(const QString& program, const QStringList& arguments) {
    const QString found =
        program.contains(u'/') ? program : QStandardPaths::findExecutable(program);
    if (found.isEmpty()) return false;
    const QByteArray file = nameToBytes(found);
    const QByteArray folder = nameToBytes(QFileInfo(found).absolutePath());
    std::vector<QByteArray> words{file};
    for (const QString& argument : arguments) words.push_back(nameToBytes(argument));
    std::vector<char*> argv;
    for (QByteArray& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return false;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild != 0) ::_exit(grandchild < 0 ? 1 : 0);
        if (::chdir(folder.constData()) == 0) ::execv(file.constData(), argv.data());
        const int error = errno;
        (void)!::write(report[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(report[1]);
    if (child < 0) {
        ::close(report[0]);
        return false;
    }
    const int status = waitFor(child);
    int error = 0;
    const ssize_t got = readReport(report[0], error);
    ::close(report[0]);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
}

}  // namespace pictavo
