#pragma once
#include <QMainWindow>
#include <QTimer>

#include "core/forms/timer_pacer.h"

namespace pictavo {

class Form1;

// The main window: lays out the widgets of Form1's controls and forwards the
// window's own events (first paint, close box) to it.
class Form1Window : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1Window(Form1& form);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void followVisibility();
    void followResizeTimer();
    void followPointer();
    void followAddTypeDialog();

    Form1& form_;
    TimerPacer resizePacer_;
    QTimer resizeWake_;
    bool resizeRunning_ = false;
    bool centred_ = false;
    bool hourglass_ = false;
};

}  // namespace pictavo
