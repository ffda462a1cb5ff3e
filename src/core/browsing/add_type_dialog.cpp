/*
 * Builds the add-type dialog's controls on the form object and handles its two buttons. OK checks
 * the typed pattern, picks the viewer from the two option buttons and stores the pattern in that
 * viewer's first free settings slot. Cancel closes. Closing hides the form and emits closed once,
 * and the window side listens for that signal.
 */
#include "core/browsing/add_type_dialog.h"

#include "system/message.h"

namespace pictavo {

Form2::Form2(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("Form2"));
    Label1 = new Label(this, "Label1", {135, 0, 4425, 435});
    Label1->setCaption(
        "Enter the file Extension you want to add to the viewer.   Be sure to verify that  "
        "Pictavo can read this file type first.");
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Text1 = new TextBox(this, "Text1", {240, 840, 1335, 405});
    Text1->setText(QStringLiteral("*.*"));
    Frame1 = new Frame(this, "Frame1", {1680, 480, 1575, 855});
    Frame1->setCaption(QStringLiteral("Add to:"));
    Option1 = new OptionButton(Frame1, "Option1", {120, 240, 1215, 195});
    Option1->setCaption(QStringLiteral("Text files"));
    Option2 = new OptionButton(Frame1, "Option2", {120, 480, 1215, 195});
    Option2->setCaption(QStringLiteral("Picture files"));
    // Both option buttons point at this one member list, which lives as long as the form.
    group_ = {Option1, Option2};
    Option1->setGroup(&group_);
    Option2->setGroup(&group_);
    Command2 = new CommandButton(this, "Command2", {3360, 480, 1095, 375});
    Command2->setCaption(QStringLiteral("Cancel"));
    Command1 = new CommandButton(this, "Command1", {3360, 960, 1095, 375});
    Command1->setCaption(QStringLiteral("OK"));
    connect(Command1, &CommandButton::clicked, this, &Form2::ok);
    connect(Command2, &CommandButton::clicked, this, &Form2::close);
}

void Form2::setVisible(bool visible) {
    // visibilityChanged is emitted only on a real change, so setting the same value twice is
    // silent.
    if (visible_ == visible) return;
    visible_ = visible;
    emit visibilityChanged();
}

void Form2::close() {
    // The closeEvent of Form2Window calls back into close after the closed signal has closed it.
    // This flag makes that second call, or any repeat, a no-op, so closed is emitted once.
    if (closed_) return;
    closed_ = true;
    setVisible(false);
    emit closed();
}

void Form2::ok() {
    const QString typed = Text1->text();
    QString question;
    switch (checkPattern(typed)) {
        case PatternCheck::Empty:
            question = " You did not enter a file type. Do you want to try again?";
            break;
        case PatternCheck::ThreeCharacters:
            question =
                "The file extension type is not valid, *.??? is the correct format. Do you want to "
                "try again?";
            break;
        case PatternCheck::WrongFormat:
            question = QString("You did not enter the file type correctly. Enter the file type like "
                               "this :*.Bmp") +
                       CR + "Do you want to try again?";
            break;
        case PatternCheck::Valid: break;
    }
    // Any failed check asks whether to retry. Yes returns with the dialog still open and the text
    // as typed, and No closes it. In neither case is anything stored.
    if (!question.isEmpty()) {
        if (MsgBox(question, Buttons::YesNo) == Answer::No) close();
        return;
    }

    Viewer viewer;
    // Picture files wins if both options are on. With neither on, the dialog stays open after the
    // prompt.
    if (Option2->value()) {
        viewer = Viewer::Picture;
    } else if (Option1->value()) {
        viewer = Viewer::Text;
    } else {
        MsgBox("Please select a viewer type - Text or Picture files");
        return;
    }
    // The dialog closes whether the pattern was stored or all four of the viewer's slots were
    // taken.
    if (auto slot = firstFreeSlot(viewer)) {
        storePattern(*slot, typed);
        emit patternAdded(viewer, typed);
    } else {
        MsgBox(viewer == Viewer::Picture
                   ? "Pictavo can only add 4 additional file types to the picture viewer."
                   : "Pictavo can only add 4 additional file types to the text viewer.");
    }
    close();
}

}  // namespace pictavo
