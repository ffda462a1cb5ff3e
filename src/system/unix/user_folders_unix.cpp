// On a freedesktop system the home folder is $HOME and the Pictures folder
// the XDG_PICTURES_DIR line of $XDG_CONFIG_HOME/user-dirs.dirs, a shell
// assignment of "$HOME/..." or of an absolute path in double quotes;
// without such a line it is ~/Pictures, as the desktop's own tools make it.

#include <pwd.h>
#include <unistd.h>

#include "system/native_name.h"
#include "system/plain_file.h"
#include "system/user_folders.h"

namespace pictavo {

namespace {

QByteArray homeBytes() {
    QByteArray home = qgetenv("HOME");
    if (!home.startsWith('/')) {
        const passwd* user = ::getpwuid(::getuid());
        home = user && user->pw_dir ? QByteArray(user->pw_dir) : QByteArray("/");
    }
    while (home.size() > 1 && home.endsWith('/')) home.chop(1);
    return home;
}

QByteArray configBytes() {
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    return config.startsWith('/') ? config : homeBytes() + "/.config";
}

// A folder inside the home folder, also when that is the root.
QByteArray underHome(const QByteArray& home, const QByteArray& relative) {
    return (home == "/" ? QByteArray() : home) + '/' + relative;
}

// The folder a "$HOME/..." or "/..." value names, its shell escapes undone;
// empty for anything else.
QByteArray folderOf(QByteArray value, const QByteArray& home) {
    if (value.size() < 2 || !value.startsWith('"') || !value.endsWith('"')) return {};
    value = value.mid(1, value.size() - 2);
    QByteArray folder;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) ++i;
        folder += value[i];
    }
    if (folder == "$HOME") return home;
    if (folder.startsWith("$HOME/")) return underHome(home, folder.mid(6));
    return folder.startsWith('/') ? folder : QByteArray();
}

QByteArray namedPictures(const QByteArray& home) {
    PlainFile file(nameFromBytes(configBytes() + "/user-dirs.dirs"));
    QString ignored;
    if (openPlainFile(file, ignored) != PlainFileOpen::Opened) return {};
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QByteArray text = line.trimmed();
        if (!text.startsWith("XDG_PICTURES_DIR=")) continue;
        return folderOf(text.mid(17), home);
    }
    return {};
}

}  // namespace

QString HomeFolder() { return nameFromBytes(homeBytes()); }

QString PicturesFolder() {
    const QByteArray home = homeBytes();
    QByteArray pictures = namedPictures(home);
    if (pictures.isEmpty()) pictures = underHome(home, "Pictures");
    while (pictures.size() > 1 && pictures.endsWith('/')) pictures.chop(1);
    return nameFromBytes(pictures);
}

}  // namespace pictavo
