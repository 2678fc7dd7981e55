// "Export Notepad" and "Drucken": the trimmed result table as "Gruppeneinteilung.txt" in the
// current folder, shown in the text editor or handed to the print service.
#include "app/unit1.h"
#include "class_list/table_text.h"
#include "platform/application.h"

namespace {
const char* const kExportFile = "Gruppeneinteilung.txt";
}  // namespace

void TForm1::Button5Click(TObject*) {
  OutputTrimmedResult([this] {
    SaveTableText(StringGrid2, kExportFile);
    if (services_.editor)
      Application().RunBlocking([this] { services_.editor->ShowAndWait(kExportFile); });
  });
}

void TForm1::Button6Click(TObject*) {
  OutputTrimmedResult([this] { SaveTableText(StringGrid2, kExportFile); });
  if (services_.shell) services_.shell->PrintFile(kExportFile);
}
