/*
 * Passes the file to Notepad.exe as its only argument, through processes_.
 */
#include "platform/windows/windows_text_editor.h"

void WindowsTextEditor::ShowAndWait(const std::string& file) {
  processes_.RunAndWait("Notepad.exe", {file});
}
