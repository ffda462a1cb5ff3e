#pragma once
// The program's message box: modal, titled with AppTitle unless a title is
// given, without an icon unless one is given.

#include "system/user_prompts.h"

namespace pictavo {

Answer MsgBox(const QString& text, Buttons buttons = Buttons::Ok,
              MessageIcon icon = MessageIcon::None, const QString& title = QString());

// "a" + CR + "b": some texts join their parts with a carriage return alone.
inline constexpr QChar CR = QChar(13);

}  // namespace pictavo
