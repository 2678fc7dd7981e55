#pragma once
// The window, its timer and its menu.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/components.h"
#include "platform/keys.h"

class TStringGrid;
struct FormDesign;
struct ControlDesign;
struct MenuItemDesign;

class TimerPeer {
 public:
  virtual ~TimerPeer() = default;
  // Enabled or interval changed: start a full interval, or stop.
  virtual void TimerChanged() = 0;
};

class TTimer : public TComponent {
 public:
  using TComponent::TComponent;
  TNotifyEvent OnTimer;

  int Interval() const { return interval_; }
  void SetInterval(int ms);
  bool Enabled() const { return enabled_; }
  // Enabling a running timer changes nothing; enabling a stopped one starts a full interval.
  void SetEnabled(bool enabled);
  void SetPeer(TimerPeer* peer) { peer_ = peer; }
  // The interval has passed (delivered by the event loop).
  void UserTick();

 private:
  int interval_ = 1000;
  bool enabled_ = true;
  TimerPeer* peer_ = nullptr;
};

class TMenuItem : public TComponent {
 public:
  using TComponent::TComponent;
  TNotifyEvent OnClick;
  std::string caption;
  TMenuItem* parent = nullptr;  // nullptr: a menu of the menu bar
  void Click();
  void UserClick();
};

class FormPeer {
 public:
  virtual ~FormPeer() = default;
  virtual void CloseWindow() = 0;
};

// The table that has the focus when a key comes, and its cell editor: Strg+V and Strg+C there are
// the table's, unless they are the editor's own (a text for one cell, a selection in it).
struct FocusedTable {
  TStringGrid* grid = nullptr;
  bool editorOpen = false, editorHasSelection = false;
};

// A command of a table's context menu: its caption, which names its key, and what it does.
struct MenuCommand {
  std::string caption;
  std::function<void()> run;
};
// A command of the window: the chord that runs it anywhere in the window (key 0: none), the entry
// that offers it in the context menu of a table (empty: none), and what it runs.
struct TCommand {
  uint16_t key = 0;
  unsigned shift = ssNone;
  std::string menuEntry{};
  TStringGrid* table = nullptr;
  std::function<void()> run{};
};
constexpr char kCopyMenuEntry[] = "Kopieren (Strg+C)";
constexpr char kPasteMenuEntry[] = "Einfügen (Strg+V)";

class TForm : public TComponent {
 public:
  using TComponent::TComponent;
  ~TForm() override;
  std::function<void(TObject* sender, bool& canClose)> OnCloseQuery;
  // The window's commands, by chord and by context menu: one row each.
  std::vector<TCommand> commands;

  std::string caption;
  int clientWidth = 0, clientHeight = 0;
  TColor color = 0;
  // The controls, parents before their children and each parent's children bottom to top, and
  // the menu items in menu order: the orders the window's design gives them.
  const std::vector<TControl*>& Controls() const { return controls_; }
  const std::vector<TMenuItem*>& MenuItems() const { return menuItems_; }
  // The controls Tab visits, in order: each parent's by their tab order, panels entered in place.
  std::vector<TControl*> TabOrder() const;
  // An owned component by its name; nullptr when there is none.
  TComponent* FindComponent(std::string_view name) const;

  // Asks the close-query handler, then closes the window if it allows; a modal window ends with
  // mrCancel.
  void Close();
  bool Closed() const { return closed_; }
  // The window's close button; returns whether the window closed.
  bool UserCloseRequest();
  // Shows the window modally until a button with a modal result is clicked or it is closed;
  // returns that result, mrCancel when closed. Without a toolkit it shows nothing: mrCancel.
  TModalResult ShowModal();
  TModalResult ModalResult() const { return modalResult_; }
  // Ends the modal window with this result (mrNone: it stays).
  void SetModalResult(TModalResult result);
  // A key pressed anywhere in the window, a cell's editor included, with the modifiers held
  // (ssShift, ssCtrl, ssAlt): in the focused table Ctrl+V pastes and Ctrl+C copies, else the
  // command of that chord runs. Returns whether it was a chord, which then reaches no control.
  bool UserShortCut(uint16_t key, unsigned shift, const FocusedTable& focused = {});
  // The context menu of a table: "Kopieren" and "Einfügen" where it has them, then the commands
  // the table offers. Empty: the table has none.
  std::vector<MenuCommand> TableMenu(TStringGrid& grid);
  // A file dropped on the window.
  std::function<void(const std::string& path)> OnDropFile;
  void UserDropFile(const std::string& path);
  void SetPeer(FormPeer* peer) { peer_ = peer; }

  // Where the focus goes after a modal box, a wait for another program and the Tafelansicht: a
  // control that neither Space nor Enter presses. Back on the button that had it, the keys typed
  // on would press it ("Ende" ends the program, "Export Notepad" starts the editor again).
  TControl* homeControl = nullptr;
  void FocusHome() {
    if (homeControl) homeControl->SetFocus();
  }

 protected:
  // Builds the window from its design table; raises std::logic_error when the table and the
  // window's fields disagree (a fault of the program).
  void LoadDesign(const FormDesign& form, const std::vector<ControlDesign>& controls,
                  const std::vector<MenuItemDesign>& menus);
  // Each component's Loading state (TComponent::Loading), set while the design is loaded.
  void SetComponentsLoading(bool loading);
  std::vector<TControl*> controls_;
  std::vector<TMenuItem*> menuItems_;

 private:
  bool closed_ = false, showingModal_ = false;
  TModalResult modalResult_ = mrNone;
  FormPeer* peer_ = nullptr;
};

// A width and a height in pixels.
struct TSize {
  int width = 0, height = 0;
};
// The largest DPI, at most dpi, at which a window fits into the work area of its screen: its
// client area, designed at 96 DPI and scaled as every place of the design is (rounded down), and
// its frame around it (title bar, menu bar, borders). A window too large for its screen is laid
// out smaller, never cut or pushed off it; at least kSmallestDpi.
constexpr int kSmallestDpi = 48;
int FittingDpi(int dpi, TSize designedClient, TSize frame, TSize work);
