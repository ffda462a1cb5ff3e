#pragma once
// The commands on the shown file: picture-box resizing with the arrow
// buttons, Edit and the choice of the paint program, Rename, Delete and
// Full Screen.

#include <QObject>

namespace pictavo {

class Form1;

class FileCommands : public QObject {
    Q_OBJECT
public:
    explicit FileCommands(Form1& form);
    // Connects the handlers to the main window's controls.
    void wire();

    void mouseDown(int index);  // Command1(index)
    void mouseUp(int index);
    void timerTick(int index);  // Timer1(index)
    void click(int index);      // Command1(index)
    void edit();
    void selectNewEditingProgram();  // Command4
    void rename();
    void deleteFile();
    void fullScreen();

private:
    // Puts the picture of the selected entry into the boxes after a delete.
    void showPictureAfterDelete();

    Form1& f_;
};

}  // namespace pictavo
