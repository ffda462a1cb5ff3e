/*
 * Stores settings as text lines in one INI file per application. read loads the file's lines and
 * ini::lookup finds the first matching key in a matching section. write creates the folder, takes
 * a lock file, re-reads the lines, lets ini::assign change or add one entry and replaces the file
 * through QSaveFile. Section and key names compare without regard to case, and lines that are
 * neither headers nor key lines pass through untouched.
 */
#include "system/unix/ini_settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

namespace pictavo {

namespace {

// A line is a header when, trimmed, it begins with '[' and ends with ']'; the name between is
// trimmed too, so "[ General ]" names "General". A lone "[" fails the size check.
bool isSectionHeader(const QString& line, QString* name) {
    QString t = line.trimmed();
    if (t.size() < 2 || !t.startsWith('[') || !t.endsWith(']')) return false;
    if (name) *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

// The key of a "key=value" line, or empty text when the line is none.
QString keyOf(const QString& line) {
    int eq = line.indexOf('=');
    // eq <= 0 rules out both a line with no '=' (-1) and one that starts with '=' (0), so "=x" has
    // no key.
    if (eq <= 0) return {};
    return line.left(eq).trimmed();
}

// Everything after the first '=' is returned untrimmed, so "a = b" yields " b"; callers reach it
// only after keyOf matched the line.
QString valueOf(const QString& line) { return line.mid(line.indexOf('=') + 1); }

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Values are single-line texts; a line break would split the entry.
QString oneLine(QString value) {
    value.replace('\r', ' ');
    value.replace('\n', ' ');
    return value;
}

}  // namespace

namespace ini {

// Each header switches inSection on or off, so a section split across several headers is searched
// in every part, and the first matching key wins. No match gives empty text, the same as an empty
// value.
QString lookup(const QStringList& lines, const QString& section, const QString& key) {
    bool inSection = false;
    for (const QString& line : lines) {
        QString name;
        if (isSectionHeader(line, &name)) {
            inSection = same(name, section);
        } else if (inSection && same(keyOf(line), key)) {
            return valueOf(line);
        }
    }
    return {};
}

// A matching key line is replaced in place and the lines return at once. Otherwise the entry goes
// after the last non-blank line in any block of the section, or right after its first header.
// Example: ["[A]","x=1","","[B]"] with key y in A gives sectionStart 0 and sectionEnd 2, so y
// lands at index 2, before the blank line.
QStringList assign(QStringList lines, const QString& section, const QString& key,
                   const QString& value) {
    const QString entry = key + '=' + oneLine(value);
    int sectionStart = -1;
    int sectionEnd = -1;  // one past the last line that belongs to the section
    bool inSection = false;
    for (int i = 0; i < lines.size(); ++i) {
        QString name;
        if (isSectionHeader(lines[i], &name)) {
            inSection = same(name, section);
            // Only the first header of the section sets the start; a repeated header does not move
            // it.
            if (inSection && sectionStart < 0) sectionStart = i, sectionEnd = i + 1;
            continue;
        }
        if (!inSection) continue;
        if (same(keyOf(lines[i]), key)) {
            lines[i] = entry;
            return lines;
        }
        if (!lines[i].trimmed().isEmpty()) sectionEnd = i + 1;
    }
    if (sectionStart >= 0) {
        lines.insert(sectionEnd, entry);
    } else {
        // A blank line separates the new section from non-blank text above it; an empty list gets
        // the header as its first line.
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) lines.append(QString());
        lines.append('[' + section + ']');
        lines.append(entry);
    }
    return lines;
}

}  // namespace ini

IniSettingsStore::IniSettingsStore(QString root) : root_(std::move(root)) {}

QString IniSettingsStore::fileFor(const QString& app) const {
    // Example: root "/home/u/.config" and app "Viewer" give "/home/u/.config/Viewer/Viewer.ini";
    // app is joined as given.
    return root_ + '/' + app + '/' + app + ".ini";
}

// A missing file counts as read with no lines, so read gives empty text and write starts a new
// file; only a file that exists but cannot be opened fails.
static bool readLines(const QString& path, QStringList* lines) {
    QFile file(path);
    if (!file.exists()) return true;
    if (!file.open(QIODevice::ReadOnly)) return false;
    QString text = QString::fromUtf8(file.readAll());
    text.replace("\r\n", "\n");
    *lines = text.split('\n');
    // The empty piece after a final newline is dropped, so that write's join plus newline does not
    // add a blank line each time.
    if (!lines->isEmpty() && lines->last().isEmpty()) lines->removeLast();
    return true;
}

// Reads without the lock; a file that cannot be opened gives empty text, like a missing key.
QString IniSettingsStore::read(const QString& app, const QString& section, const QString& key) {
    QStringList lines;
    if (!readLines(fileFor(app), &lines)) return {};
    return ini::lookup(lines, section, key);
}

bool IniSettingsStore::write(const QString& app, const QString& section, const QString& key,
                             const QString& value) {
    const QString path = fileFor(app);
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;

    // The lock spans read, change and replace, so two writers cannot both read the old lines and
    // lose one change. A lock older than 10 seconds counts as stale, and waiting gives up with
    // false after 3 seconds.
    QLockFile lock(path + ".lock");
    lock.setStaleLockTime(10000);
    if (!lock.tryLock(3000)) return false;

    QFileInfo info(path);
    // A file that cannot be read or may not be written is left whole.
    if (info.exists() && !info.isWritable()) return false;
    QStringList lines;
    if (!readLines(path, &lines)) return false;
    lines = ini::assign(lines, section, key, value);

    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return false;
    // Joining plus one trailing newline ends every line with a terminator, which readLines strips
    // again.
    QByteArray data = lines.join('\n').toUtf8();
    data.append('\n');
    // A short write cancels and leaves the old file in place; only commit replaces it.
    if (out.write(data) != data.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

}  // namespace pictavo
