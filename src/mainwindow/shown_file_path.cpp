/*
 * Turns the selected caption into a real path. It first tries the remembered CurrentFile when its
 * lower-case form matches. Otherwise it walks the path one component at a time, matching names
 * without regard to case. Failing that, it returns the caption unchanged.
 */
#include "mainwindow/shown_file_path.h"

#include <QDir>
#include <QFileInfo>

#include "system/globals.h"

namespace pictavo {

QString findPathIgnoringCase(const QString& path) {
    if (path.isEmpty()) return QString();
    const QString clean = QDir::fromNativeSeparators(path);
    if (QFileInfo::exists(clean)) return clean;

    const QStringList parts = clean.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // An absolute path keeps its leading slash, and a relative one is searched from ".". For
    // example, "/pics/a.jpg" walks "/", then "/Pics/", then "/Pics/A.JPG/".
    QString walked = clean.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    for (const QString& part : parts) {
        QString next = walked + part;
        if (!QFileInfo::exists(next)) {
            const QDir folder(walked.isEmpty() ? QStringLiteral(".") : walked);
            const QStringList entries = folder.entryList(
                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
            next.clear();
            for (const QString& entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    next = walked + entry;
                    break;
                }
            }
            // A component that no entry matches, even ignoring case, ends the search with an empty
            // result.
            if (next.isEmpty()) return QString();
        }
        walked = next + QLatin1Char('/');
    }
    // Drops the slash added after the last component.
    walked.chop(1);
    return walked;
}

QString shownFilePath(const QString& selectedCaption) {
    if (selectedCaption.isEmpty()) return QString();
    // The caption is compared with CurrentFile lower-cased, so the stored spelling wins when they
    // match.
    if (!CurrentFile.isEmpty() && CurrentFile.toLower() == selectedCaption) return CurrentFile;
    const QString found = findPathIgnoringCase(selectedCaption);
    return found.isEmpty() ? selectedCaption : found;
}

}  // namespace pictavo
