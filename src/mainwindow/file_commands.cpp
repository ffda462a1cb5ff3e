#include "mainwindow/file_commands.h"

#include "mainwindow/form1.h"

namespace pictavo {

FileCommands::FileCommands(Form1& form) : f_(form) {}

void FileCommands::wire() {}
void FileCommands::mouseDown(int) {}
void FileCommands::mouseUp(int) {}
void FileCommands::timerTick(int) {}
void FileCommands::click(int) {}
void FileCommands::edit() {}
void FileCommands::selectNewEditingProgram() {}
void FileCommands::rename() {}
void FileCommands::deleteFile() {}
void FileCommands::fullScreen() {}

}  // namespace pictavo
