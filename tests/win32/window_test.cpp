// The Win32 window under Wine: the design as its windows show it, and real input (SendInput)
// reaching the handlers.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>
#include <oleacc.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "app/unit1.h"
#include "app/window_design.h"
#include "class_list/class_list.h"
#include "platform/win32/win32_accessible.h"
#include "platform/win32/win32_application.h"
#include "platform/win32/win32_grid.h"
#include "platform/win32/win32_support.h"
#include "platform/win32/win32_window.h"
#include "platform/windows/wide.h"
#include "platform/windows/windows_processes.h"
#include "recording_services.h"
#include "started_program.h"
#include "temp_dir.h"
#include "win32_input.h"

namespace {

std::wstring ClassOf(HWND hwnd) {
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  return name;
}

// A window's place in its parent's client area.
TRect PlaceOf(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

COLORREF PixelAt(HWND hwnd, int x, int y) {
  HDC dc = GetDC(hwnd);
  const COLORREF colour = GetPixel(dc, x, y);
  ReleaseDC(hwnd, dc);
  return colour;
}

// The tooltip text of a control's window; empty when it has none.
std::wstring Tooltip(HWND control) {
  const HWND tips = FindWindowW(TOOLTIPS_CLASSW, nullptr);
  wchar_t hint[256] = L"";
  TTTOOLINFOW tool = {};
  tool.cbSize = sizeof tool;
  tool.hwnd = GetParent(control);
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = hint;
  SendMessageW(tips, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
  return hint;
}

// A window's client area as a screen reader gets it, through MSAA, as another process would.
class ScreenReader {
 public:
  explicit ScreenReader(HWND hwnd) {
    AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), kIAccessible,
                               reinterpret_cast<void**>(&accessible_));
  }
  ~ScreenReader() {
    if (accessible_) accessible_->Release();
  }
  ScreenReader(const ScreenReader&) = delete;
  ScreenReader& operator=(const ScreenReader&) = delete;

  bool Found() const { return accessible_ != nullptr; }
  std::wstring Name(long child = CHILDID_SELF) const {
    BSTR name = nullptr;
    if (!accessible_ || FAILED(accessible_->get_accName(Child(child), &name))) return L"(none)";
    std::wstring text = name ? name : L"";
    SysFreeString(name);
    return text;
  }
  long Role(long child = CHILDID_SELF) const {
    VARIANT role;
    VariantInit(&role);
    return accessible_ && SUCCEEDED(accessible_->get_accRole(Child(child), &role)) ? role.lVal : -1;
  }
  long State(long child) const {
    VARIANT state;
    VariantInit(&state);
    return accessible_ && SUCCEEDED(accessible_->get_accState(Child(child), &state)) ? state.lVal
                                                                                     : -1;
  }
  long ChildCount() const {
    long count = -1;
    if (accessible_) accessible_->get_accChildCount(&count);
    return count;
  }
  // The child under a point of the screen.
  long ChildAt(POINT at) const {
    VARIANT child;
    VariantInit(&child);
    if (!accessible_ || accessible_->accHitTest(at.x, at.y, &child) != S_OK) return -1;
    return child.lVal;
  }
  long Focus() const {
    VARIANT focus;
    VariantInit(&focus);
    return accessible_ && accessible_->get_accFocus(&focus) == S_OK ? focus.lVal : -1;
  }
  bool DoDefaultAction() const {
    return accessible_ && SUCCEEDED(accessible_->accDoDefaultAction(Child(CHILDID_SELF)));
  }
  // The object's description or default action, and the answer's code.
  std::pair<HRESULT, std::wstring> Description(long child = CHILDID_SELF) const {
    return Text(&IAccessible::get_accDescription, child);
  }
  std::pair<HRESULT, std::wstring> DefaultAction() const {
    return Text(&IAccessible::get_accDefaultAction, CHILDID_SELF);
  }

 private:
  std::pair<HRESULT, std::wstring> Text(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT,
                                                                                      BSTR*),
                                        long child) const {
    BSTR text = nullptr;
    if (!accessible_) return {E_FAIL, L""};
    const HRESULT result = (accessible_->*get)(Child(child), &text);
    std::pair<HRESULT, std::wstring> answer{result, text ? text : L""};
    SysFreeString(text);
    return answer;
  }
  static VARIANT Child(long id) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
  }
  IAccessible* accessible_ = nullptr;
};

// What a screen reader hears as a window's name.
std::wstring AccessibleName(HWND hwnd) {
  return ScreenReader(hwnd).Name();
}

