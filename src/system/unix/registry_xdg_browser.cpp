/*
 * Finds the desktop's default web browser by reading every candidate mimeapps.list and making
 * three passes over them: Default Applications first, then Added Associations less any Removed
 * Associations, and finally each applications folder's mimeinfo.cache. The first two passes try
 * text/html before x-scheme-handler/http, and the cache pass tries the reverse order. An id counts
 * only when its desktop file is found in the applications folders, is not Hidden, and
 * BrowserForEntry gives it a program. BrowserForEntry probes the Exec line with a marker page. It
 * returns the entry's own program when that program takes the page directly, otherwise xdg-open,
 * otherwise the entry file.
 */
#include "system/unix/registry_xdg_browser.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStandardPaths>
#include <QStringList>

#include "system/unix/desktop_entry.h"

namespace pictavo {

namespace {

const QString kHtml = QStringLiteral("text/html");
const QString kHttp = QStringLiteral("x-scheme-handler/http");

// A value is used only when it is absolute; an unset, empty or relative value gives the fallback,
// as the XDG rules ask.
QString envFolder(const char* variable, const QString& fallback) {
    const QString value = qEnvironmentVariable(variable);
    return QDir::isAbsolutePath(value) ? value : fallback;
}

// Relative entries are dropped, and the fallback applies only when nothing is left:
// "rel:/opt/share" gives just /opt/share, while "rel" alone gives the defaults.
QStringList envFolders(const char* variable, const QStringList& fallback) {
    QStringList folders;
    for (const QString& folder :
         qEnvironmentVariable(variable).split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(folder)) folders << folder;
    return folders.isEmpty() ? fallback : folders;
}

// The user's data folder comes before the system ones, and this order is the precedence that every
// later lookup follows.
QStringList applicationFolders() {
    QStringList folders{
        envFolder("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share"))};
    folders += envFolders("XDG_DATA_DIRS",
                          {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")});
    for (QString& folder : folders) folder += QStringLiteral("/applications");
    return folders;
}

// Within each folder, the desktop-specific lists come before the plain one; with
// XDG_CURRENT_DESKTOP "GNOME:ubuntu" and ~/.config this gives gnome-mimeapps.list,
// ubuntu-mimeapps.list, then mimeapps.list. Paths are listed whether or not the files exist.
QStringList mimeappsLists() {
    QStringList folders{
        envFolder("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config"))};
    folders += envFolders("XDG_CONFIG_DIRS", {QStringLiteral("/etc/xdg")});
    folders += applicationFolders();
    const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP")
                                     .toLower()
                                     .split(QLatin1Char(':'), Qt::SkipEmptyParts);
    QStringList lists;
    for (const QString& folder : folders) {
        for (const QString& desktop : desktops)
            lists << folder + QLatin1Char('/') + desktop + QStringLiteral("-mimeapps.list");
        lists << folder + QStringLiteral("/mimeapps.list");
    }
    return lists;
}

// Splits a ';'-separated value and trims each id: "firefox.desktop; ;chromium.desktop;" gives two
// ids. An empty value gives an empty list.
QStringList desktopIds(const KeyFile& list, const QString& group, const QString& type) {
    QStringList ids;
    for (const QString& id :
         list.value(group).value(type).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!id.trimmed().isEmpty()) ids << id.trimmed();
    return ids;
}

// "vendor-name.desktop" may also live as vendor/name.desktop.
QString desktopFile(const QString& id) {
    // An exact file name is tried in every folder, in precedence order, before any subfolder
    // search is made.
    const QStringList folders = applicationFolders();
    for (const QString& folder : folders) {
        const QString path = folder + QLatin1Char('/') + id;
        if (QFileInfo(path).isFile()) return path;
    }
    // An id without '-' cannot come from a vendor subfolder, so the recursive scan is skipped.
    if (!id.contains(QLatin1Char('-'))) return QString();
    for (const QString& folder : folders) {
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The path relative to the folder, with its separators turned into '-', must equal the
            // id: "vendor/name.desktop" matches "vendor-name.desktop".
            if (QDir(folder).relativeFilePath(path).replace(QLatin1Char('/'), QLatin1Char('-')) ==
                id)
                return path;
        }
    }
    return QString();
}

// A name containing '/' is accepted only as an absolute, existing executable file, so a relative
// path with a slash gives an empty result. A bare name is looked up on PATH.
QString resolveProgram(const QString& program) {
    if (program.isEmpty()) return QString();
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo info(program);
        return info.isAbsolute() && info.isFile() && info.isExecutable() ? info.absoluteFilePath()
                                                                         : QString();
    }
    return QStandardPaths::findExecutable(program);
}

