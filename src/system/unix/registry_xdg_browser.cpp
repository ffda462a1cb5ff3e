#include "system/unix/registry_xdg_browser.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStandardPaths>
#include <QStringList>

namespace pictavo {

namespace {

const QString kHtml = QStringLiteral("text/html");
const QString kHttp = QStringLiteral("x-scheme-handler/http");

using KeyFile = QHash<QString, QHash<QString, QString>>;  // group -> key -> value

QString envFolder(const char* variable, const QString& fallback) {
    const QString value = qEnvironmentVariable(variable);
    return QDir::isAbsolutePath(value) ? value : fallback;
}

QStringList envFolders(const char* variable, const QStringList& fallback) {
    QStringList folders;
    for (const QString& folder :
         qEnvironmentVariable(variable).split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(folder)) folders << folder;
    return folders.isEmpty() ? fallback : folders;
}

QStringList applicationFolders() {
    QStringList folders{
        envFolder("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share"))};
    folders += envFolders("XDG_DATA_DIRS",
                          {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")});
    for (QString& folder : folders) folder += QStringLiteral("/applications");
    return folders;
}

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

KeyFile readKeyFile(const QString& path) {
    KeyFile groups;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return groups;
    QString group;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0) continue;
        QHash<QString, QString>& keys = groups[group];
        const QString key = line.left(eq).trimmed();
        if (!keys.contains(key)) keys.insert(key, line.mid(eq + 1).trimmed());
    }
    return groups;
}

QStringList desktopIds(const KeyFile& list, const QString& group, const QString& type) {
    QStringList ids;
    for (const QString& id :
         list.value(group).value(type).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!id.trimmed().isEmpty()) ids << id.trimmed();
    return ids;
}

// "vendor-name.desktop" may also live as vendor/name.desktop.
QString desktopFile(const QString& id) {
    const QStringList folders = applicationFolders();
    for (const QString& folder : folders) {
        const QString path = folder + QLatin1Char('/') + id;
        if (QFileInfo(path).isFile()) return path;
    }
    if (!id.contains(QLatin1Char('-'))) return QString();
    for (const QString& folder : folders) {
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (QDir(folder).relativeFilePath(path).replace(QLatin1Char('/'), QLatin1Char('-')) ==
                id)
                return path;
        }
    }
    return QString();
}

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
    if (entry.value(QStringLiteral("Hidden")) == QLatin1String("true")) return std::nullopt;
    const QString program = BrowserForExec(entry.value(QStringLiteral("Exec")));
    if (program.isEmpty()) return std::nullopt;
    return DesktopBrowser{id, program};
}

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
    for (const QString& type : {kHtml, kHttp})
        for (const KeyFile& list : lists)
            if (auto browser = firstInstalled(desktopIds(list, defaults, type), {})) return browser;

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

// The desktop file's string escapes (\s, \n, \t, \r, \\).
QString unescaped(const QString& value) {
    QString line;
    for (int i = 0; i < value.size(); ++i) {
        if (value[i] == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar next = value[++i];
            if (next == QLatin1Char('s'))
                line += QLatin1Char(' ');
            else if (next == QLatin1Char('t'))
                line += QLatin1Char('\t');
            else if (next == QLatin1Char('n'))
                line += QLatin1Char('\n');
            else if (next == QLatin1Char('r'))
                line += QLatin1Char('\r');
            else if (next == QLatin1Char('\\'))
                line += QLatin1Char('\\');
            else
                line += QLatin1Char('\\') + QString(next);
            continue;
        }
        line += value[i];
    }
    return line;
}

bool isPageCode(QChar code) {
    return code == QLatin1Char('f') || code == QLatin1Char('F') || code == QLatin1Char('u') ||
           code == QLatin1Char('U');
}

// The words of the command after a leading "env NAME=value ..." prefix.
QStringList withoutEnvPrefix(QStringList words) {
    if (!words.isEmpty() && QFileInfo(words.first()).fileName() == QLatin1String("env")) {
        words.removeFirst();
        while (!words.isEmpty() && words.first().contains(QLatin1Char('=')) &&
               !words.first().startsWith(QLatin1Char('-')))
            words.removeFirst();
    }
    return words;
}

// Whether the command is its program given the page as its last argument,
// with nothing but options before it: that program opens the page by itself.
// A wrapper (a sandbox's "run", a shell's script) does not.
bool programTakesThePage(const QStringList& command, const QString& page) {
    const QStringList words = withoutEnvPrefix(command);
    if (words.size() < 2 || words.last() != page || words.count(page) != 1) return false;
    for (qsizetype i = 1; i + 1 < words.size(); ++i)
        if (!words[i].startsWith(QLatin1Char('-'))) return false;
    return true;
}

}  // namespace

QStringList ExecArguments(const QString& exec, const QString& page) {
    const QString line = unescaped(exec);
    QStringList words;
    QString word;
    bool inWord = false;  // a word has begun, though it may still be empty ("")
    bool quoted = false;
    bool pageGiven = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == QLatin1Char('\\') && i + 1 < line.size())
                word += line[++i];
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                word += c;
        } else if (c == QLatin1Char('"')) {
            quoted = inWord = true;
        } else if (c == QLatin1Char('%') && i + 1 < line.size()) {
            // Field codes, outside quotes only. The page takes the place of
            // a file or address code; %% is a percent sign; the icon, the
            // name, the entry's own path and the deprecated codes go.
            const QChar code = line[++i];
            if (code == QLatin1Char('%')) {
                word += code;
                inWord = true;
            } else if (isPageCode(code) && !pageGiven) {
                word += page;
                inWord = pageGiven = true;
            }
        } else if (c.isSpace()) {
            if (inWord) words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words << word;
    // A program without a field code is given the page as its one argument.
    if (!pageGiven && !words.isEmpty()) words << page;
    return words;
}

QString ExecProgram(const QString& exec) {
    return withoutEnvPrefix(ExecArguments(exec, QString())).value(0);
}

QString BrowserForExec(const QString& exec) {
    // A page no real field value can be.
    const QString page = QStringLiteral("\x01page\x01");
    const QStringList command = ExecArguments(exec, page);
    const QString program = resolveProgram(withoutEnvPrefix(command).value(0));
    if (program.isEmpty()) return QString();
    if (programTakesThePage(command, page)) return program;
    return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
}

}  // namespace pictavo
