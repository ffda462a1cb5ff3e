#pragma once
// The folder picker's window bound to the Form4 model: a title bar without
// a close box, centred over its owner the first time it is shown, kept above
// the other windows while the model says so, never modal.

#include <QWidget>

namespace pictavo {

class Form4;

class Form4Window : public QWidget {
    Q_OBJECT
public:
    Form4Window(Form4& model, QWidget* owner);

protected:
    // Without a close box the window still gets a close request from the
    // window manager's keys: it counts as Cancel.
    void closeEvent(QCloseEvent* event) override;

private:
    void followVisibility();

    Form4& model_;
    bool placed_ = false;
};

}  // namespace pictavo
