/*
 * Starts a program detached from this process, run in the program's own folder; the result tells
 * only whether it started.
 */
#include <QFileInfo>
#include <QProcess>

#include "system/process_program_starter.h"

namespace pictavo {

bool ProcessProgramStarter::start(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(QFileInfo(program).absolutePath());
    return process.startDetached();
}

}  // namespace pictavo
