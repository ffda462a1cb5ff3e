#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "system/native_name.h"
#include "system/plain_file.h"

namespace pictavo {

namespace {
QString systemErrorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }
}  // namespace

// Opened by the name's own bytes and without blocking, so a pipe neither
// waits for a writer nor slips in between a look and the opening.
PlainFileOpen openPlainFile(PlainFile& file, QString& error) {
    const int fd = ::open(nameToBytes(file.fileName()).constData(),
                          O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = systemErrorText(errno);
        return PlainFileOpen::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = systemErrorText(errno);
        ::close(fd);
        return PlainFileOpen::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        const bool folder = S_ISDIR(info.st_mode);
        ::close(fd);
        error = folder ? QStringLiteral("Is a directory") : kNotAFileText;
        return folder ? PlainFileOpen::Failed : PlainFileOpen::NotAFile;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        error = file.errorString();
        return PlainFileOpen::Failed;
    }
    return PlainFileOpen::Opened;
}

}  // namespace pictavo
