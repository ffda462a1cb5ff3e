/*
 * Builds Rename's new name. An extension counts only as a dot four or five characters from the
 * end, and the old name's extension is carried over when the answer has none.
 */
#include "mainwindow/new_file_name.h"

namespace pictavo {

namespace {
// Position counts from the end. For "a.jpg", position 4 looks at index 1, the dot.
bool dotFromEnd(const QString& name, int position) {
    return name.size() >= position && name.at(name.size() - position) == QLatin1Char('.');
}
}  // namespace

bool hasExtension(const QString& name) {
    return (name.size() >= 5 && dotFromEnd(name, 4)) || (name.size() >= 6 && dotFromEnd(name, 5));
}

QString extensionOf(const QString& name) {
    if (dotFromEnd(name, 4)) return name.right(4);
    if (dotFromEnd(name, 5)) return name.right(5);
    return QString();
}

QString newFileName(const QString& answer, const QString& oldName) {
    QString name = answer;
    if (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);
    if (!hasExtension(name)) name += extensionOf(oldName);
    if (!name.isEmpty()) name[0] = name.at(0).toUpper();
    return name;
}

}  // namespace pictavo