std::optional<DesktopBrowser> installed(const QString& id) {
    const QString file = desktopFile(id);
    if (file.isEmpty()) return std::nullopt;
    const QHash<QString, QString> entry = readKeyFile(file).value(QStringLiteral("Desktop Entry"));
    // Only the exact value "true" marks the entry as deleted.
    if (entry.value(QStringLiteral("Hidden")) == QLatin1String("true")) return std::nullopt;
    const QString program = BrowserForEntry(file, entry.value(QStringLiteral("Exec")));
    if (program.isEmpty()) return std::nullopt;
    return DesktopBrowser{id, program};
}

// Ids in the removed set are skipped; the first remaining id that is installed wins, so the order
// of the list decides.
std::optional<DesktopBrowser> firstInstalled(const QStringList& ids, const QSet<QString>& removed) {
    for (const QString& id : ids)
        if (!removed.contains(id))
            if (auto browser = installed(id)) return browser;
    return std::nullopt;
}

}  // namespace

std::optional<DesktopBrowser> FindDesktopBrowser() {
    QList<KeyFile> lists;
    for (const QString& path : mimeappsLists()) lists << readKeyFile(path);

    const QString defaults = QStringLiteral("Default Applications");
    const QString added = QStringLiteral("Added Associations");
    const QString removedGroup = QStringLiteral("Removed Associations");
    // Types form the outer loop, so an html default in any list beats an http default in every
    // list. Removed Associations do not filter defaults.
    for (const QString& type : {kHtml, kHttp})
        for (const KeyFile& list : lists)
            if (auto browser = firstInstalled(desktopIds(list, defaults, type), {})) return browser;

    // Removals gather list by list before that list's additions are tried, so a removal hides an
    // id added in its own list or in a later one, but not in an earlier one.
    QHash<QString, QSet<QString>> removed;  // by type, from the lists read so far
    for (const QString& type : {kHtml, kHttp}) {
        for (const KeyFile& list : lists) {
            for (const QString& id : desktopIds(list, removedGroup, type)) removed[type].insert(id);
            if (auto browser = firstInstalled(desktopIds(list, added, type), removed[type]))
                return browser;
        }
    }

    // The cache lists every program that can open a type; for text/html that
    // includes editors, so the http handlers come first here.
    for (const QString& type : {kHttp, kHtml}) {
        // This pass is reached only after the second pass has run through every list, so removed
        // holds each list's removals for both types.
        for (const QString& folder : applicationFolders()) {
            const KeyFile cache = readKeyFile(folder + QStringLiteral("/mimeinfo.cache"));
            if (auto browser = firstInstalled(desktopIds(cache, QStringLiteral("MIME Cache"), type),
                                              removed[type]))
                return browser;
        }
    }
    return std::nullopt;
}

namespace {

// Whether the command is its program given the page as its last argument,
// with nothing but options before it: that program opens the page by itself.
// A wrapper (a sandbox's "run", a shell's script) does not.
bool programTakesThePage(const QStringList& command, const QString& page) {
    // The env prefix is stripped first. Then ["firefox", "--new-window", page] passes, while
    // ["flatpak", "run", "org.x", page] fails because "run" is not an option.
    const QStringList words = WithoutEnvPrefix(command);
    if (words.size() < 2 || words.last() != page || words.count(page) != 1) return false;
    for (qsizetype i = 1; i + 1 < words.size(); ++i)
        if (!words[i].startsWith(QLatin1Char('-'))) return false;
    return true;
}

}  // namespace

QString BrowserForEntry(const QString& desktopFile, const QString& exec) {
    // A page no real field value can be.
    const QString page = QStringLiteral("\x01page\x01");
    // The marker stands in for the page, so that the argument where the entry puts it can be found
    // in the split command.
    const QStringList command = ExecArguments(exec, page);
    const QString program = resolveProgram(WithoutEnvPrefix(command).value(0));
    if (program.isEmpty()) return QString();
    // Only a command that hands the page straight to its program returns that program.
    if (programTakesThePage(command, page)) return program;
    // A wrapping entry is opened through xdg-open, which starts the default browser through its
    // own entry.
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!xdgOpen.isEmpty()) return xdgOpen;
    // Without xdg-open, the entry file itself is returned, provided EntryCommand can build a
    // command from its Exec line; otherwise the result is empty.
    return EntryCommand(exec, page).isEmpty() ? QString() : desktopFile;
}

}  // namespace pictavo
