#include "mainwindow/form3.h"

#include "mainwindow/form1.h"

namespace pictavo {

Form3::Form3(Form1& main) : main_(main) {
    setObjectName(QStringLiteral("Form3"));
    Image1 = new ImageBox(this, "Image1", {0, -60, 2415, 1335}, false);
}

void Form3::setVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    emit visibilityChanged();
}

void Form3::setRect(TwipsRect rect) {
    rect_ = rect;
    emit geometryChanged();
}

void Form3::keyPress(int) {}
void Form3::redisplay() {}

}  // namespace pictavo
