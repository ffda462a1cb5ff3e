#pragma once
#include <QString>

namespace pictavo {

// A folder and a file name joined with one separator: the root folder already
// ends with one.
QString joinPath(const QString& folder, const QString& name);

}  // namespace pictavo
