#pragma once
// The full-screen view `Form3`: the main window's picture alone on black,
// steered by single keys.

#include <QObject>

#include "core/forms/controls.h"

namespace pictavo {

class Form1;

class Form3 : public QObject {
    Q_OBJECT
public:
    explicit Form3(Form1& main);

    bool visible() const { return visible_; }
    void setVisible(bool visible);
    // The window's size in twips; every display makes it the screen's size.
    TwipsRect rect() const { return rect_; }
    void setRect(TwipsRect rect);

    ImageBox* Image1;

    // The key press event, with the key's character code.
    void keyPress(int characterCode);
    // Steps 3 to 8 of the Full Screen command.
    void redisplay();

    // The eleven lines of the help message, joined by carriage returns.
    static QString helpText();

signals:
    void visibilityChanged();
    void geometryChanged();

private:
    void showInformation();
    void nextFile();
    void backToMainWindow();
    void deleteShownFile();
    void previousFileOrGoBack();
    void setViewTimer(int seconds);

    Form1& main_;
    bool visible_ = false;
    TwipsRect rect_{60, 60, 2445, 1725};
};

}  // namespace pictavo
