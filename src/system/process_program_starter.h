#pragma once
#include "system/program_starter.h"

namespace pictavo {

// Starts programs detached with QProcess: program and arguments, no shell.
class ProcessProgramStarter : public ProgramStarter {
public:
    bool start(const QString& program, const QStringList& arguments) override;
};

}  // namespace pictavo
