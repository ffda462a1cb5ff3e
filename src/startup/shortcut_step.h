#pragma once
// The first step of the main window's load: puts the program's shortcut from
// the user's start menu into the file manager's send-to folder, so that files
// can be sent to the program. Reports nothing.

namespace pictavo {

// Copies the shortcut only when the start menu holds it, the send-to folder
// exists and holds no entry of that name yet. The send-to folder is never
// created and an entry already in it is never touched.
void ShortcutStep();

}  // namespace pictavo
