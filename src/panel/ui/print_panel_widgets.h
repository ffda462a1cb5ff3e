#pragma once
#include <QWidget>

namespace pictavo {

class PrintPanel;

// Creates the panel's widgets inside `parent` (the main window's client
// area), over the picture area: the frame with every control of the panel,
// and the folder icons of the two browse buttons. Returns the frame's widget.
QWidget* createPrintPanelWidget(PrintPanel& panel, QWidget* parent);

}  // namespace pictavo
