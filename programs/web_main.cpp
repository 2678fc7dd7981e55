// Riegenlos in a browser: the page is the window, and the program takes the page's events until
// the teacher ends it.
#include <sys/stat.h>

#include <filesystem>

#include "app/unit1.h"
#include "platform/application.h"
#include "platform/web/web_application.h"
#include "platform/web/web_window.h"

extern "C" void RlEnded();  // web_page.js

int main() {
  // Emscripten's processes start with the mask 0777: every file written would be unreadable.
  umask(022);
  Application().SetTitle("Riegenlos");
  WebApplicationPeer toolkit;
  WebUserFolders folders;
  WebShell shell;
  WebTextEditor editor;
  WebEventLoop loop;
  WebAutomation automation(loop);
  // The exports write into the current folder, as the desktop programs do into the documents.
  std::filesystem::create_directories(folders.Documents());
  std::filesystem::current_path(folders.Documents());
  TForm1 form(TServices{
      .shell = &shell, .editor = &editor, .automation = &automation, .folders = &folders});
  {
    WebWindow window(form);
    RunWebEvents(window, [&] { return window.Closed() || form.Closed(); });
  }
  RlEnded();
}
