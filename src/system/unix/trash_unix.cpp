// The freedesktop trash, by the file's own bytes: the trash in the user's
// data folder for a file on its volume, else the trash at the top of the
// file's volume ($topdir/.Trash/$uid where the administrator made one,
// else $topdir/.Trash-$uid).

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <cerrno>
#include <filesystem>
#include <optional>

#include "system/native_name.h"
#include "system/trash.h"

namespace pictavo {

namespace {

std::optional<struct stat> statusOf(const QByteArray& path, bool followLinks = true) {
    struct stat status {};
    const int result =
        followLinks ? ::stat(path.constData(), &status) : ::lstat(path.constData(), &status);
    if (result != 0) return std::nullopt;
    return status;
}

bool makeFolder(const QByteArray& path) {
    return ::mkdir(path.constData(), 0700) == 0 || errno == EEXIST;
}

// A folder of this user's own, not a link to one elsewhere.
bool isOwnFolder(const QByteArray& path) {
    const std::optional<struct stat> status = statusOf(path, false);
    return status && S_ISDIR(status->st_mode) && status->st_uid == ::getuid();
}

// A trash folder with its files/ and info/ made where missing.
bool prepareTrash(const QByteArray& trash) {
    return makeFolder(trash) && isOwnFolder(trash) && makeFolder(trash + "/files") &&
           makeFolder(trash + "/info");
}

QByteArray homeTrash() {
    QByteArray data = qgetenv("XDG_DATA_HOME");
    if (!data.startsWith('/')) data = nameToBytes(QDir::homePath()) + "/.local/share";
    return data + "/Trash";
}

// The top folder of the volume that holds `folder`.
QByteArray topFolderOf(QByteArray folder, dev_t device) {
    while (folder.size() > 1) {
        const qsizetype cut = folder.lastIndexOf('/');
        const QByteArray parent = cut <= 0 ? QByteArray("/") : folder.left(cut);
        const std::optional<struct stat> status = statusOf(parent);
        if (!status || status->st_dev != device) break;
        folder = parent;
    }
    return folder;
}

// The trash on the file's own volume, made where it is missing.
std::optional<QByteArray> volumeTrash(const QByteArray& top) {
    const QByteArray uid = QByteArray::number(::getuid());
    const QByteArray shared = top + "/.Trash";
    const std::optional<struct stat> status = statusOf(shared, false);
    if (status && S_ISDIR(status->st_mode) && (status->st_mode & S_ISVTX)) {
        const QByteArray own = shared + '/' + uid;
        if (prepareTrash(own)) return own;
    }
    const QByteArray own = top + "/.Trash-" + uid;
    if (prepareTrash(own)) return own;
    return std::nullopt;
}

// Reserves a name in the trash by creating its info file; the name is given
// back in `name`. False when no info file could be written.
bool writeInfo(const QByteArray& trash, const QByteArray& shownPath, QByteArray& name) {
    const QByteArray text =
        "[Trash Info]\nPath=" + shownPath.toPercentEncoding("/") + "\nDeletionDate=" +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")).toLatin1() +
        '\n';
    const QByteArray base = name;
    for (int attempt = 1; attempt < 10000; ++attempt) {
        if (attempt > 1) name = base + '.' + QByteArray::number(attempt);
        if (statusOf(trash + "/files/" + name, false)) continue;  // a file left without its info
        const QByteArray info = trash + "/info/" + name + ".trashinfo";
        const int fd = ::open(info.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return false;
        const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
        if (::close(fd) != 0 || !written) {
            ::unlink(info.constData());
            return false;
        }
        return true;
    }
    return false;
}

bool moveInto(const QByteArray& trash, const QByteArray& file, const QByteArray& shownPath) {
    QByteArray name = file.mid(file.lastIndexOf('/') + 1);
    if (!writeInfo(trash, shownPath, name)) return false;
    if (::rename(file.constData(), (trash + "/files/" + name).constData()) == 0) return true;
    ::unlink((trash + "/info/" + name + ".trashinfo").constData());
    return false;
}

}  // namespace

bool moveToTrash(const QString& path) {
    const QByteArray file = nameToBytes(QDir::cleanPath(QDir(path).absolutePath()));
    const std::optional<struct stat> status = statusOf(file, false);
    if (!status) return false;

    const QByteArray home = homeTrash();
    std::error_code ignored;  // the data folder may not be there yet
    std::filesystem::create_directories(home.left(home.lastIndexOf('/')).toStdString(), ignored);
    if (prepareTrash(home)) {
        const std::optional<struct stat> homeStatus = statusOf(home);
        if (homeStatus && homeStatus->st_dev == status->st_dev) return moveInto(home, file, file);
    }
    const QByteArray folder = file.left(qMax<qsizetype>(1, file.lastIndexOf('/')));
    const QByteArray top = topFolderOf(folder, status->st_dev);
    const std::optional<QByteArray> trash = volumeTrash(top);
    if (!trash) return false;
    // A volume's trash names its files from the top of the volume.
    const QByteArray relative = top == "/" ? file.mid(1) : file.mid(top.size() + 1);
    return moveInto(*trash, file, relative);
}

}  // namespace pictavo