// The visible window of a class (a menu, a dialog) that our thread has open.
HWND OpenWindowOfClass(const wchar_t* windowClass, DWORD thread = GetCurrentThreadId()) {
  struct Search {
    const wchar_t* windowClass;
    HWND found;
  } search = {windowClass, nullptr};
  EnumThreadWindows(
      thread,
      [](HWND hwnd, LPARAM data) {
        auto* s = reinterpret_cast<Search*>(data);
        if (!IsWindowVisible(hwnd) || ClassOf(hwnd) != s->windowClass) return TRUE;
        s->found = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Input for a modal loop (a menu, a dialog) that runs inside the handling of earlier input:
// each step waits on a thread timer until its window is open, then gives its input.
class ModalSteps {
 public:
  struct Step {
    const wchar_t* windowClass;
    std::function<void()> input;
  };
  explicit ModalSteps(std::vector<Step> steps) : steps_(std::move(steps)) {
    current_ = this;
    timer_ = SetTimer(nullptr, 0, 20, Tick);
  }
  ~ModalSteps() {
    KillTimer(nullptr, timer_);
    current_ = nullptr;
  }
  bool Done() const { return next_ == steps_.size(); }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    ModalSteps* self = current_;
    if (!self || self->Done()) return;
    const Step& step = self->steps_[self->next_];
    // A dialog is ready for keys once it is the active window: during its set-up it is visible
    // already, and keys then may catch it half-made.
    const HWND open = OpenWindowOfClass(step.windowClass);
    const bool menu = std::wstring(step.windowClass) == L"#32768";
    if (open && (menu || GetActiveWindow() == open)) {
      ++self->next_;
      if (self->Done()) KillTimer(nullptr, self->timer_);
      step.input();
    }
  }

  static inline ModalSteps* current_ = nullptr;
  std::vector<Step> steps_;
  size_t next_ = 0;
  UINT_PTR timer_;
};

// Types the name into the active file dialog and clicks its OK button. A click, not Enter: the
// release of Enter would reach the class list as a key released in it, which marks the list.
void ConfirmFileDialog(const std::wstring& name) {
  const HWND dialog = GetActiveWindow();
  input::SendText(name);
  RECT button;
  GetWindowRect(GetDlgItem(dialog, IDOK), &button);
  input::SendClick({(button.left + button.right) / 2, (button.top + button.bottom) / 2});
}

class Win32WindowTest : public testing::Test {
 protected:
  Win32WindowTest() {
    window.Show();
    user.Pump();
  }

  HWND Window(const char* name) { return window.Window(name); }
  GridWindow& Grid(const char* name) {
    return *dynamic_cast<GridWindow*>(Win32Control::Of(Window(name)));
  }
  POINT CellMiddle(const char* grid, int col, int row) {
    const RECT cell = Grid(grid).CellRect(col, row);
    return {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
  }
  // Chooses an item of a menu of the menu bar by the mouse and the keyboard, as a teacher does.
  void ChooseMenuItem(int menu, int item, ModalSteps::Step afterwards) {
    RECT title;
    GetMenuItemRect(window.Hwnd(), GetMenu(window.Hwnd()), menu, &title);
    ModalSteps steps({{L"#32768",
                       [item] {
                         for (int i = 0; i <= item; ++i) input::SendKeys({VK_DOWN});
                         input::SendKeys({VK_RETURN});
                       }},
                      std::move(afterwards)});
    POINT at = {(title.left + title.right) / 2, (title.top + title.bottom) / 2};
    ScreenToClient(window.Hwnd(), &at);
    user.Click(window.Hwnd(), at);
    EXPECT_TRUE(steps.Done());
  }

  // As in the program: COM runs for the window's life (the file dialogs use the shell's).
  struct ComRun {
    ComRun() { CoInitialize(nullptr); }
    ~ComRun() { CoUninitialize(); }
  } com;
  Win32ApplicationPeer toolkit;
  RecordingClock clock;
  RecordingEditor editor;
  TForm1 form{{.clock = &clock, .editor = &editor}};
  Win32Window window{form};
  Win32Input user{window};
};

TEST_F(Win32WindowTest, WindowsStandWhereTheDesignPutsThem) {
  EXPECT_EQ(WindowText(window.Hwnd()), L"Gruppenbildung per Zufallsgenerator  ");
  RECT client;
  GetClientRect(window.Hwnd(), &client);
  EXPECT_EQ(client.right, 903);
  EXPECT_EQ(client.bottom, 614);
  EXPECT_EQ(PixelAt(window.Hwnd(), 5, 5), RGB(78, 169, 214));
  EXPECT_EQ(PixelAt(Window("Panel1"), 4, 4), RGB(223, 247, 253));
  EXPECT_EQ(PixelAt(Window("Panel1"), 0, 0), GetSysColor(COLOR_3DLIGHT)) << "a raised edge";
  for (const ControlDesign& d : kControlDesigns) {
    SCOPED_TRACE(std::string(d.name));
    const HWND hwnd = Window(std::string(d.name).c_str());
    EXPECT_TRUE(PlaceOf(hwnd) == d.bounds);
    EXPECT_EQ(GetParent(hwnd),
              d.parent.empty() ? window.Hwnd() : Window(std::string(d.parent).c_str()));
    EXPECT_EQ(IsWindowVisible(hwnd) != FALSE, d.visible && IsWindowVisible(GetParent(hwnd)));
    EXPECT_EQ(IsWindowEnabled(hwnd) != FALSE, d.enabled);
    if (d.font.height > 0) {
      const auto font = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
      LOGFONTW description;
      GetObjectW(font, sizeof description, &description);
      EXPECT_EQ(description.lfHeight, -d.font.height);
      const std::wstring face = FontFace(font);
      EXPECT_TRUE(face == L"Arial Narrow" || face == L"Liberation Sans Narrow") << Utf8(face);
    }
  }
  // The hints are the window's tooltips, each on its control.
  for (const ControlDesign& d : kControlDesigns) {
    SCOPED_TRACE(std::string(d.name));
    EXPECT_EQ(Tooltip(Window(std::string(d.name).c_str())),
              d.showHint ? Wide(std::string(d.hint)) : L"");
  }
  EXPECT_EQ(WindowText(Window("Button1")), L"Gruppen bilden");
  EXPECT_EQ(WindowText(Window("Label1")), L"Bitte Methode und Zahl wählen:");
  EXPECT_EQ(WindowText(Window("Edit1")), L"3");
  EXPECT_EQ(SendMessageW(Window("RadioButton1"), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_TRUE(GetWindowLongW(Window("RadioButton1"), GWL_STYLE) & BS_RIGHTBUTTON)
      << "the circle on the right";
}

// Moved to a screen of 150 %, the window lays itself out at 144 DPI from what the message says,
// and back at 96 DPI on a screen of 100 %: places and fonts by hand, pixels × DPI / 96.
TEST_F(Win32WindowTest, AScreenOfAnotherScaleLaysTheWindowOutAnew) {
  const auto moveTo = [&](UINT dpi) {
    RECT suggested;
    GetWindowRect(window.Hwnd(), &suggested);
    SendMessageW(window.Hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    user.Pump();
  };
  const auto labelHeight = [&] {
    LOGFONTW font;
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Window("Label1"), WM_GETFONT, 0, 0)),
               sizeof font, &font);
    return -font.lfHeight;
  };
  moveTo(144);
  RECT client;
  GetClientRect(window.Hwnd(), &client);
  EXPECT_EQ(client.right, 1354);
  EXPECT_EQ(client.bottom, 921);
  EXPECT_TRUE(PlaceOf(Window("Button2")) == (TRect{876, 30, 210, 45}));
  EXPECT_EQ(labelHeight(), 22);
  moveTo(96);
  GetClientRect(window.Hwnd(), &client);
  EXPECT_EQ(client.right, 903);
  EXPECT_TRUE(PlaceOf(Window("Button2")) == (TRect{584, 20, 140, 30}));
  EXPECT_EQ(labelHeight(), 15);
}

TEST_F(Win32WindowTest, MenusListTheirItemsInOrder) {
  std::wstring captions;
  const HMENU bar = GetMenu(window.Hwnd());
  for (int top = 0; top < GetMenuItemCount(bar); ++top) {
    wchar_t text[64];
    GetMenuStringW(bar, top, text, 64, MF_BYPOSITION);
    captions += std::wstring(top ? L"|" : L"") + text;
    const HMENU menu = GetSubMenu(bar, top);
    for (int item = 0; item < GetMenuItemCount(menu); ++item) {
      GetMenuStringW(menu, item, text, 64, MF_BYPOSITION);
      captions += std::wstring(L"|  ") + text;
    }
  }
  EXPECT_EQ(captions,
            L"Lerngruppe|  anlegen|  speichern|  öffnen|Hilfe - Informationen|  Hilfe|  Info|  "
            L"Homepage");
}

// The picture at its natural size scaled into 716 x 368 is 655 x 368, from the top left; the
// die keeps its own size, set on the panel's colour.
TEST_F(Win32WindowTest, PicturesAreScaledWithTheirProportionsFromTheTopLeft) {
  EXPECT_EQ(PixelAt(Window("Image2"), 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(PixelAt(Window("Image2"), 654, 367), RGB(255, 255, 255));
  EXPECT_EQ(PixelAt(Window("Image2"), 657, 100), RGB(223, 247, 253)) << "the panel beside it";
  EXPECT_EQ(PixelAt(Window("Image1"), 0, 0), RGB(223, 247, 253)) << "the die's corner";
  EXPECT_EQ(PixelAt(Window("Image1"), 53, 25), RGB(223, 247, 253)) << "beyond its 52 pixels";
}

TEST_F(Win32WindowTest, TypingIntoTheClassListMarksItAndTheDrawUsesIt) {
  user.Click(Window("StringGrid1"), CellMiddle("StringGrid1", 1, 1));
  EXPECT_EQ(GetFocus(), Grid("StringGrid1").Editor()) << "the cell's editor is open";
  user.Type(L"Jörg Özdemir-Größenwahn");
  EXPECT_EQ(form.StringGrid1.Cell(1, 1), "Jörg Özdemir-Größenwahn");
  EXPECT_EQ(form.Panel1.Color(), kUnsavedColour);
  EXPECT_EQ(PixelAt(Window("Panel1"), 4, 4), RGB(255, 0, 0)) << "the red frame";

  user.Click(Window("Button1"), input::Middle(Window("Button1")));
  EXPECT_TRUE(IsWindowVisible(Window("StringGrid2")));
  std::vector<std::string> names;
  for (int col = 1; col < form.StringGrid2.ColCount(); ++col)
    for (int row = 0; row < form.StringGrid2.RowCount(); ++row)
      if (!form.StringGrid2.Cell(col, row).empty())
        names.push_back(form.StringGrid2.Cell(col, row));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Jörg Özdemir-Größenwahn", "Name1"}));
  EXPECT_TRUE(IsWindowEnabled(Window("Button5")));
}

// The editor opens on a cell, whether clicked or reached with the keys, showing the start of the
// name, all of it selected; a name longer than the cell shows its start too.
TEST_F(Win32WindowTest, TheCellEditorShowsTheStartOfTheName) {
  form.StringGrid1.SetCell(1, 1, "Jörg Weiß");
  form.StringGrid1.SetCell(1, 2, "Letzte Zeile mit einem sehr langen Namen");
  const HWND editor = Grid("StringGrid1").Editor();
  // Where the editor shows the first character: at its left margin unless scrolled away.
  const auto firstCharacterX = [&] {
    return static_cast<short>(LOWORD(SendMessageW(editor, EM_POSFROMCHAR, 0, 0)));
  };
  const auto expectStartShown = [&](const wchar_t* name) {
    SCOPED_TRACE(Utf8(name));
    EXPECT_EQ(WindowText(editor), name);
    EXPECT_GE(firstCharacterX(), 0);
    EXPECT_LE(firstCharacterX(), 3);
    DWORD start = 0, end = 0;
    SendMessageW(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, wcslen(name)) << "all of it selected";
  };
  user.Click(Window("StringGrid1"), CellMiddle("StringGrid1", 1, 0));
  expectStartShown(L"Name1");
  user.Key(VK_DOWN);
  expectStartShown(L"Jörg Weiß");
  user.Key(VK_DOWN);
  expectStartShown(L"Letzte Zeile mit einem sehr langen Namen");
  user.Click(Window("StringGrid1"), CellMiddle("StringGrid1", 1, 1));
  expectStartShown(L"Jörg Weiß");
}

// A number typed, Right, a name typed: each in its own cell. Inside the text the arrows move the
// caret.
TEST_F(Win32WindowTest, LeftAndRightAtTheEdgeOfTheTextGoToTheNeighbouringCell) {
  user.Click(Window("StringGrid1"), CellMiddle("StringGrid1", 0, 1));
  ASSERT_EQ(GetFocus(), Grid("StringGrid1").Editor());
  user.Type(L"7");
  user.Key(VK_RIGHT);
  EXPECT_EQ(form.StringGrid1.Col(), 1);
  user.Type(L"Jo");
  EXPECT_EQ(form.StringGrid1.Cell(0, 1), "7");
  EXPECT_EQ(form.StringGrid1.Cell(1, 1), "Jo");
  user.Key(VK_LEFT);
  EXPECT_EQ(form.StringGrid1.Col(), 1) << "inside the text the caret moves";
  user.Key(VK_LEFT);
  user.Key(VK_LEFT);
  EXPECT_EQ(form.StringGrid1.Col(), 0) << "from the start of the text";
  EXPECT_EQ(GetFocus(), Grid("StringGrid1").Editor());
  EXPECT_EQ(WindowText(Grid("StringGrid1").Editor()), L"7");
  user.Key(VK_RIGHT);
  EXPECT_EQ(form.StringGrid1.Col(), 1) << "with all of the text selected";
  user.Key(VK_RIGHT);
  EXPECT_EQ(form.StringGrid1.Col(), 1) << "no column beyond the last";
}

// A class typed name, Enter, name: each name in its own row, the editor open on the next.
// Shift+Enter goes back up.
TEST_F(Win32WindowTest, EnterGoesToTheNextRowWithItsEditorOpen) {
  user.Click(Window("StringGrid1"), CellMiddle("StringGrid1", 1, 0));
  for (const wchar_t* name : {L"Anna", L"Ben", L"Cem"}) {
    ASSERT_EQ(GetFocus(), Grid("StringGrid1").Editor());
    user.Type(name);
    user.Key(VK_RETURN);
  }
  EXPECT_EQ(form.StringGrid1.Cell(1, 0), "Anna");
  EXPECT_EQ(form.StringGrid1.Cell(1, 1), "Ben");
  EXPECT_EQ(form.StringGrid1.Cell(1, 2), "Cem");
  EXPECT_EQ(form.StringGrid1.Row(), 3);
  EXPECT_EQ(GetFocus(), Grid("StringGrid1").Editor());
  user.Key(VK_RETURN, true);
  EXPECT_EQ(form.StringGrid1.Row(), 2);
  EXPECT_EQ(form.StringGrid1.Col(), 1);
  EXPECT_EQ(WindowText(Grid("StringGrid1").Editor()), L"Cem");
}

// The release of the Enter that confirmed a dialog reaches the list without its press: no
// keystroke of the list, the frame stays as it is.
TEST_F(Win32WindowTest, AKeyReleasedWithoutItsPressLeavesTheFrame) {
  user.Click(Window("StringGrid1"), CellMiddle("StringGrid1", 1, 0));
  ASSERT_EQ(GetFocus(), Grid("StringGrid1").Editor());
  form.Panel1.SetColor(kSavedColour);
  input::Send({input::Key(VK_RETURN, KEYEVENTF_KEYUP), input::Key(VK_ESCAPE, KEYEVENTF_KEYUP)});
  user.Pump();
  EXPECT_EQ(form.Panel1.Color(), kSavedColour);
  user.Key(VK_DOWN);
  EXPECT_EQ(form.Panel1.Color(), kUnsavedColour);
}

TEST_F(Win32WindowTest, TabInTheClassListEndsInTheNumberCellOfTheNextRowOrOfTheLast) {
  struct Case {
    int col, row, tabs, expectedRow;
  };
  for (Case c : {Case{1, 5, 1, 6}, Case{0, 33, 1, 33}, Case{1, 33, 3, 33}}) {
    SCOPED_TRACE(std::to_string(c.col) + "," + std::to_string(c.row));
    form.StringGrid1.SetRow(c.row);
    form.StringGrid1.SetCol(c.col);
    user.Pump();
    SetFocus(Window("StringGrid1"));
    user.Pump();
    for (int i = 0; i < c.tabs; ++i) user.Key(VK_TAB);
    EXPECT_EQ(form.StringGrid1.Row(), c.expectedRow);
    EXPECT_EQ(form.StringGrid1.Col(), 0);
    EXPECT_EQ(GetFocus(), Grid("StringGrid1").Editor()) << "the focus stays in the table";
    EXPECT_EQ(WindowText(Grid("StringGrid1").Editor()), Wide(std::to_string(c.expectedRow + 1)));
  }
}

TEST_F(Win32WindowTest, DeleteAndTabWorkAsUsualInTheNumberField) {
  user.Click(Window("Edit1"), {2, 5});
  user.Key(VK_HOME);
  user.Key(VK_DELETE);
  EXPECT_EQ(form.Edit1.Text(), "");
  user.Type(L"7aä");
  EXPECT_EQ(form.Edit1.Text(), "7");
  EXPECT_EQ(WindowText(Window("Edit1")), L"7");
  user.Key(VK_TAB);
  EXPECT_EQ(GetFocus(), Window("Button1"));
  user.Key(VK_TAB, true);
  EXPECT_EQ(GetFocus(), Window("Edit1"));
  user.Key(VK_END);
  user.Key(VK_BACK);
  EXPECT_EQ(form.Edit1.Text(), "");
}

// Disabled and hidden controls are passed over; the class list keeps Tab for itself.
TEST_F(Win32WindowTest, TabVisitsTheControlsInTheDesignsOrder) {
  // The control with the focus: a table's cell editor stands for its table.
  const auto nameOf = [&](HWND focus) {
    for (HWND at : {focus, GetParent(focus)})
      for (const ControlDesign& d : kControlDesigns)
        if (Window(std::string(d.name).c_str()) == at) return std::string(d.name);
    return std::string("?");
  };
  user.Click(Window("Edit1"), {2, 5});
  std::string chain = nameOf(GetFocus());
  for (int i = 0; i < 7; ++i) {
    user.Key(VK_TAB);
    chain += " " + nameOf(GetFocus());
  }
  EXPECT_EQ(chain,
            "Edit1 Button1 Button4 RadioButton1 RadioButton2 Button2 StringGrid1 StringGrid1");
}

// Tab stays the tables' own; Ctrl+Tab and Ctrl+Shift+Tab leave them for the next or previous
// control, and F10 opens the menu bar: the keyboard alone reaches every command.
TEST_F(Win32WindowTest, CtrlTabLeavesATableAndF10OpensTheMenuBar) {
  user.Click(Window("StringGrid1"), CellMiddle("StringGrid1", 1, 0));
  ASSERT_EQ(GetFocus(), Grid("StringGrid1").Editor());
  user.Key(VK_TAB, false, true);
  EXPECT_EQ(GetFocus(), Window("Edit1"));
  EXPECT_EQ(form.StringGrid1.Row(), 0) << "no Tab rule on the way out";
  user.Click(Window("StringGrid1"), CellMiddle("StringGrid1", 1, 0));
  user.Key(VK_TAB, true, true);
  EXPECT_EQ(GetFocus(), Window("Button2"));

  user.Click(Window("Button1"), input::Middle(Window("Button1")));
  user.Click(Window("StringGrid2"), CellMiddle("StringGrid2", 1, 0));
  user.Key(VK_TAB, true, true);
  EXPECT_EQ(GetFocus(), Window("Button7"));

  bool menuOpened = false;
  ModalSteps steps({{L"#32768", [&] {
                       menuOpened = true;
                       input::SendKeys({VK_ESCAPE, VK_ESCAPE});
                     }}});
  input::SendKeys({VK_F10, VK_DOWN});
  user.Pump();
  EXPECT_TRUE(menuOpened) << "F10, then Down opens the first menu";
}

// The help text keeps its lines (the system's message box would wrap them); Ctrl+C copies all.
TEST_F(Win32WindowTest, HelpShowsItsLinesUnwrappedAndCtrlCCopiesThem) {
  std::wstring shown;
  LRESULT lines = 0;
  ChooseMenuItem(1, 0, {L"RiegenlosMessage", [&] {
                          const HWND field =
                              FindWindowExW(GetActiveWindow(), nullptr, L"EDIT", nullptr);
                          shown = WindowText(field);
                          lines = SendMessageW(field, EM_GETLINECOUNT, 0, 0);
                          input::SendKeys({'C'}, false, true);
                          input::SendKeys({VK_RETURN});
                        }});
  user.Pump();
  EXPECT_EQ(shown, Wide(kHelpText));
  EXPECT_EQ(lines, 18);
  ASSERT_TRUE(OpenClipboard(nullptr));
  const auto* copied = static_cast<const wchar_t*>(GetClipboardData(CF_UNICODETEXT));
  EXPECT_EQ(std::wstring(copied ? copied : L""), Wide(kHelpText));
  CloseClipboard();
  EXPECT_TRUE(IsWindowEnabled(window.Hwnd())) << "the window takes input again";
}

// A screen reader announces the box as a dialog by the program's title and reads its text.
TEST_F(Win32WindowTest, AScreenReaderHearsTheInfoBoxAsADialogWithItsText) {
  Application().SetTitle("Riegenlos");
  long boxRole = 0, textRole = 0;
  std::wstring boxName, textName;
  ChooseMenuItem(1, 1, {L"RiegenlosMessage", [&] {
                          const HWND box = GetActiveWindow();
                          const ScreenReader dialog(box);
                          boxRole = dialog.Role();
                          boxName = dialog.Name();
                          const ScreenReader text(FindWindowExW(box, nullptr, L"EDIT", nullptr));
                          textRole = text.Role();
                          textName = text.Name();
                          input::SendKeys({VK_RETURN});
                        }});
  user.Pump();
  EXPECT_EQ(boxRole, ROLE_SYSTEM_DIALOG);
  EXPECT_EQ(boxName, L"Riegenlos");
  EXPECT_EQ(textRole, ROLE_SYSTEM_STATICTEXT);
  EXPECT_EQ(textName, Wide(kInfoText));
  Application().SetTitle("");
}

// The window takes no input while it waits for the text editor: a key and a click given to it
// meanwhile are dropped, not handled once the editor has ended.
TEST_F(Win32WindowTest, InputGivenWhileTheEditorIsOpenIsDropped) {
  TempDir dir;
  CurrentFolder here(dir.Path());
  user.Click(Window("Button1"), input::Middle(Window("Button1")));
  form.StringGrid2.SetCell(1, 0, "von Hand");
  editor.onShow = [&] {
    // Space on the focused button ("Export Notepad"), and a click on "Gruppen bilden".
    input::SendKeys({VK_SPACE});
    POINT draw = input::Middle(Window("Button1"));
    ClientToScreen(Window("Button1"), &draw);
    input::SendClick(draw);
    Sleep(100);  // the window system has the input queued before the editor "ends"
  };
  user.Click(Window("Button5"), input::Middle(Window("Button5")));
  EXPECT_EQ(editor.shown.size(), 1u) << "no key exported again";
  EXPECT_EQ(form.StringGrid2.Cell(1, 0), "von Hand") << "no click drew again";
  user.Click(Window("Button1"), input::Middle(Window("Button1")));
  EXPECT_NE(form.StringGrid2.Cell(1, 0), "von Hand") << "a click afterwards draws";
}

// While the program waits for another program (the text editor), the window answers the system's
// "are you alive" messages, so that Windows never offers to end it; a tick given meanwhile
// reaches no handler.
TEST_F(Win32WindowTest, TheWindowAnswersWhileItWaitsForAProgram) {
  const std::wstring hold = L"Riegenlos-hold-" + std::to_wstring(GetCurrentProcessId());
  const HANDLE release = CreateEventW(nullptr, TRUE, FALSE, hold.c_str());
  SetEnvironmentVariableW(L"RIEGENLOS_STAND_IN_HOLD", hold.c_str());
  form.Timer1.SetInterval(10);
  form.Timer1.SetEnabled(true);
  user.Pump();
  const int pictures = PictureCounter;
  bool answered = false;
  std::thread system([&] {
    DWORD_PTR result = 0;
    answered =
        SendMessageTimeoutW(window.Hwnd(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 3000, &result) != 0;
    SetEvent(release);  // the program the window waits for ends
  });
  int picturesDuringTheWait = 0;
  Application().RunBlocking([&] {
    WindowsProcesses().RunAndWait(ProgramFolder() + "tests\\stand_in.exe", {});
    picturesDuringTheWait = PictureCounter;
  });
  system.join();
  SetEnvironmentVariableW(L"RIEGENLOS_STAND_IN_HOLD", nullptr);
  CloseHandle(release);
  EXPECT_TRUE(answered);
  EXPECT_EQ(picturesDuringTheWait, pictures) << "no tick handled";
}

// "anlegen" disables the output button that has the focus: the focus goes to the class list, so
// that neither the keyboard nor a screen reader is left without one.
TEST_F(Win32WindowTest, AFocusedButtonThatIsDisabledHandsTheFocusToTheClassList) {
  user.Click(Window("Button1"), input::Middle(Window("Button1")));
  SetFocus(Window("Button5"));
  user.Pump();
  ASSERT_EQ(GetFocus(), Window("Button5"));
  form.MenuItem2.Click();  // "anlegen"
  user.Pump();
  const HWND focus = GetFocus();
  EXPECT_TRUE(focus == Window("StringGrid1") || IsChild(Window("StringGrid1"), focus));
}

// "Viel Spass heute" typed into the Info box: the first blank presses OK, and the rest, queued
// meanwhile, must not reach "Ende", which has the focus again once the box is gone.
TEST_F(Win32WindowTest, InputGivenWhileAMessageIsOpenIsDropped) {
  SetFocus(Window("Button2"));
  user.Pump();
  ChooseMenuItem(1, 1, {L"RiegenlosMessage", [] {
                          input::SendKeys({'V', 'I', 'E', 'L', VK_SPACE, 'S', 'P', 'A', 'S', 'S',
                                           VK_SPACE, 'H', 'E', 'U', 'T', 'E'});
                          Sleep(100);  // all of it queued before the box handles the first blank
                        }});
  user.Pump();
  EXPECT_FALSE(form.Closed());
  EXPECT_TRUE(IsWindow(window.Hwnd()));
}

// Ctrl+Z brings back the list that "anlegen" emptied, also with the list's cell editor open
// (whose own undo would take back only its typing); Ctrl+Y and Ctrl+Shift+Z take it again.
TEST_F(Win32WindowTest, CtrlZBringsBackTheListAndCtrlYTakesTheStepAgain) {
  user.Click(Window("StringGrid1"), CellMiddle("StringGrid1", 1, 2));
  user.Type(L"Ab");
  form.MenuItem2.UserClick();  // "anlegen"
  user.Pump();
  user.Click(Window("StringGrid1"), CellMiddle("StringGrid1", 1, 2));
  ASSERT_EQ(GetFocus(), Grid("StringGrid1").Editor());
  EXPECT_EQ(form.StringGrid1.Cell(1, 2), "");

  user.Key('Z', false, true);
  EXPECT_EQ(form.StringGrid1.Cell(1, 2), "Ab") << "the list before \"anlegen\"";
  EXPECT_EQ(WindowText(Grid("StringGrid1").Editor()), L"Ab");
  user.Key('Z', false, true);
  EXPECT_EQ(form.StringGrid1.Cell(1, 2), "") << "the typing in that cell, one step";
  user.Key('Y', false, true);
  EXPECT_EQ(form.StringGrid1.Cell(1, 2), "Ab");
  user.Key('Z', true, true);
  EXPECT_EQ(form.StringGrid1.Cell(1, 2), "") << "\"anlegen\" again";

  user.Click(Window("Edit1"), {2, 5});
  user.Key('Z', false, true);
  EXPECT_EQ(form.StringGrid1.Cell(1, 2), "Ab") << "from anywhere in the window";
  EXPECT_EQ(form.Edit1.Text(), "3");
}

// F11 after a draw opens the Tafelansicht over the whole monitor; a screen reader reads the groups
// from its cards; Space draws anew and both show the same groups; Esc closes it.
TEST_F(Win32WindowTest, F11ShowsTheGroupsOnTheWholeScreenAndSpaceDrawsAnew) {
  for (int row = 0; row < 10; ++row)
    form.StringGrid1.SetCell(1, row, "Lernende " + std::to_string(row + 1));
  user.Click(Window("Button1"), input::Middle(Window("Button1")));
  form.StringGrid2.SetCell(2, 1, "von Hand");
  // The groups of the result table that hold a name, as the cards name them.
  const auto groupsInTable = [&] {
    std::vector<std::wstring> groups;
    for (int row = 0; row < form.StringGrid2.RowCount(); ++row) {
      std::wstring names;
      for (int col = 1; col < form.StringGrid2.ColCount(); ++col)
        if (!form.StringGrid2.Cell(col, row).empty())
          names += (names.empty() ? L" " : L", ") + Wide(form.StringGrid2.Cell(col, row));
      if (!names.empty()) groups.push_back(L"Gruppe " + std::to_wstring(row + 1) + L":" + names);
    }
    return groups;
  };
  const auto groupsRead = [&](HWND board) {
    std::vector<std::wstring> groups;
    for (HWND card = GetWindow(board, GW_CHILD); card; card = GetWindow(card, GW_HWNDNEXT))
      groups.push_back(AccessibleName(card));
    return groups;
  };
  user.Key(VK_F11);
  const HWND board = OpenWindowOfClass(L"RiegenlosBoard");
  ASSERT_NE(board, nullptr);
  MONITORINFO monitor = {sizeof monitor, {}, {}, 0};
  GetMonitorInfoW(MonitorFromWindow(window.Hwnd(), MONITOR_DEFAULTTONEAREST), &monitor);
  RECT covered;
  GetWindowRect(board, &covered);
  EXPECT_TRUE(EqualRect(&covered, &monitor.rcMonitor)) << "the whole screen";
  EXPECT_EQ(groupsRead(board), groupsInTable()) << "hand edits included";

  user.Key(VK_SPACE);
  EXPECT_NE(form.StringGrid2.Cell(2, 1), "von Hand") << "drawn anew";
  EXPECT_EQ(groupsRead(board), groupsInTable()) << "the view shows the new groups";
  const std::vector<std::wstring> drawn = groupsInTable();
  user.Key(VK_ESCAPE);
  EXPECT_FALSE(IsWindow(board)) << "closed";
  EXPECT_EQ(groupsInTable(), drawn) << "the same result in the window";
  EXPECT_EQ(form.StringGrid1.Cell(1, 9), "Lernende 10");
  EXPECT_EQ(form.Edit1.Text(), "3");
}

TEST_F(Win32WindowTest, TheResultTablesContextMenuOpensTheBoardAndAClickClosesIt) {
  user.Click(Window("Button1"), input::Middle(Window("Button1")));
  std::wstring entries;
  ModalSteps steps({{L"#32768", [&] {
                       const auto menu = reinterpret_cast<HMENU>(
                           SendMessageW(OpenWindowOfClass(L"#32768"), MN_GETHMENU, 0, 0));
                       for (int i = 0; i < GetMenuItemCount(menu); ++i) {
                         wchar_t text[64] = {};
                         GetMenuStringW(menu, i, text, 64, MF_BYPOSITION);
                         entries += text;
                       }
                       input::SendKeys({VK_DOWN, VK_RETURN});
                     }}});
  user.Click(Window("StringGrid2"), CellMiddle("StringGrid2", 2, 2), false);
  EXPECT_TRUE(steps.Done());
  EXPECT_EQ(entries, L"Tafelansicht (F11)");
  const HWND board = OpenWindowOfClass(L"RiegenlosBoard");
  ASSERT_NE(board, nullptr);
  user.Click(board, {5, 5});
  EXPECT_FALSE(IsWindow(board));
}

// The focus events a screen reader receives, as window, object and child, while it listens.
std::vector<std::tuple<HWND, long, long>> focusEvents;
struct ListeningForFocus {
  ListeningForFocus() { focusEvents.clear(); }
  ~ListeningForFocus() { UnhookWinEvent(hook); }
  HWINEVENTHOOK hook = SetWinEventHook(
      EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr,
      [](HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
        focusEvents.emplace_back(hwnd, object, child);
      },
      0, 0, WINEVENT_OUTOFCONTEXT);
};

TEST_F(Win32WindowTest, AScreenReaderReadsTheTablesAndThePictureAndFollowsTheCursor) {
  const ScreenReader list(Window("StringGrid1"));
  ASSERT_TRUE(list.Found());
  EXPECT_EQ(list.Role(), ROLE_SYSTEM_TABLE);
  EXPECT_EQ(list.Name(), L"Klassenliste");
  EXPECT_GT(list.ChildCount(), 2 * 25) << "a child for each cell in view";
  EXPECT_EQ(list.Role(1), ROLE_SYSTEM_CELL);
  EXPECT_EQ(list.Name(1), L"1");
  EXPECT_EQ(list.Name(2), L"Name1");
  EXPECT_EQ(list.Description(),
            std::make_pair(S_OK, std::wstring(L"Nummer und Name je Zeile; ohne Nummer nimmt ein "
                                              L"Name nicht teil")));
  EXPECT_EQ(list.Description(2), std::make_pair(S_FALSE, std::wstring())) << "a cell has none";
  EXPECT_EQ(ScreenReader(Window("Image1")).Role(), ROLE_SYSTEM_GRAPHIC) << "the die";
  EXPECT_EQ(ScreenReader(Window("Image1")).Name(), L"");
  EXPECT_EQ(ScreenReader(Window("Panel2")).Role(), ROLE_SYSTEM_GROUPING);
  // Every control has the name the design gives it, as in the Qt window; the caption where it
  // gives none.
  for (const ControlDesign& d : kControlDesigns) {
    SCOPED_TRACE(std::string(d.name));
    const std::string_view named = d.accessibleName.empty() ? d.caption : d.accessibleName;
    if (!named.empty()) {
      EXPECT_EQ(ScreenReader(Window(std::string(d.name).c_str())).Name(), Wide(std::string(named)));
    }
  }

  // The picture is a button that says what a click forms, and forms it.
  const ScreenReader picture(Window("Image2"));
  EXPECT_EQ(picture.Role(), ROLE_SYSTEM_PUSHBUTTON);
  EXPECT_EQ(picture.Name(), Wide(form.Image2.PictureName()));
  EXPECT_NE(picture.Name(), L"");
  EXPECT_EQ(picture.DefaultAction(), std::make_pair(S_OK, std::wstring(L"Drücken")));
  EXPECT_EQ(ScreenReader(Window("Image1")).DefaultAction(),
            std::make_pair(DISP_E_MEMBERNOTFOUND, std::wstring()))
      << "the die does nothing";
  EXPECT_TRUE(picture.DoDefaultAction());
  user.Pump();
  ASSERT_TRUE(form.StringGrid2.Visible()) << "the draw ran";

  // The drawn result, cell by cell, as the reader finds it under each cell.
  const ScreenReader result(Window("StringGrid2"));
  EXPECT_EQ(result.Name(), L"Gruppeneinteilung");
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) {
      POINT at = CellMiddle("StringGrid2", col, row);
      ClientToScreen(Window("StringGrid2"), &at);
      const long child = result.ChildAt(at);
      EXPECT_EQ(result.Name(child), Wide(form.StringGrid2.Cell(col, row))) << col << "," << row;
    }

  // It follows the cell cursor.
  const ListeningForFocus reader;
  user.Click(Window("StringGrid2"), CellMiddle("StringGrid2", 1, 1));
  user.Key(VK_RIGHT);
  POINT at = CellMiddle("StringGrid2", 2, 1);
  ClientToScreen(Window("StringGrid2"), &at);
  const long current = result.ChildAt(at);
  EXPECT_EQ(result.Focus(), current);
  EXPECT_TRUE(result.State(current) & STATE_SYSTEM_FOCUSED);
  ASSERT_FALSE(focusEvents.empty());
  EXPECT_EQ(focusEvents.back(),
            std::make_tuple(Window("StringGrid2"), static_cast<long>(OBJID_CLIENT), current));
}

// The result table covers the picture but for a sliver at its right: while it shows, a screen
// reader finds only the table, and the picture is back when the class list is again.
TEST_F(Win32WindowTest, APictureUnderTheResultTableIsNotInAScreenReadersTree) {
  const auto pictureFound = [&] {
    return !(ScreenReader(Window("Image2")).State(CHILDID_SELF) & STATE_SYSTEM_INVISIBLE);
  };
  ASSERT_TRUE(pictureFound());
  user.Click(Window("Button1"), input::Middle(Window("Button1")));
  ASSERT_TRUE(IsWindowVisible(Window("StringGrid2")));
  EXPECT_FALSE(pictureFound());
  EXPECT_TRUE(form.Image2.Visible()) << "the design's picture stays where it is";
  form.MenuItem2.UserClick();  // "anlegen"
  user.Pump();
  ASSERT_FALSE(IsWindowVisible(Window("StringGrid2")));
  EXPECT_TRUE(pictureFound());
}

// A draw leaves the focus on its button: the reader is told the first group by an alert.
std::vector<std::tuple<HWND, long, long>> alerts;
TEST_F(Win32WindowTest, ADrawHasAScreenReaderSayTheFirstGroup) {
  alerts.clear();
  const HWINEVENTHOOK hook = SetWinEventHook(
      EVENT_SYSTEM_ALERT, EVENT_SYSTEM_ALERT, nullptr,
      [](HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
        alerts.emplace_back(hwnd, object, child);
      },
      0, 0, WINEVENT_OUTOFCONTEXT);
  user.Click(Window("Button1"), input::Middle(Window("Button1")));
  UnhookWinEvent(hook);
  const HWND result = Window("StringGrid2");
  ASSERT_EQ(alerts, (std::vector{std::make_tuple(result, static_cast<long>(OBJID_ALERT),
                                                 static_cast<long>(CHILDID_SELF))}));
  IAccessible* alert = nullptr;
  VARIANT self;
  ASSERT_EQ(AccessibleObjectFromEvent(result, OBJID_ALERT, CHILDID_SELF, &alert, &self), S_OK);
  BSTR name = nullptr;
  VARIANT role;
  EXPECT_EQ(alert->get_accName(self, &name), S_OK);
  EXPECT_EQ(alert->get_accRole(self, &role), S_OK);
  EXPECT_EQ(std::wstring(name ? name : L""), L"Gruppe 1: Name1") << "the new list's one name";
  EXPECT_EQ(role.lVal, ROLE_SYSTEM_ALERT);
  SysFreeString(name);
  alert->Release();
}

// One arrow key, one focus change for a screen reader: the result table's new cell, or in the
// class list the cell editor on its new cell, which keeps the keyboard focus. The editor closed
// and opened again had sent four more (table, editor, table, editor).
TEST_F(Win32WindowTest, AnArrowKeyIsOneFocusChangeForAScreenReader) {
  user.Click(Window("StringGrid1"), CellMiddle("StringGrid1", 1, 0));
  const HWND editor = FindWindowExW(Window("StringGrid1"), nullptr, L"Edit", nullptr);
  ASSERT_EQ(GetFocus(), editor);
  {
    const ListeningForFocus reader;
    user.Key(VK_DOWN);
    EXPECT_EQ(focusEvents, (std::vector{std::make_tuple(editor, static_cast<long>(OBJID_CLIENT),
                                                        static_cast<long>(CHILDID_SELF))}));
    EXPECT_EQ(GetFocus(), editor);
    EXPECT_EQ(form.StringGrid1.Row(), 1);
  }

  user.Click(Window("Button1"), input::Middle(Window("Button1")));
  user.Click(Window("StringGrid2"), CellMiddle("StringGrid2", 1, 1));
  const ListeningForFocus reader;
  user.Key(VK_RIGHT);
  POINT at = CellMiddle("StringGrid2", 2, 1);
  ClientToScreen(Window("StringGrid2"), &at);
  EXPECT_EQ(focusEvents,
            (std::vector{std::make_tuple(Window("StringGrid2"), static_cast<long>(OBJID_CLIENT),
                                         ScreenReader(Window("StringGrid2")).ChildAt(at))}));
}

// A nested loop (a dialog's, a menu's) may take the quit message the window's end posts; the
// program still ends with its window and does not stay in its message loop without one.
TEST_F(Win32WindowTest, TheMessageLoopEndsWithTheWindowWhenItsQuitMessageWasTaken) {
  DestroyWindow(window.Hwnd());
  MSG quit;
  ASSERT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  // Should the loop wait on, a quit message of another code ends it five seconds later.
  const UINT_PTR timer =
      SetTimer(nullptr, 0, 5000, [](HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(7); });
  PostMessageW(nullptr, WM_NULL, 0, 0);
  EXPECT_EQ(RunMessageLoop(window), 0);
  KillTimer(nullptr, timer);
  MSG rest;
  while (PeekMessageW(&rest, nullptr, 0, 0, PM_REMOVE)) {
  }
}

// Only the left button, pressed and released on the picture: a double-click in the open dialog
// over it closes the dialog on the second press and hands the picture the release alone.
TEST_F(Win32WindowTest, OnlyTheLeftButtonClicksThePicture) {
  user.Click(Window("Image2"), {100, 100}, false);
  POINT at = {100, 100};
  ClientToScreen(Window("Image2"), &at);
  INPUT release = {};
  release.type = INPUT_MOUSE;
  release.mi.dx = MulDiv(at.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  release.mi.dy = MulDiv(at.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  release.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTUP;
  input::Send({release});
  user.Pump();
  EXPECT_FALSE(form.StringGrid2.Visible());
  user.Click(Window("Image2"), {100, 100});
  EXPECT_TRUE(form.StringGrid2.Visible());
  EXPECT_TRUE(IsWindowVisible(Window("StringGrid2")));
}

TEST_F(Win32WindowTest, AMillionRowsScrollAndStayEditable) {
  constexpr int kRows = 1'000'000;
  std::vector<std::string> cells(2 * kRows);
  for (int row = 0; row < kRows; ++row) cells[2 * row] = std::to_string(row + 1);
  cells[2 * (kRows - 1) + 1] =
      "Letzte Zeile mit einem sehr langen Namen, der nicht in die Zelle passt";
  form.StringGrid1.Assign(2, kRows, std::move(cells));
  user.Click(Window("StringGrid1"), CellMiddle("StringGrid1", 1, 2));
  user.Key(VK_END, false, true);
  EXPECT_EQ(form.StringGrid1.Row(), kRows - 1);
  EXPECT_GT(Grid("StringGrid1").TopRow(), kRows - 40);
  SCROLLINFO bar = {sizeof bar, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(Window("StringGrid1"), SB_VERT, &bar);
  EXPECT_EQ(bar.nMax, kRows - 1);
  EXPECT_EQ(bar.nPos, Grid("StringGrid1").TopRow());
  EXPECT_EQ(form.StringGrid1.Col(), 1);
  EXPECT_EQ(WindowText(Grid("StringGrid1").Editor()),
            L"Letzte Zeile mit einem sehr langen Namen, der nicht in die Zelle passt")
      << "a long name is whole in the editor";
  user.Type(L"ß");
  EXPECT_EQ(form.StringGrid1.Cell(1, kRows - 1), "ß") << "typing replaces the selected text";
}

TEST_F(Win32WindowTest, SaveAndOpenGoThroughTheSystemsFileDialogs) {
  TempDir dir;
  const std::wstring saved = Wide(dir / "7b Jörg");
  user.Click(Window("StringGrid1"), CellMiddle("StringGrid1", 1, 2));
  user.Type(L"Ümit");
  ChooseMenuItem(0, 1, {L"#32770", [&] { ConfirmFileDialog(saved); }});
  user.Pump();
  EXPECT_EQ(ReadFile(dir / "7b Jörg.liste").substr(0, 22), "1,Name1\r\n2,\r\n3,Ümit\r\n")
      << "the extension added";
  EXPECT_EQ(form.Panel1.Color(), kSavedColour);

  WriteFile(dir / "andere.liste", "9,Zoë\r\n8,Émile\r\n");
  ChooseMenuItem(0, 2, {L"#32770", [&] { ConfirmFileDialog(Wide(dir / "andere.liste")); }});
  user.Pump();
  EXPECT_EQ(form.StringGrid1.Cell(1, 0), "Zoë");
  EXPECT_EQ(form.StringGrid1.Cell(0, 1), "2") << "numbered anew";
  EXPECT_EQ(form.StringGrid1.Cell(1, 1), "Émile");
  EXPECT_EQ(Tooltip(Window("StringGrid1")), Wide(std::string(kAbsenceHint))) << "the new hint";
}

TEST(Win32Program, CancelInTheErrorReportEndsTheProgramWithExitCodeZero) {
  TempDir dir;
  // A folder named as the class list cannot be opened: the error report shows at start.
  StartedProgram program(L"\"" + Wide(ProgramFolder() + "Riegenlos64.exe") + L"\" \"" +
                         Wide(Utf8FromPath(dir.Path())) + L"\"");
  // The program waits for input first in the error report's own message loop.
  const HWND box = OpenWindowOfClass(L"#32770", program.MainThread());
  ASSERT_NE(box, nullptr) << "no error report";
  std::wstring text;
  EnumChildWindows(
      box,
      [](HWND child, LPARAM data) {
        *reinterpret_cast<std::wstring*>(data) += WindowText(child) + L"\n";
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&text));
  EXPECT_NE(text.find(L"Unable to open file"), std::wstring::npos) << Utf8(text);
  EXPECT_NE(text.find(L"Press Cancel to kill the program."), std::wstring::npos);
  SetForegroundWindow(box);
  input::SendKeys({VK_ESCAPE});
  EXPECT_EQ(program.ExitCode(), 0u);
}

}  // namespace
