#include "system/unix/desktop_entry.h"

#include <QFile>
#include <QFileInfo>

namespace pictavo {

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

QString DesktopEntryExec(const QString& desktopFile) {
    return readKeyFile(desktopFile)
        .value(QStringLiteral("Desktop Entry"))
        .value(QStringLiteral("Exec"));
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

struct ParsedExec {
    QStringList words;
    bool pageCodeInQuotes = false;  // a %u and the like left in a quoted text
};

ParsedExec parseExec(const QString& exec, const QString& page) {
    const QString line = unescaped(exec);
    ParsedExec parsed;
    QStringList& words = parsed.words;
    QString word;
    bool inWord = false;  // a word has begun, though it may still be empty ("")
    bool quoted = false;
    bool pageGiven = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == QLatin1Char('\\') && i + 1 < line.size()) {
                word += line[++i];
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('%') && i + 1 < line.size() && line[i + 1] == c) {
                word += c;  // kept as written, both signs
                word += line[++i];
            } else {
                // A page code here marks an entry that wants the page
                // spliced into this text.
                if (c == QLatin1Char('%') && i + 1 < line.size() && isPageCode(line[i + 1]))
                    parsed.pageCodeInQuotes = true;
                word += c;
            }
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
    return parsed;
}

}  // namespace

QStringList ExecArguments(const QString& exec, const QString& page) {
    return parseExec(exec, page).words;
}

QStringList WithoutEnvPrefix(QStringList words) {
    if (!words.isEmpty() && QFileInfo(words.first()).fileName() == QLatin1String("env")) {
        words.removeFirst();
        while (!words.isEmpty() && words.first().contains(QLatin1Char('=')) &&
               !words.first().startsWith(QLatin1Char('-')))
            words.removeFirst();
    }
    return words;
}

QString ExecProgram(const QString& exec) {
    return WithoutEnvPrefix(ExecArguments(exec, QString())).value(0);
}

QStringList EntryCommand(const QString& exec, const QString& page) {
    const ParsedExec parsed = parseExec(exec, page);
    if (parsed.words.isEmpty() || parsed.pageCodeInQuotes) return {};
    const QStringList words = WithoutEnvPrefix(parsed.words);
    const qsizetype script = words.indexOf(QStringLiteral("-c")) + 1;
    if (script > 0) {
        if (script >= words.size() || words[script].contains(page)) return {};
        if (words.indexOf(page, script + 1) < 0) return {};
    }
    return parsed.words;
}

}  // namespace pictavo
