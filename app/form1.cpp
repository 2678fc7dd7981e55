#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "app/unit1.h"
#include "app/window_design.h"
#include "app/window_state.h"
#include "class_list/class_list.h"
#include "draw/board_layout.h"
#include "draw/random_source.h"
#include "draw/result_table.h"
#include "draw/rules_form.h"
#include "platform/application.h"
#include "platform/errors.h"
#include "platform/system.h"

int32_t ScanLimit = 0;
int32_t PictureCounter = 4;

TForm1::TForm1(TServices services) : TForm("Form1"), services_(services) {
  LoadDesign();
  BindEvents();
  homeControl = &StringGrid1;
  Application().SetMainForm(this);
  Application().Deliver([this] { FormCreate(this); });
}

void TForm1::LoadDesign() {
  SetComponentsLoading(true);
  TForm::LoadDesign(kWindowDesign.form, kControlDesigns, kMenuDesigns);
  Timer1.SetInterval(kWindowDesign.timerInterval);
  Timer1.SetEnabled(kWindowDesign.timerEnabled);
  RadioButton1.SetGroup({&RadioButton1, &RadioButton2});
  RadioButton2.SetGroup({&RadioButton1, &RadioButton2});
  for (const FileDialogDesign& d : kFileDialogDesigns) {
    auto& dialog = Designed<TFileDialog>(*this, d.name);
    dialog.filter = d.filter;
    dialog.initialDir = d.initialDir;
    dialog.overwritePrompt = d.overwritePrompt;
  }
  WriteNewListContent(StringGrid1);
  SetComponentsLoading(false);
}

void TForm1::BindEvents() {
  using namespace std::placeholders;
  OnCloseQuery = std::bind(&TForm1::FormCloseQuery, this, _1, _2);
  Button1.OnClick = Announced(Undoable(History::kResult, &TForm1::Button1Click));
  Button2.OnClick = std::bind(&TForm1::Button2Click, this, _1);
  Button3.OnClick = std::bind(&TForm1::Button3Click, this, _1);
  Button4.OnClick = Announced(Undoable(History::kResult, &TForm1::Button4Click));
  Button5.OnClick = std::bind(&TForm1::Button5Click, this, _1);
  Button6.OnClick = std::bind(&TForm1::Button6Click, this, _1);
  Button7.OnClick = std::bind(&TForm1::Button7Click, this, _1);
  Edit1.OnKeyPress = std::bind(&TForm1::Edit1KeyPress, this, _1, _2);
  Edit1.OnChange = [this](TObject* sender) {
    Edit1Change(sender);
    KeepWindowState();
  };
  RadioButton1.OnClick = [this](TObject* sender) {
    RadioButton1Click(sender);
    KeepWindowState();
  };
  RadioButton2.OnClick = [this](TObject*) { KeepWindowState(); };
  Timer1.OnTimer = std::bind(&TForm1::Timer1Timer, this, _1);
  Image2.OnClick = Announced(Undoable(History::kResult, &TForm1::Image2Click));
  MenuItem2.OnClick = Undoable(History::kClassList, &TForm1::MenuItem2Click);
  // A cancelled "öffnen" still numbers the list anew: a step when that changed it.
  MenuItem3.OnClick = Undoable(
      History::kClassList, &TForm1::MenuItem3Click,
      [this](bool classListChanged) { return OpenDialog1.Confirmed() || classListChanged; });
  MenuItem4.OnClick = std::bind(&TForm1::MenuItem4Click, this, _1);
  MenuItem6.OnClick = std::bind(&TForm1::MenuItem6Click, this, _1);
  MenuItem7.OnClick = std::bind(&TForm1::MenuItem7Click, this, _1);
  MenuItem8.OnClick = std::bind(&TForm1::MenuItem8Click, this, _1);
  BindTables();
  BindBoard();
  BindCommands();
}

