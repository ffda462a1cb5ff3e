#pragma once
// The full-screen window bound to the Form3 model: black, frameless, kept
// out of the taskbar, covering the screen, with the model's Image1 drawn at
// its place and size. Key presses go to Form3::keyPress as character codes.

#include <QWidget>

namespace pictavo {

class Form3;

class Form3Window : public QWidget {
    Q_OBJECT
public:
    explicit Form3Window(Form3& model, QWidget* parent = nullptr);

    // The character code a key press gives: the first character of its text,
    // 13 for Enter and Return, 27 for Esc; 0 for keys that give none.
    static int characterCode(const QKeyEvent& event);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The window has no close box and is never unloaded: only its keys hide it.
    void closeEvent(QCloseEvent* event) override;

private:
    void followGeometry();
    void followVisibility();

    Form3& model_;
};

}  // namespace pictavo
