#pragma once
// Opening what the user drops on the main window or the start-up screen: a
// file opens as if it had been named on the command line, with the same
// rules and messages; a folder opens in the file list. Only local files and
// folders are taken; of several, the first.

#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

#include "startup/main_window_link.h"

namespace pictavo {

// The path a drop offers: the first dropped item when it is a local file or
// folder, else none (a remote address, nothing usable).
std::optional<QString> DroppedLocalPath(const QList<QUrl>& urls);

// Opens the dropped path. True when the main window was shown; false when
// the file has no known type, which leaves the windows as they were.
bool OpenDroppedPath(const QString& path, const MainWindowAccess& mainWindow);

}  // namespace pictavo
