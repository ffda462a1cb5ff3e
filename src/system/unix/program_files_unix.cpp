#include <QFileInfo>

#include "system/program_files.h"

namespace pictavo {

bool isProgramFile(const QFileInfo& file) { return file.isFile() && file.isExecutable(); }

// Programs have no ending of their own here; the execute bit tells them apart.
QString programsNameFilter() { return QStringLiteral("Programs (*)"); }

}  // namespace pictavo
