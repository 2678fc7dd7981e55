#pragma once
// The main window: its components and every event handler. The handlers are defined in the
// folder of their subsystem (class_list/, draw/, export/); app/ builds the window from its design.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/history.h"
#include "class_list/pasted_text.h"
#include "draw/group_rules.h"
#include "platform/automation.h"
#include "platform/board.h"
#include "platform/components.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/services.h"
#include "platform/string_grid.h"
#include "platform/system.h"

// Unit values, kept outside the window.
extern int32_t ScanLimit;       // rows the draw visits; 0 until the first draw, then 34
extern int32_t PictureCounter;  // the picture the next slideshow tick shows, 1 to 4
// The spreadsheet application of the last export; emptied when the window closes.
extern OleVariant ExcelApplication;

extern const char* const kHelpText;
extern const char* const kInfoText;
// The maker's homepage: RIEGENLOS_HOMEPAGE, or the page that comes with the program.
std::string HomepageAddress();
// Where that page is: in the installed data folder beside the program's bin folder, else beside
// the program itself (a build, a portable copy, the Windows installation).
std::string HomepageFile(const std::string& programFolder);

class TForm1 : public TForm, public HistoryWindow {
 public:
  // Builds the window from its design, binds its events and runs FormCreate.
  explicit TForm1(TServices services = {});

  // The window owns its components; the design (app/window_design.cpp) places them by name.
  TButton Button1{this, "Button1"}, Button2{this, "Button2"}, Button3{this, "Button3"},
      Button4{this, "Button4"}, Button5{this, "Button5"}, Button6{this, "Button6"},
      Button7{this, "Button7"};
  TEdit Edit1{this, "Edit1"};
  TImage Image1{this, "Image1"}, Image2{this, "Image2"};
  TLabel Label1{this, "Label1"};
  TOpenDialog OpenDialog1{this, "OpenDialog1"};
  TMenuItem MenuItem1{this, "MenuItem1"}, MenuItem2{this, "MenuItem2"},
      MenuItem3{this, "MenuItem3"}, MenuItem4{this, "MenuItem4"}, MenuItem5{this, "MenuItem5"},
      MenuItem6{this, "MenuItem6"}, MenuItem7{this, "MenuItem7"}, MenuItem8{this, "MenuItem8"};
  TPanel Panel1{this, "Panel1"}, Panel2{this, "Panel2"}, Panel3{this, "Panel3"},
      Panel4{this, "Panel4"};
  TRadioButton RadioButton1{this, "RadioButton1"}, RadioButton2{this, "RadioButton2"};
  TSaveDialog SaveDialog1{this, "SaveDialog1"};
  TStringGrid StringGrid1{this, "StringGrid1"}, StringGrid2{this, "StringGrid2"};
  TTimer Timer1{this, "Timer1"};
  // The Tafelansicht of the result table (F11, and the result table's context menu).
  TBoard Board{this, "Board"};

  // What the teacher clicks or types, and its handler.
  // app/
  void FormCreate(TObject* Sender);                      // the window opens
  void FormCloseQuery(TObject* Sender, bool& CanClose);  // the window closes
  void Button2Click(TObject* Sender);                    // "Ende"
  void MenuItem6Click(TObject* Sender);                  // "Hilfe - Informationen" > "Hilfe"
  void MenuItem7Click(TObject* Sender);                  // "Hilfe - Informationen" > "Info"
  void MenuItem8Click(TObject* Sender);                  // "Hilfe - Informationen" > "Homepage"

  // class_list/
  void MenuItem2Click(TObject* Sender);                           // "Lerngruppe" > "anlegen"
  void MenuItem3Click(TObject* Sender);                           // "Lerngruppe" > "öffnen"
  void MenuItem4Click(TObject* Sender);                           // "Lerngruppe" > "speichern"
  void StringGrid1KeyDown(TObject* Sender, uint16_t& Key);        // a key in the class list
  void StringGrid1KeyUp(TObject* Sender, uint16_t& Key);          // a key let go there
  void StringGrid1MouseDown(TObject* Sender);                     // a button pressed on it
  void StringGrid1MouseUp(TObject* Sender);                       // and let go
  void StringGrid1DrawCell(TObject* Sender, int ACol, int ARow);  // its cells painted
  // Strg+V there (and "Einfügen"): the learners of the text from the cursor's row down. Strg+C
  // (and "Kopieren"): the present learners as "Nummer⇥Name" lines, or the groups of the result a
  // line each. A file dropped on the window: a .liste opens, a .csv or .txt gives a new list.
  void StringGrid1Paste(TObject* Sender, const std::string& text);
  ClipboardContent StringGrid1Copy(TObject* Sender);
  ClipboardContent StringGrid2Copy(TObject* Sender);
  void FormDropFile(const std::string& path);

  // draw/
  void Button1Click(TObject* Sender);              // "Gruppen bilden"
  void Button3Click(TObject* Sender);              // the hidden "Button3": the row captions
  void Button4Click(TObject* Sender);              // "Reihenfolge auslosen"
  void Edit1KeyPress(TObject* Sender, char& Key);  // a character typed into the number field
  void Edit1Change(TObject* Sender);               // the number changed
  void RadioButton1Click(TObject* Sender);         // "Gruppenstärke"
  void Timer1Timer(TObject* Sender);               // the slideshow's tick
  void Image2Click(TObject* Sender);               // a click on the groups picture
  // Empty when "Gruppen bilden" can deal with the method and number as they are; else, in
  // German, what to change in the window (said on the Tafelansicht, where a draw that failed
  // would leave a stray card under an error box).
  std::string UnfitNumberNote() const;

