#pragma once
#include <QWidget>

namespace pictavo {

class FrmSplash;
class Control;

// The start-up screen: a black window without a title bar, not in the
// taskbar, centred and fixed in place. It lays out the widgets of
// FrmSplash's controls, sees every key before them, and forwards its
// activation to the model.
class FrmSplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit FrmSplashWindow(FrmSplash& form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void applyLook();
    void followVisibility();
    void followFocus(Control* control);

    FrmSplash& form_;
};

}  // namespace pictavo