void TForm1::BindTables() {
  using namespace std::placeholders;
  StringGrid1.OnKeyDown = std::bind(&TForm1::StringGrid1KeyDown, this, _1, _2);
  StringGrid1.OnKeyUp = std::bind(&TForm1::StringGrid1KeyUp, this, _1, _2);
  StringGrid1.OnMouseDown = std::bind(&TForm1::StringGrid1MouseDown, this, _1);
  StringGrid1.OnMouseUp = std::bind(&TForm1::StringGrid1MouseUp, this, _1);
  StringGrid1.OnDrawCell = std::bind(&TForm1::StringGrid1DrawCell, this, _1, _2, _3);
  StringGrid1.OnPaste = [this](TObject* sender, const std::string& text) {
    history.Record(History::kClassList, [&] { StringGrid1Paste(sender, text); });
    KeepWindowState();
  };
  StringGrid1.OnCopy = std::bind(&TForm1::StringGrid1Copy, this, _1);
  StringGrid2.OnCopy = std::bind(&TForm1::StringGrid2Copy, this, _1);
  OnDropFile = std::bind(&TForm1::FormDropFile, this, _1);
  for (TStringGrid* grid : {&StringGrid1, &StringGrid2})
    grid->OnSetEditText = [this, grid](TObject*, int col, int row, const std::string& value) {
      history.CellEdited(*grid, col, row, value);
      windowChanged_ = true;  // kept when the edit ends, or at the latest when the window closes
    };
  for (TStringGrid* grid : {&StringGrid1, &StringGrid2})
    grid->OnEditingDone = [this](TObject*) { KeepWindowState(); };
}

void TForm1::BindBoard() {
  Board.table = &StringGrid2;
  // The board shows what the window shows: a result table that "anlegen" or "öffnen" hid holds
  // no groups of the list on show.
  Board.OnLayOut = [this](int width, int height, int dpi, const std::string& note,
                          const BoardMeasure& measure) {
    const TStringGrid noGroups("NoGroups");
    return LayOutBoardView(StringGrid2.Visible() ? StringGrid2 : noGroups, width, height, dpi, note,
                           measure);
  };
  // Space on the board draws anew what it shows: a new order after an order, not one group of all
  // under the order draw's "Anzahl Gruppen 1". A draw that would fail keeps the groups on show.
  Board.OnDraw = [this] {
    if (StringGrid2.Cell(0, 0) == kOrderCaption) {
      Button4.UserClick();
      return std::string();
    }
    std::string unfit = UnfitNumberNote();
    if (!unfit.empty()) return unfit;
    // Rules that cannot be kept are a note on the board, not a box over it.
    drawingForBoard_ = true;
    Button1.UserClick();
    drawingForBoard_ = false;
    return std::exchange(ruleFailure_, {});
  };
}

void TForm1::BindCommands() {
  const auto undo = [this] { UserUndo(); };
  const auto redo = [this] { UserRedo(); };
  commands = {
      {.key = 'Z', .shift = ssCtrl, .run = undo},            // Strg+Z
      {.key = 'Y', .shift = ssCtrl, .run = redo},            // Strg+Y
      {.key = 'Z', .shift = ssCtrl | ssShift, .run = redo},  // Strg+Umschalt+Z
      {.key = kKeyF11,
       .menuEntry = kBoardMenuEntry,
       .table = &StringGrid2,
       .run = [this] { Board.Open(); }},
      {.key = 'R',
       .shift = ssCtrl,
       .menuEntry = kRulesMenuEntry,
       .table = &StringGrid1,
       .run = [this] { OpenRules(); }},
  };
}

void TForm1::UserUndo() {
  Application().Deliver([this] {
    ReadLastSession();
    history.Undo();
    KeepWindowState();
  });
}

void TForm1::UserRedo() {
  Application().Deliver([this] {
    history.Redo();
    KeepWindowState();
  });
}

TNotifyEvent TForm1::Undoable(unsigned tables, void (TForm1::*handler)(TObject*),
                              History::KeepRule keep) {
  return [this, tables, handler, keep](TObject* sender) {
    const auto run = [&] { (this->*handler)(sender); };
    history.Record(tables, run, keep);
    KeepWindowState();
  };
}

void TForm1::ReadLastSession() {
  if (lastSessionRead_ || !start_) return;  // read already, or the window not started yet
  lastSessionRead_ = true;
  lastSessionReader_.SetEnabled(false);
  const WindowSnapshot start = *std::exchange(start_, std::nullopt);
  const std::string folder = services_.folders ? services_.folders->State() : std::string();
  if (folder.empty()) return;
  try {
    const auto lastSession =
        ParseWindowState(ReadRegularFile(folder + kWindowStateFile, kMaxWindowStateBytes));
    if (lastSession) history.AddLastSession(*lastSession, start);
  } catch (const std::exception&) {  // none yet, or not one to read
  }
}

