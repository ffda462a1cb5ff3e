#pragma once
#include <QWidget>

namespace pictavo {

class Form2;

// The add-type dialog's window: not modal, fixed size, no minimise or
// maximise button, not in the taskbar, centred on its owner.
class Form2Window : public QWidget {
    Q_OBJECT
public:
    Form2Window(Form2& form, QWidget* owner);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Form2& form_;
};

}  // namespace pictavo
