#pragma once
// Real widgets for the control models: each widget is placed at its model's
// place in twips, redrawn whenever the model changes, and forwards the
// user's actions to the model's event methods.

#include <QWidget>

namespace pictavo {

class Control;

// Creates the widget for `control` and, recursively, for the controls it
// contains (the children of a frame), inside `parent`. Returns the widget.
QWidget* createControlWidget(Control* control, QWidget* parent);

// Creates widgets for every control that is a direct child of `owner`.
void createControlWidgets(QObject* owner, QWidget* parent);

// The font the windows use for their captions.
QFont windowFont();

}  // namespace pictavo
