#pragma once
// The folder the running program's file lies in, where its resources and
// modules lie beside it. Known from the system itself, so it can be asked
// before the application object exists (which answers the same later).

#include <QString>

namespace pictavo {

// The absolute path of the folder, without a trailing separator; empty when
// the system cannot tell.
QString programFolder();

}  // namespace pictavo
