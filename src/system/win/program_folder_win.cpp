/*
 * Gives the running program's folder with forward slashes and no trailing slash, or an empty text
 * when no slash appears.
 */
#include <QDir>

#include "system/program_folder.h"
#include "system/win/win32/system_calls.h"

namespace pictavo {

QString programFolder() {
    const QString file =
        QDir::fromNativeSeparators(QString::fromStdString(win32::programFileName()));
    const qsizetype slash = file.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : file.left(slash);
}

}  // namespace pictavo
