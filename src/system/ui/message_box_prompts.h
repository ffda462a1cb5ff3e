#pragma once
#include <QPointer>
#include <QWidget>

#include "system/user_prompts.h"

namespace pictavo {

// The real questions: modal message boxes, the text-input box and the
// file-open dialog, over the active window.
class MessageBoxPrompts : public UserPrompts {
public:
    Answer message(const MessageRequest& request) override;
    std::optional<QString> inputBox(const InputRequest& request) override;
    std::optional<QString> openFile(const FileOpenRequest& request) override;
};

}  // namespace pictavo
