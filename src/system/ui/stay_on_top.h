#pragma once
// Keeping a window above all other windows.

#include <QtGlobal>

class QWidget;

namespace pictavo {

// Flag -1 keeps the window above all others, 0 makes it an ordinary window
// again; any other flag does nothing. The window keeps its place and size
// and, when shown, is raised and activated.
void SetStayOnTop(QWidget* window, qint16 onTop);

}  // namespace pictavo
