#pragma once
// The main window: its components and every event handler. The handlers are defined in the
// folder of their subsystem (class_list/, draw/, export/); app/ builds the window from its design.
#include <cstdint>
#include <string>

#include "app/history.h"
#include "platform/automation.h"
#include "platform/components.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/services.h"
#include "platform/string_grid.h"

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

class TForm1 : public TForm {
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

  // app/
  void FormCreate(TObject* Sender);
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  void Button2Click(TObject* Sender);
  void MenuItem6Click(TObject* Sender);
  void MenuItem7Click(TObject* Sender);
  void MenuItem8Click(TObject* Sender);

  // class_list/
  void MenuItem2Click(TObject* Sender);
  void MenuItem3Click(TObject* Sender);
  void MenuItem4Click(TObject* Sender);
  void StringGrid1KeyDown(TObject* Sender, uint16_t& Key);
  void StringGrid1KeyUp(TObject* Sender, uint16_t& Key);
  void StringGrid1MouseDown(TObject* Sender);
  void StringGrid1MouseUp(TObject* Sender);
  void StringGrid1DrawCell(TObject* Sender, int ACol, int ARow);

  // draw/
  void Button1Click(TObject* Sender);
  void Button3Click(TObject* Sender);
  void Button4Click(TObject* Sender);
  void Edit1KeyPress(TObject* Sender, char& Key);
  void Edit1Change(TObject* Sender);
  void RadioButton1Click(TObject* Sender);
  void Timer1Timer(TObject* Sender);
  void Image2Click(TObject* Sender);

  // export/
  void Button5Click(TObject* Sender);
  void Button6Click(TObject* Sender);
  void Button7Click(TObject* Sender);

  // Ctrl+Z and Ctrl+Y: "anlegen", a confirmed "öffnen", the draws and each cell's hand edit.
  History history{*this};

 private:
  friend class History;  // it sets back what the handlers set, as they set it
  // A handler that is a step of the history, as an event.
  TNotifyEvent Undoable(unsigned tables, void (TForm1::*handler)(TObject*),
                        std::function<bool()> keep = {});
  void LoadDesign();
  void BindEvents();
  // The last step of FormCreate: the class list from the file the first argument names.
  void LoadCommandLineFile();
  // After a new or loaded list: the list and the slideshow show, the result and its outputs not.
  void ShowClassListAgain();
  std::string DialogFolder();
  void SetOutputButtonsEnabled(bool enabled);
  // Around every output: the result table cut to its filled part, and back to 17 by 35.
  void TrimResultTable();
  void RestoreResultTable();

  TServices services_;
};
