// "speichern", "öffnen" and the class list named on the command line.
#include <filesystem>
#include <string>

#include "app/unit1.h"
#include "class_list/class_list.h"
#include "class_list/table_text.h"
#include "platform/application.h"
#include "platform/system.h"

// Moves the class list between StringGrid1 and a file, for the two dialogs, a path handed in, or
// the first command-line argument. Each route transfers the table first and only then records the
// path in classListKey_, so an exception from the transfer keeps the previous key. The dialogs
// start in the folder chosen here.
std::string ListsFolder(const std::string& programFolder, UserFolders* folders) {
  if (!folders || (!InstalledProgram(programFolder) && FolderWritable(programFolder)))
    return programFolder;
  return folders->Documents();
}

std::string TForm1::DialogFolder() {
  return ListsFolder(ProgramFolder(), services_.folders);
}

void TForm1::MenuItem4Click(TObject*) {
  SaveDialog1.initialDir = DialogFolder();
  if (SaveDialog1.Execute()) {
    SaveTableText(StringGrid1, SaveDialog1.fileName);
    // Copied before SetClassListFile overwrites it: TakeRulesAlong needs the old key beside the
    // new one.
    const std::string before = classListKey_;
    SetClassListFile(SaveDialog1.fileName);
    TakeRulesAlong(before);
  }
  Panel1.SetColor(kSavedColour);
}

void TForm1::MenuItem3Click(TObject*) {
  Panel1.SetColor(kSavedColour);
  OpenDialog1.initialDir = DialogFolder();
  if (OpenDialog1.Execute()) {
    LoadTableText(StringGrid1, OpenDialog1.fileName);
    SetClassListFile(OpenDialog1.fileName);
  }
  ShowOpenedClassList();
}

void TForm1::OpenClassList(const std::string& path) {
  Panel1.SetColor(kSavedColour);
  LoadTableText(StringGrid1, path);
  SetClassListFile(path);
  ShowOpenedClassList();
}

void TForm1::ShowOpenedClassList() {
  ShowClassListAgain();
  // Comes before NumberRows, which numbers only existing rows: a file of 30 lines ends with rows
  // 31 to 34 numbered and nameless.
  StringGrid1.SetRowCount(kClassListRows);
  NumberRows(StringGrid1);  // numbers never come from the file
  StringGrid1.SetHint(std::string(kAbsenceHint));
}

// Keeps the file's number of rows, so a short file gives a short list.
void TForm1::LoadCommandLineFile() {
  if (Application().Arguments().empty()) return;
  Panel1.SetColor(kSavedColour);
  LoadTableText(StringGrid1, Application().Arguments().front());
  SetClassListFile(Application().Arguments().front());
  ShowClassListAgain();
  NumberRows(StringGrid1);
  StringGrid1.SetHint(std::string(kAbsenceHint));
}

// Makes one key of different spellings: in /home, "a/../b.liste" gives "/home/b.liste". Links are
// not resolved. An empty path stays empty, and one that cannot be made absolute is kept as given.
void TForm1::SetClassListFile(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(PathFromUtf8(path), error);
  classListKey_ = path.empty() || error ? path : Utf8FromPath(absolute.lexically_normal());
}
