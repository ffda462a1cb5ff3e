/*
 * Recognises program files by their ending and builds the file-dialog filter from that same list,
 * so the two always agree.
 */
#include <QFileInfo>
#include <QStringList>

#include "system/program_files.h"

namespace pictavo {

namespace {
const QStringList kProgramEndings = {QStringLiteral("exe"), QStringLiteral("com"),
                                     QStringLiteral("bat"), QStringLiteral("cmd")};
}  // namespace

bool isProgramFile(const QFileInfo& file) {
    // The ending is compared without case, so "SETUP.EXE" counts; a folder named "x.exe" does not.
    return file.isFile() && kProgramEndings.contains(file.suffix(), Qt::CaseInsensitive);
}

QString programsNameFilter() {
    // With the four endings this gives "Programs (*.exe *.com *.bat *.cmd)".
    return QStringLiteral("Programs (*.") + kProgramEndings.join(QStringLiteral(" *.")) +
           QLatin1Char(')');
}

}  // namespace pictavo
