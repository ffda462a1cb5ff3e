/*
 * Turns a message call into a request for the installed prompts port, whose answer is returned as
 * is.
 */
#include "system/message.h"

#include "system/globals.h"
#include "system/ports.h"

namespace pictavo {

Answer MsgBox(const QString& text, Buttons buttons, MessageIcon icon, const QString& title) {
    MessageRequest request;
    request.text = text;
    request.title = title.isEmpty() ? AppTitle : title;
    request.buttons = buttons;
    request.icon = icon;
    return ports().prompts->message(request);
}

}  // namespace pictavo
