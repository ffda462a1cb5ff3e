/*
 * Builds a tree under root from a text description, one entry per line. "d path" makes a folder,
 * "f path text…" writes the text plus a newline, and "l path target" makes a relative symbolic
 * link. Blank lines and lines starting with # are skipped. The first bad line stops the build and
 * comes back as "line N: text", leaving earlier entries in place. An empty result means success.
 */
#include "support/folder_tree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

namespace pictavo::test {

namespace {

bool staysInside(const QString& path) {
    // Empty paths and paths with any ".." component are refused.
    return !path.isEmpty() && !path.split(u'/').contains(QStringLiteral(".."));
}

bool writeLine(const QString& path, const QByteArray& text) {
    QFile file(path);
    // Succeeds only when the whole text plus its newline is written.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(text + '\n') == text.size() + 1;
}

}  // namespace

QString buildFolderTree(const QByteArray& description, const QString& root) {
    const QList<QByteArray> lines = description.split('\n');
    for (qsizetype number = 0; number < lines.size(); ++number) {
        const QByteArray line = lines[number].trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QString where = QStringLiteral("line %1: ").arg(number + 1) + QString::fromUtf8(line);
        // Runs of whitespace collapse to single spaces, so "f a.txt x  y" writes "x y\n".
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() < 2 || !staysInside(QString::fromUtf8(f[1]))) return where;
        const QString path = root + u'/' + QString::fromUtf8(f[1]);
        const QString folder = f[0] == "d" ? path : QFileInfo(path).path();
        // The folder is made before the kind is checked, so a line of unknown kind still leaves
        // its parent folder behind.
        if (!QDir().mkpath(folder)) return where;
        if (f[0] == "f") {
            if (!writeLine(path, f.mid(2).join(' '))) return where;
        } else if (f[0] == "l") {
            const QString target = QString::fromUtf8(f.value(2));
            if (f.size() != 3 || !staysInside(target)) return where;
            // The target is joined straight onto root, so it is written with a leading slash. For
            // example, "l sub/x /b" links sub/x to ../b.
            if (!QFile::link(QDir(folder).relativeFilePath(root + target), path)) return where;
        } else if (f[0] != "d") {
            return where;
        }
    }
    return {};
}

}  // namespace pictavo::test
