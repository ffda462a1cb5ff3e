#pragma once
#include "system/program_starter.h"

namespace pictavo {

// Starts programs detached: program and arguments, no shell. Each argument
// reaches the program as the bytes of its held form (see native_name.h).
class ProcessProgramStarter : public ProgramStarter {
public:
    bool start(const QString& program, const QStringList& arguments) override;
};

}  // namespace pictavo
