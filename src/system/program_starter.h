#pragma once
// Port: starting another program. A program and its arguments, never a
// shell command line, so no argument can change what runs. Program and
// arguments are in the held form of native_name.h: a file name reaches the
// program as its own bytes.

#include <QString>
#include <QStringList>

namespace pictavo {

class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // Starts the program detached, in a normal window with the focus.
    // False when it could not be started.
    virtual bool start(const QString& program, const QStringList& arguments) = 0;
};

}  // namespace pictavo
