// Riegenlos in a browser: the page is the window, and the program takes the page's events until
// the teacher ends it.
#include <sys/stat.h>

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
  TForm1 form(TServices{.folders = &folders});
  {
    WebWindow window(form);
    RunWebEvents(window, [&] { return window.Closed() || form.Closed(); });
  }
  RlEnded();
}