  // "Regeln" (Strg+R, and the class list's context menu): what "Gruppen bilden" keeps to. Only
  // the rules dialog shows them. SetRules takes the dialog's rules for this class list and keeps
  // them for the user; RulesProblem says, in German, why the kept rules could not be read (empty
  // when they could).
  GroupRules rules;
  const ClassRules& ClassListRules() const;
  void OpenRules();  // the dialog, modal; OK sets what it made
  void SetRules(const ClassRules& changed);
  const std::string& RulesProblem() const { return rulesProblem_; }
  // The names on the class list, in its order, for the dialog.
  std::vector<std::string> ClassNames() const;
  // The sizes of the groups "Gruppen bilden" deals the present learners into; none when the
  // number field cannot be read.
  std::vector<int> DrawnGroupSizes() const;

  // export/
  void Button5Click(TObject* Sender);  // "Export Notepad"
  void Button6Click(TObject* Sender);  // "Drucken"
  void Button7Click(TObject* Sender);  // "Export Excel"

  // Ctrl+Z and Ctrl+Y: "anlegen", a confirmed "öffnen", the draws and each cell's hand edit.
  History history{*this};
  void UserUndo();
  void UserRedo();
  const TStringGrid& HistoryTable(unsigned table) const override;
  WindowSnapshot Snapshot(unsigned tables) const override;
  void Restore(const WindowSnapshot& to, const WindowSnapshot& from) override;
  void ClassListStepped() override;

 private:
  // A handler that is a step of the history, as an event.
  TNotifyEvent Undoable(unsigned tables, void (TForm1::*handler)(TObject*),
                        History::KeepRule keep = {});
  // A draw as an event that ends by having a screen reader say the first group.
  TNotifyEvent Announced(TNotifyEvent draw);
  bool drawing_ = false;
  void LoadDesign();
  void BindEvents();  // the buttons, the number field, the radio buttons, the timer and menus
  void BindTables();
  void BindBoard();
  void BindCommands();  // the chords and the tables' context menus
  // The last step of FormCreate: the class list from the file the first argument names.
  void LoadCommandLineFile();
  // The window as it was when the program last ended, as the history's oldest step; and the
  // window as it is now into the same file, replaced whole. A file that cannot be read is passed
  // over; one that cannot be written is named to the teacher once (TellNotKept). The file is read
  // once the window shows (a large one would keep it from showing), or at the first Strg+Z or
  // keeping before that.
  void ReadLastSession();
  void KeepWindowState();
  bool lastSessionRead_ = false, windowChanged_ = false;
  std::optional<WindowSnapshot> start_;  // the window as it started, until the file is read
  TTimer lastSessionReader_{this, "LastSessionReader"};
  // The files the program keeps on its own: why one could not be written, in German, and the
  // message told once per start and file.
  static std::string WhyNotWritten(const std::exception& error);
  void TellNotKept(bool& told, const std::string& message);
  bool stateNotKeptTold_ = false, rulesNotKeptTold_ = false, rulesTooLargeTold_ = false;
  // After a new or loaded list: the list and the slideshow show, the result and its outputs not.
  void ShowClassListAgain();
  // "öffnen" of a file without the dialog (one dropped on the window), and what "öffnen" does
  // after the file, confirmed or not: the list numbered anew.
  void OpenClassList(const std::string& path);
  void ShowOpenedClassList();
  // Learners from a text into the class list from firstRow down; those beyond its rows are told.
  void PasteLearners(const std::vector<PastedLearner>& learners, int firstRow);
  std::string DialogFolder();
  void SetOutputButtonsEnabled(bool enabled);
  // Around every output: the result table cut to its filled part, and back to 17 by 35.
  void TrimResultTable();
  void RestoreResultTable();
  // Runs the output between the two, restoring the table whatever the output raises.
  void OutputTrimmedResult(const std::function<void()>& output);

  // draw/: a draw with rules, when any has a say (false: the plain draw runs); the groups drawn
  // remembered for "Neue Partner"; the rules kept in the user's file and read from it.
  bool DealWithRules();
  bool ShowGroups(const std::vector<std::vector<int>>& rowsOfGroup);  // each group's rows; true
  void StartResult();
  void RememberDraw();
  void TakeRulesAlong(const std::string& fromKey);  // after "speichern" under a new name
  void KeepRules(const std::function<void(GroupRules&)>& change);
  void ReadRules();
  // The rules in the user's file; nothing when there is none or it cannot be read (then
  // rulesProblem_ says why; something else than a file at its name only if noFileIsProblem).
  std::optional<GroupRules> ReadRulesFile(bool noFileIsProblem);
  FileStamp rulesFileSeen_;  // as this window last read or wrote it
  std::string RulesFile() const;
  // The class list's file, by which the rules know their class; empty for a list never saved or
  // opened.
  std::string classListKey_;
  void SetClassListFile(const std::string& path);
  bool drawingOrder_ = false, drawingForBoard_ = false;
  std::string ruleFailure_, rulesProblem_;

  TServices services_;
};
