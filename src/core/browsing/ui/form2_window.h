#pragma once
#include <QPointer>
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
    QPointer<Form2> form_;  // null once the dialog's model is gone
};

}  // namespace pictavo
