/*
 * Answers two folder questions on Unix: GetWindowsDir puts the user's data folder (XDG_DATA_HOME,
 * else ~/.local/share) in WinDir, and FolderExists reports whether a path opens as a folder, where
 * a mount point counts only when it holds a visible file or folder.
 */
#include <dirent.h>
#include <sys/stat.h>

#include <QDir>

#include "system/file_existence.h"
#include "system/globals.h"
#include "system/native_name.h"

namespace pictavo {

namespace {

// A mount point sits on another device than its parent, or is its own parent.
bool isDriveRoot(const QByteArray& folder) {
    struct stat self {};
    struct stat parent {};
    if (::stat(folder.constData(), &self) != 0) return false;
    // The folder ends in '/', so this names its parent; at '/' both stats see the same inode.
    if (::stat((folder + "..").constData(), &parent) != 0) return false;
    return self.st_dev != parent.st_dev || self.st_ino == parent.st_ino;
}

bool countsAsEntry(int folderFd, const char* name) {
    if (name[0] == '.') return false;  // hidden
    struct stat info {};
    if (::fstatat(folderFd, name, &info, 0) != 0) return false;
    return S_ISREG(info.st_mode) || S_ISDIR(info.st_mode);
}

}  // namespace

void GetWindowsDir() {
    QString folder = qEnvironmentVariable("XDG_DATA_HOME");
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        folder = QDir::homePath() + QStringLiteral("/.local/share");
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
    WinDir = folder;
}

bool FolderExists(const QString& path) {
    QString folder = path;
    // Up to four trailing spaces are dropped, so "/tmp/a  " is opened as "/tmp/a/".
    for (int i = 0; i < 4 && folder.endsWith(QLatin1Char(' ')); ++i) folder.chop(1);
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    const QByteArray native = nameToBytes(folder);

    DIR* dir = ::opendir(native.constData());
    if (!dir) return false;
    bool found = !isDriveRoot(native);  // its "." entry
    // Only a drive root reaches this loop, so an empty mounted stick reports false.
    while (!found) {
        const dirent* entry = ::readdir(dir);
        if (!entry) break;
        found = countsAsEntry(::dirfd(dir), entry->d_name);
    }
    ::closedir(dir);
    return found;
}

}  // namespace pictavo