// After every step of the history, every edit of a cell, a new method or number, and at the end:
// a crash or a power cut loses at most the cell being typed in.
void TForm1::KeepWindowState() {
  if (!services_.folders || (!start_ && !lastSessionRead_)) return;  // not started yet
  ReadLastSession();  // first: its file would be replaced unread
  windowChanged_ = true;
  constexpr unsigned kBothTables = History::kClassList | History::kResult;
  if (!history.Holds(kBothTables)) return;  // a list too large to take back is not kept either
  const std::string folder = services_.folders->State();
  if (folder.empty()) return;
  const std::string path = folder + kWindowStateFile;
  try {
    FileReplacement file(path, FileReplacement::Links::kReplace, FileReplacement::Readers::kOwner);
    file.Write(FormatWindowState(Snapshot(kBothTables)));
    file.Commit();
  } catch (const std::exception& error) {
    TellNotKept(stateNotKeptTold_,
                "Riegenlos kann den Stand des Fensters nicht in »" + path +
                    "« sichern: " + WhyNotWritten(error) +
                    ".\r\n\r\nNach einem Neustart holt Strg+Z ihn dann nicht zurück. Riegenlos "
                    "versucht es bei jeder Änderung wieder.");
  }
}

std::string TForm1::WhyNotWritten(const std::exception& error) {
  if (dynamic_cast<const EFCreateError*>(&error))
    return "Dort lässt sich keine Datei anlegen (kein Schreibrecht, oder an ihrer Stelle steht "
           "etwas anderes als eine Datei)";
  return error.what();  // the system's own words: a full disk, a lost connection
}

// Once per start and file: the teacher learns that it is not kept, and is not stopped again at
// each change while the program goes on trying.
void TForm1::TellNotKept(bool& told, const std::string& message) {
  if (std::exchange(told, true)) return;
  Application().ShowMessage(message);
}

// The result shows while the focus stays on the button that drew it, so a screen reader would
// say nothing. A draw run by another ("Reihenfolge auslosen" runs "Gruppen bilden") leaves the
// telling to the outer one, which has the last word on the table.
TNotifyEvent TForm1::Announced(TNotifyEvent draw) {
  return [this, draw](TObject* sender) {
    if (drawing_) return draw(sender);
    drawing_ = true;
    try {
      draw(sender);
    } catch (...) {
      drawing_ = false;
      throw;
    }
    drawing_ = false;
    if (StringGrid2.Visible()) StringGrid2.Announce(ResultRowText(StringGrid2, 0));
  };
}

void TForm1::FormCreate(TObject*) {
  try {
    if (services_.openWith) services_.openWith->Register();
  } catch (...) {
    // Not being offered for .liste files is no reason to bother the teacher.
  }
  RandomSource().Seed(services_.clock->TickCount());
  ScanLimit = 0;
  PictureCounter = 4;
  Timer1.SetEnabled(true);
  start_ = Snapshot(History::kClassList | History::kResult);
  lastSessionReader_.SetInterval(100);
  lastSessionReader_.OnTimer = [this](TObject*) { ReadLastSession(); };
  lastSessionReader_.SetEnabled(true);
  ReadRules();
  if (!rulesProblem_.empty()) Application().ShowMessage(rulesProblem_);
  if (Application().Arguments().empty()) return;
  // A step of its own, after the last session's: Strg+Z first takes the list given back. Kept at
  // once, which reads the last session first: a list opened by a double click is what the
  // window holds, also when the program is ended before any change.
  history.Record(History::kClassList, [this] { LoadCommandLineFile(); });
  KeepWindowState();
}

// "Export Notepad", "Drucken" and "Export Excel" together.
void TForm1::SetOutputButtonsEnabled(bool enabled) {
  Button5.SetEnabled(enabled);
  Button6.SetEnabled(enabled);
  Button7.SetEnabled(enabled);
}

void TForm1::ShowClassListAgain() {
  SetOutputButtonsEnabled(false);
  StringGrid2.SetVisible(false);
  StringGrid1.SetVisible(true);
  Timer1.SetEnabled(true);
}

// Closing is always allowed; there is no prompt about an unsaved class list. The spreadsheet
// application is let go, not told to quit: its workbooks stay open for the teacher.
void TForm1::FormCloseQuery(TObject*, bool&) {
  ExcelApplication = OleVariant();
  // A start ended without a change leaves what the last session kept: the next start still brings
  // it back.
  if (windowChanged_) KeepWindowState();
}

void TForm1::Button2Click(TObject*) {
  Close();
}
