#pragma once
// The widget of a label. A screen reader reads a label by what it shows, so an
// empty label says nothing, inside a frame too: Qt's own reading gives a
// label without a name the caption of the frame around it ("Print Options"
// for the print panel's empty size text).

#include <QLabel>

namespace pictavo {

class LabelWidget : public QLabel {
    Q_OBJECT
public:
    explicit LabelWidget(QWidget* parent);
};

}  // namespace pictavo
