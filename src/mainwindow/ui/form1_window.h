#pragma once
#include <QTimer>
#include <QMainWindow>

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
    void followPointer();
    void followAddTypeDialog();

    Form1& form_;
    QTimer resizeTimer_;
    bool centred_ = false;
    bool hourglass_ = false;
};

}  // namespace pictavo
