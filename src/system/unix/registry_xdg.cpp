/*
 * Answers a small set of registry keys from desktop conventions rather than from a registry
 * database. openKey builds a key's values through answer and keeps them under a handle. queryValue
 * reads from that copy, setValue changes it for the fonts key only, and closeKey drops the handle.
 * Classes-root keys describe the browser found by FindDesktopBrowser, and the current-user and
 * local-machine keys map shell folder names to XDG and standard folders. Values set through
 * setValue stay in written_ for the life of the object and are merged in each time the key is
 * opened.
 */
#include "system/unix/registry_xdg.h"

#include <QDir>
#include <QStandardPaths>

#include "system/unix/registry_xdg_browser.h"

namespace pictavo {

namespace {

// The fixed key paths are written in lower case with backslashes, and answer compares them to the
// normalized path by exact equality.
const QString kCurrentVersion = QStringLiteral("software\\microsoft\\windows\\currentversion");
const QString kShellFolders = kCurrentVersion + QStringLiteral("\\explorer\\shell folders");
const QString kFonts = kCurrentVersion + QStringLiteral("\\fonts");

// The id "<root index>:<path>" ties a key to its root, so the same path under two roots stays
// separate in open_ and written_.
QString idOf(qint32 rootIndex, const QString& normalizedPath) {
    return QString::number(rootIndex) + QLatin1Char(':') + normalizedPath;
}

QByteArray stringData(const QString& text) {
    // String data is the local 8-bit text followed by a terminating zero byte.
    QByteArray data = text.toLocal8Bit();
    data.append('\0');
    return data;
}

QString envFolder(const char* variable, const QString& fallback) {
    const QString value = qEnvironmentVariable(variable);
    // Only an absolute value is used; an unset or relative variable falls back to the home folder
    // plus fallback, e.g. an unset XDG_CACHE_HOME gives "<home>/.cache".
    return QDir::isAbsolutePath(value) ? value : QDir::homePath() + fallback;
}

QHash<QString, QString> userFolders() {
    const QString data = envFolder("XDG_DATA_HOME", QStringLiteral("/.local/share"));
    const QString applications = data + QStringLiteral("/applications");
    auto standard = [](QStandardPaths::StandardLocation location) {
        return QStandardPaths::writableLocation(location);
    };
    return {
        {QStringLiteral("start menu"), applications},
        {QStringLiteral("programs"), applications},
        {QStringLiteral("desktop"), standard(QStandardPaths::DesktopLocation)},
        {QStringLiteral("personal"), standard(QStandardPaths::DocumentsLocation)},
        {QStringLiteral("my pictures"), standard(QStandardPaths::PicturesLocation)},
        {QStringLiteral("my music"), standard(QStandardPaths::MusicLocation)},
        {QStringLiteral("my video"), standard(QStandardPaths::MoviesLocation)},
        {QStringLiteral("appdata"), envFolder("XDG_CONFIG_HOME", QStringLiteral("/.config"))},
        {QStringLiteral("local appdata"), data},
        {QStringLiteral("cache"), envFolder("XDG_CACHE_HOME", QStringLiteral("/.cache"))},
        {QStringLiteral("fonts"), data + QStringLiteral("/fonts")},
        {QStringLiteral("sendto"), data + QStringLiteral("/Thunar/sendto")},
    };
}

QHash<QString, QString> machineFolders() {
    return {
        {QStringLiteral("common appdata"), QStringLiteral("/var/lib")},
        {QStringLiteral("common start menu"), QStringLiteral("/usr/share/applications")},
        {QStringLiteral("common programs"), QStringLiteral("/usr/share/applications")},
    };
}

QHash<QString, QString> machineDirs() {
    return {
        {QStringLiteral("programfilesdir"), QStringLiteral("/usr/lib")},
        {QStringLiteral("commonfilesdir"), QStringLiteral("/usr/share")},
    };
}

// The keys of one root with their string values, by normalized path.
QHash<QString, QHash<QString, QString>> fixedKeys(qint32 rootIndex) {
    // Roots other than current user and local machine have no keys, so any path under them is not
    // found. The fonts key exists with no values so that setValue has a key to write into.
    if (rootIndex == reg::kCurrentUser) return {{kShellFolders, userFolders()}};
    if (rootIndex == reg::kLocalMachine)
        return {{kCurrentVersion, machineDirs()}, {kShellFolders, machineFolders()}, {kFonts, {}}};
    return {};
}

}  // namespace

bool XdgRegistry::answer(qint32 rootIndex, const QString& path, Values* values) const {
    const QString key = reg::normalizedKeyPath(path);
    // An empty normalized path is the root itself, which exists and has no values.
    if (key.isEmpty()) return true;  // the root itself
    auto put = [values](const QString& name, const QString& text) {
        values->insert(name, Value{reg::kSz, stringData(text)});
    };

    if (rootIndex == reg::kClassesRoot) {
        // With no browser found, every classes-root key below the root is missing. The browser's
        // lower-cased desktop id names its class key, and .html and .htm name that id as their
        // default value.
        const auto browser = FindDesktopBrowser();
        if (!browser) return false;
        const QString id = browser->desktopId.toLower();
        if (key == QLatin1String(".html") || key == QLatin1String(".htm")) {
            put(QString(), browser->desktopId);
            return true;
        }
        if (key == id + QStringLiteral("\\shell\\open\\command")) {
            // Example: program "/usr/bin/web" gives "\"/usr/bin/web\" \"%1\"", with the program
            // and the placeholder each quoted.
            put(QString(), QLatin1Char('"') + browser->program + QStringLiteral("\" \"%1\""));
            return true;
        }
        return key == id || key == id + QStringLiteral("\\shell") ||
               key == id + QStringLiteral("\\shell\\open");
    }

    const auto keys = fixedKeys(rootIndex);
    auto found = keys.constFind(key);
    // Example: "software\\microsoft" is no table key, but kCurrentVersion begins with it followed
    // by a backslash, so it exists; "software\\micro" does not.
    if (found == keys.constEnd()) {
        // A parent of a known key exists too, without values.
        for (auto it = keys.constBegin(); it != keys.constEnd(); ++it)
            if (it.key().startsWith(key + QLatin1Char('\\'))) return true;
        return false;
    }
    for (auto it = found->constBegin(); it != found->constEnd(); ++it) put(it.key(), it.value());
    // Written values are inserted after the fixed ones, so a written value replaces a fixed value
    // of the same name.
    const Values written = written_.value(idOf(rootIndex, key));
    for (auto it = written.constBegin(); it != written.constEnd(); ++it)
        values->insert(it.key(), it.value());
    return true;
}

qint32 XdgRegistry::openKey(qint32 rootIndex, const QString& path, quint32 access, RegKey* key) {
    Q_UNUSED(access);
    // Root indices outside kClassesRoot..kDynData give an invalid handle; the access mask is not
    // checked.
    if (rootIndex < reg::kClassesRoot || rootIndex > reg::kDynData) return reg::kInvalidHandle;
    Values values;
    if (!answer(rootIndex, path, &values)) return reg::kFileNotFound;
    *key = nextKey_++;
    open_.insert(*key, OpenKey{idOf(rootIndex, reg::normalizedKeyPath(path)), values});
    return reg::kSuccess;
}

qint32 XdgRegistry::queryValue(RegKey key, const QString& name, quint32* type, QByteArray* data,
                               quint32* size) {
    auto open = open_.constFind(key);
    if (open == open_.constEnd()) return reg::kInvalidHandle;
    // Names are looked up in lower case, as setValue stores them; the fixed names are lower case,
    // and the default value has the empty name.
    auto found = open->values.constFind(name.toLower());
    if (found == open->values.constEnd()) return reg::kFileNotFound;
    return reg::answerQuery(*found, type, data, size);
}

qint32 XdgRegistry::setValue(RegKey key, const QString& name, quint32 type,
                             const QByteArray& data) {
    auto open = open_.find(key);
    if (open == open_.end()) return reg::kInvalidHandle;
    // Only the font table takes values; fontconfig finds the font file by
    // itself, so the value is kept for this process alone.
    if (open->id != idOf(reg::kLocalMachine, kFonts)) return reg::kAccessDenied;
    // The value goes into written_, so later openings of the key see it, and into this handle's
    // snapshot, so queryValue sees it at once.
    written_[open->id].insert(name.toLower(), Value{type, data});
    open->values.insert(name.toLower(), Value{type, data});
    return reg::kSuccess;
}

qint32 XdgRegistry::closeKey(RegKey key) {
    // Each handle closes once; closing it again, or an unknown handle, answers invalid handle.
    return open_.remove(key) ? reg::kSuccess : reg::kInvalidHandle;
}

}  // namespace pictavo
