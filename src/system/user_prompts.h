#pragma once
// Port: every question the program asks the user. The real adapter shows
// modal message boxes and dialogs; tests use a scripted fake.

#include <QString>
#include <optional>

namespace pictavo {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Answer { Ok, Cancel, Yes, No, Retry };
enum class MessageIcon { None, Information, Warning, Critical, Question };

struct MessageRequest {
    QString text;
    QString title;
    Buttons buttons = Buttons::Ok;
    MessageIcon icon = MessageIcon::None;
    int defaultButton = 0;  // index into the button set, 0 = first
};

struct InputRequest {
    QString prompt;
    QString title;
    QString defaultText;
};

struct FileOpenRequest {
    QString initialFolder;
    QString title;
    QString filter;               // "description | pattern", as the caller words it
    bool hideReadOnly = false;
    bool programsOnly = false;    // offer executable files only
};

class UserPrompts {
public:
    virtual ~UserPrompts() = default;
    virtual Answer message(const MessageRequest& request) = 0;
    // Empty optional when the user cancels.
    virtual std::optional<QString> inputBox(const InputRequest& request) = 0;
    // Empty optional when the user cancels; otherwise the chosen file's full path.
    virtual std::optional<QString> openFile(const FileOpenRequest& request) = 0;
};

}  // namespace pictavo
