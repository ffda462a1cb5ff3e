#pragma once
// The file-open dialog in which the user picks a program to start: it lists
// folders and programs only, and Open takes a program and no other file.

#include <QFileDialog>

namespace pictavo {

class ProgramFileDialog : public QFileDialog {
public:
    ProgramFileDialog(QWidget* parent, const QString& title, const QString& folder);

    // A typed name that leads to a file other than a program leaves the dialog open.
    void accept() override;
};

}  // namespace pictavo
