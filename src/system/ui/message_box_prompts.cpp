/*
 * Shows the program's prompts with Qt dialogs: message boxes, a text input and a file chooser.
 * message maps the request's button set and icon to QMessageBox, marks the default and escape
 * buttons, and maps the clicked button back to an Answer. inputBox and openFile give no value when
 * their dialog is not accepted. Each dialog is opened over the application's active window. Prompt
 * texts pass through readableName and have their line breaks turned into newlines.
 */
#include "system/ui/message_box_prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <memory>

#include "system/native_name.h"
#include "system/ui/program_file_dialog.h"

namespace pictavo {

namespace {

struct ButtonSpec {
    QMessageBox::StandardButton button;
    Answer answer;
};

QList<ButtonSpec> buttonsOf(Buttons set) {
    switch (set) {
        case Buttons::Ok:
            return {{QMessageBox::Ok, Answer::Ok}};
        case Buttons::OkCancel:
            return {{QMessageBox::Ok, Answer::Ok}, {QMessageBox::Cancel, Answer::Cancel}};
        case Buttons::YesNo:
            return {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}};
        case Buttons::YesNoCancel:
            return {{QMessageBox::Yes, Answer::Yes},
                    {QMessageBox::No, Answer::No},
                    {QMessageBox::Cancel, Answer::Cancel}};
        case Buttons::RetryCancel:
            return {{QMessageBox::Retry, Answer::Retry}, {QMessageBox::Cancel, Answer::Cancel}};
    }
    // Reached only for a value outside the listed sets; it falls back to a single Ok.
    return {{QMessageBox::Ok, Answer::Ok}};
}

// A message's text as shown: names in their readable form, and every line
// break a newline (some texts break their lines with a carriage return alone).
QString shownText(const QString& text) {
    // "\r\n" is replaced first, so a CR LF pair becomes one newline rather than two.
    return readableName(text).replace("\r\n", "\n").replace('\r', '\n');
}

QMessageBox::Icon iconOf(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Warning:
            return QMessageBox::Warning;
        case MessageIcon::Critical:
            return QMessageBox::Critical;
        case MessageIcon::Question:
            return QMessageBox::Question;
        default:
            return QMessageBox::NoIcon;
    }
}

// With no active window this is null, and the dialog then has no parent.
QWidget* owner() { return QApplication::activeWindow(); }

}  // namespace

Answer MessageBoxPrompts::message(const MessageRequest& request) {
    QMessageBox box(owner());
    box.setWindowTitle(request.title);
    box.setText(shownText(request.text));
    box.setTextFormat(Qt::PlainText);
    box.setIcon(iconOf(request.icon));
    const QList<ButtonSpec> specs = buttonsOf(request.buttons);
    for (const ButtonSpec& s : specs) box.addButton(s.button);
    // The default-button index is kept in range: 5 with YesNo selects No (index 1), and a negative
    // index selects the first button.
    const int def = std::clamp(request.defaultButton, 0, int(specs.size()) - 1);
    box.setDefaultButton(specs[def].button);
    // Esc answers Cancel or No where the set has one, as the close box does.
    for (const ButtonSpec& s : specs)
        if (s.answer == Answer::Cancel || (s.answer == Answer::No && specs.size() == 2))
            box.setEscapeButton(s.button);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // Maps the clicked button back by comparing it with each button the box holds.
    for (const ButtonSpec& s : specs)
        if (clicked == box.button(s.button)) return s.answer;
    // A box closed without a click on any of its buttons answers Ok when it has only one button,
    // otherwise Cancel.
    return specs.size() == 1 ? Answer::Ok : Answer::Cancel;
}

std::optional<QString> MessageBoxPrompts::inputBox(const InputRequest& request) {
    QInputDialog dialog(owner());
    dialog.setWindowTitle(request.title);
    dialog.setLabelText(shownText(request.prompt));
    dialog.setTextValue(request.defaultText);
    // An accepted dialog with empty text gives an empty string, which differs from the no-value
    // answer of a cancel.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> MessageBoxPrompts::openFile(const FileOpenRequest& request) {
    std::unique_ptr<QFileDialog> dialog;
    // The program chooser uses ProgramFileDialog and ignores request.filter.
    if (request.programsOnly) {
        dialog = std::make_unique<ProgramFileDialog>(owner(), request.title, request.initialFolder);
    } else {
        dialog = std::make_unique<QFileDialog>(owner(), request.title, request.initialFolder);
        dialog->setFileMode(QFileDialog::ExistingFile);
        if (!request.filter.isEmpty()) {
            // A filter such as "Pictures|*.jpg;*.png" becomes "Pictures (*.jpg *.png)". Without
            // "|", the one part serves as both label and pattern. Parts after the second are
            // ignored.
            QStringList parts = request.filter.split('|');
            QString pattern = parts.size() > 1 ? parts[1].trimmed() : parts[0].trimmed();
            dialog->setNameFilter(parts[0].trimmed() + " (" + pattern.replace(';', ' ') + ")");
        }
    }
    dialog->setOption(QFileDialog::ReadOnly, request.hideReadOnly);
    // An accepted dialog with no selection counts as cancelled; of several selected files only the
    // first is returned.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    return dialog->selectedFiles().first();
}

}  // namespace pictavo
