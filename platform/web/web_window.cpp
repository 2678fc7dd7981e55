/*
 * Shows a form in the browser page: each control, timer and board gets a peer with a number, under
 * which the page knows its element. Changes go from the control through its peer to the Rl
 * functions; input comes back as lines of tab-separated fields, which RunWebEvents takes one at a
 * time and WebWindow::Handle passes to the peer with that number. The peers keep no copy of the
 * content and read it from the control whenever they send it. A modal dialog runs the same loop
 * again inside a handler, with its own WebWindow.
 */
#include "platform/web/web_window.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "platform/application.h"
#include "platform/board.h"
#include "platform/components.h"
#include "platform/string_grid.h"
#include "platform/web/web_application.h"

extern "C" {
// web_page.js
void RlCreate(int id, const char* kind, int parent, int left, int top, int width, int height,
              const char* family, int fontPx, int colour, int tabOrder);
void RlRemove(int id);
void RlUpdate(int id, const char* caption, int visible, int enabled, int checked, int colour,
              const char* hint);
void RlSetText(int id, const char* text);
char* RlTypeInto(int id, int code);
void RlPicture(int id, const char* name);
void RlGridShape(int id, int cols, int rows, const int* widths, int editable, const char* cells);
void RlGridCell(int id, int col, int row, const char* text);
void RlGridCursor(int id, int col, int row, int editing);
void RlEditorCaret(int id, int step);
void RlEditorInsert(int id, const char* text);
void RlFocus(int id);
void RlAnnounce(const char* text);
void RlStartTimer(int id, int interval);
void RlStopTimer(int id);
void RlMenuBar(const char* entries);
void RlChords(const char* list);
void RlWindow(int width, int height, int colour, const char* caption);
void RlList(int id, const char* items, int index);
char* RlNextEvent();
void RlBoardShow(int id);
void RlBoardHide(int id);
int RlBoardWidth();
int RlBoardHeight();
int RlMeasure(const char* text, int pixelSize, int bold);
void RlBoardClear();
void RlBoardCard(int x, int y, int width, int height, int band, int bandHeight, const char* caption,
                 int captionX, int captionY, int captionSize, const char* reading);
void RlBoardText(const char* text, int x, int y, int size, int bold, int colour, int width);
void RlBoardButton(int index, const char* text, int x, int y, int width, int height, int size);
void RlPostBoardLayOut(int id);
int RlPopup(const char* entries, int x, int y);
}

namespace {

// Counts from 1 and never reuses a number within a run, so a late event for a removed element
// cannot reach a newer one. Windows, controls, timers and boards share the count; 0 stands for no
// parent.
int NextId() {
  static int last = 0;
  return ++last;
}

// A missing field reads as 0, and so does a text that is no number, so handlers may ask for fields
// that an event does not carry.
int Number(const std::vector<std::string>& event, size_t field) {
  return field < event.size() ? std::atoi(event[field].c_str()) : 0;
}

}  // namespace

// The base of the control peers: its element exists from construction to destruction. The
// constructor sends only place, font and tab order; the caller must call Update on the finished
// object for the rest, as a virtual call from this constructor would not reach the derived class.
class WebPeer : public ControlPeer {
 public:
  WebPeer(TControl& control, const char* kind, int parent, int tabOrder)
      : control_(control), id_(NextId()) {
    const TControlLayout& layout = control.layout;
    RlCreate(id_, kind, parent, layout.bounds.left, layout.bounds.top, layout.bounds.width,
             layout.bounds.height, layout.font.name.c_str(), layout.font.height, 0, tabOrder);
  }
  ~WebPeer() override { RlRemove(id_); }
  int Id() const { return id_; }
  TControl& Control() const { return control_; }
  void ControlChanged() override { Update(); }
  void TakeFocus() override { RlFocus(id_); }
  void Announce(const std::string& text) override { RlAnnounce(text.c_str()); }
  virtual void Update() { UpdateWith(0, 0); }
  // An event of the page for this control.
  virtual void Handle(const std::vector<std::string>& event) {
    if (event[0] == "click") Click();
  }

 protected:
  void UpdateWith(int checked, TColor colour) {
    // The hint is sent as an empty text while the control does not show hints.
    RlUpdate(id_, control_.Caption().c_str(), control_.Visible(), control_.Enabled(), checked,
             static_cast<int>(colour), control_.ShowHint() ? control_.Hint().c_str() : "");
  }
  virtual void Click() {}

 private:
  TControl& control_;
  int id_;
};

namespace {

// The peer of a control of one kind: it binds itself to the control for its life.
template <class Kind>
class KindPeer : public WebPeer {
 public:
  KindPeer(Kind& control, const char* kind, int parent, int tab)
      : WebPeer(control, kind, parent, tab), typed_(control) {
    control.SetPeer(this);
  }
  // Runs before WebPeer's destructor, so the control has let go of the peer by the time its
  // element is removed.
  ~KindPeer() override { typed_.SetPeer(nullptr); }

 protected:
  Kind& typed_;
};

// Buttons, radio buttons, check boxes, pictures and labels: a caption, a state, a click.
template <class Kind>
class ClickPeer : public KindPeer<Kind> {
 public:
  using KindPeer<Kind>::KindPeer;
  void Update() override {
    // The requires tests are decided for each Kind at compile time: a kind without Checked() sends
    // 0 as its state, one without Picture() sends no picture, and one without UserClick() ignores
    // clicks.
    if constexpr (requires { this->typed_.Checked(); })
      this->UpdateWith(this->typed_.Checked(), 0);
    else
      WebPeer::Update();
    if constexpr (requires { this->typed_.Picture(); })
      RlPicture(this->Id(), this->typed_.Picture().c_str());
  }

 private:
  void Click() override {
    if constexpr (requires { this->typed_.UserClick(); }) this->typed_.UserClick();
  }
};

class PanelPeer : public KindPeer<TPanel> {
 public:
  PanelPeer(TPanel& panel, int parent) : KindPeer(panel, "panel", parent, -1) {}
  void Update() override { UpdateWith(0, typed_.Color()); }
};

class EditPeer : public KindPeer<TEdit> {
 public:
  EditPeer(TEdit& edit, int parent, int tab) : KindPeer(edit, "edit", parent, tab) {}
  void Update() override {
    WebPeer::Update();
    RlSetText(Id(), typed_.Text().c_str());
  }
  void Handle(const std::vector<std::string>& event) override {
    if (event[0] == "keypress") {
      // The control sees the character first and may replace it, or drop it by returning 0. What
      // remains is typed into the page's field, whose whole text then goes back to the control.
      const char32_t typed = typed_.UserKeyPress(static_cast<char32_t>(Number(event, 2)));
      if (typed == 0) return;
      char* text = RlTypeInto(Id(), static_cast<int>(typed));
      typed_.UserTextChanged(text);
      std::free(text);
    } else if (event[0] == "text" && event.size() > 2) {
      typed_.UserTextChanged(event[2]);
    }
  }
};

class ListPeer : public KindPeer<TListBox> {
 public:
  ListPeer(TListBox& list, int parent, int tab) : KindPeer(list, "listbox", parent, tab) {}
  void Update() override {
    WebPeer::Update();
    std::string items;
    // Each item is a line with two marks before its text: a checked, enabled "Ada" is "11Ada", and
    // in a list without check boxes "-1Ada".
    for (const TListItem& item : typed_.Items())
      items += std::string(typed_.checkBoxes ? (item.checked ? "1" : "0") : "-") +
               (item.enabled ? "1" : "0") + item.text + "\n";
    RlList(Id(), items.c_str(), typed_.ItemIndex());
  }
  void Handle(const std::vector<std::string>& event) override {
    if (event[0] == "listselect") typed_.UserSelect(Number(event, 2));
    if (event[0] == "listcheck") typed_.UserCheck(Number(event, 2), Number(event, 3) != 0);
  }
};

class WebGrid : public WebPeer, public GridPeer {
 public:
  WebGrid(TStringGrid& grid, int parent, int tab)
      : WebPeer(grid, "grid", parent, tab), grid_(grid) {
    grid.SetPeer(this);
  }
  ~WebGrid() override { grid_.SetPeer(nullptr); }
  // WebPeer and GridPeer each bring a ControlPeer base of their own. These overrides serve both,
  // so a call through the GridPeer pointer that the table holds arrives at the same code.
  void ControlChanged() override { Update(); }
  void TakeFocus() override { WebPeer::TakeFocus(); }
  void Announce(const std::string& text) override { WebPeer::Announce(text); }
  void Update() override {
    WebPeer::Update();
    ShapeChanged();
  }
  void CellChanged(int col, int row) override {
    // The view from DisplayText may end in the middle of the cell's text, without a terminating
    // zero, so it is copied before it goes out as a C string.
    RlGridCell(Id(), col, row, std::string(grid_.DisplayText(col, row)).c_str());
  }
  void ShapeChanged() override {
    std::vector<int> widths;
    std::string cells;
    for (int col = 0; col < grid_.ColCount(); ++col) widths.push_back(grid_.ColWidth(col));
    for (int row = 0; row < grid_.RowCount(); ++row)
      for (int col = 0; col < grid_.ColCount(); ++col) {
        // The separator stands before every cell but the first: a table of two rows and two
        // columns is sent as a, b, c, d with three separators between them.
        if (row || col) cells += '\x01';
        cells += grid_.DisplayText(col, row);
      }
    RlGridShape(Id(), grid_.ColCount(), grid_.RowCount(), widths.data(), grid_.HasOption(goEditing),
                cells.c_str());
    // The table corrects its cursor silently when it shrinks, so the cursor is sent after every
    // new shape.
    CursorChanged();
  }
  void ColWidthChanged(int) override { ShapeChanged(); }
  void CursorChanged() override {
    // The editor stays open on the cursor's cell only when the table has both options.
    RlGridCursor(Id(), grid_.Col(), grid_.Row(),
                 grid_.HasOption(goEditing) && grid_.HasOption(goAlwaysShowEditor));
  }
  void Handle(const std::vector<std::string>& event) override;

 private:
  // Checks column and row together, because the table ignores each bad half on its own. Shift+Tab
  // in the first cell of three columns asks for (2, -1); without this check the cursor would jump
  // to column 2 of the same row.
  void Move(int col, int row) {
    if (col >= 0 && row >= 0 && col < grid_.ColCount() && row < grid_.RowCount())
      grid_.UserMoveCursor(col, row);
  }
  void Key(uint16_t key, bool shift);
  TStringGrid& grid_;
};

constexpr uint16_t kKeyTab = 0x09, kKeyEnter = 0x0D, kKeyUp = 0x26, kKeyDown = 0x28;

void WebGrid::Key(uint16_t key, bool shift) {
  // The program's handler comes first. If it has placed the cursor, the key is used up; otherwise
  // the position is read only now, since the handler may have changed the table.
  if (grid_.UserKeyDown(key)) return;
  const int col = grid_.Col(), row = grid_.Row();
  if (key == kKeyUp) Move(col, row - 1);
  if (key == kKeyDown) Move(col, row + 1);
  if (key == kKeyLeft) Move(col - 1, row);
  if (key == kKeyRight) Move(col + 1, row);
  if (key == kKeyEnter) grid_.UserEditorEnter(shift);
  // Tab goes through the cells in reading order: from the last column to the first of the next
  // row, with Shift from the first column to the last of the previous row. At both ends of the
  // table Move refuses and the cursor stays.
  if (key == kKeyTab && grid_.HasOption(goTabs)) {
    if (!shift && col + 1 < grid_.ColCount())
      Move(col + 1, row);
    else if (!shift)
      Move(0, row + 1);
    else if (col > 0)
      Move(col - 1, row);
    else
      Move(grid_.ColCount() - 1, row - 1);
  }
}

void WebGrid::Handle(const std::vector<std::string>& event) {
  const std::string& kind = event[0];
  if (kind == "gridmousedown") grid_.UserMouseDown();
  if (kind == "gridmove") Move(Number(event, 2), Number(event, 3));
  if (kind == "gridmouseup") grid_.UserMouseUp();
  if (kind == "griddblclick") grid_.UserDblClick();
  if (kind == "gridkey") Key(static_cast<uint16_t>(Number(event, 2)), Number(event, 3) != 0);
  // Only tells the program's handler of the key; unlike "gridkey", it moves no cursor here.
  if (kind == "gridkeyheard") grid_.UserKeyDown(static_cast<uint16_t>(Number(event, 2)));
  if (kind == "gridkeyup") grid_.UserKeyUp(static_cast<uint16_t>(Number(event, 2)));
  if (kind == "celledit" && event.size() > 4)
    grid_.UserEditCell(Number(event, 2), Number(event, 3), event[4]);
  if (kind == "endedit") grid_.UserEndEdit();
  if (kind == "paste" || kind == "copy") {
    // Strg+V and Strg+C as the window takes them: the table's, unless they are its editor's.
    TForm* form = dynamic_cast<TForm*>(grid_.Owner());
    if (!form) return;
    const FocusedTable focused{&grid_, Number(event, 3) != 0, Number(event, 4) != 0};
    if (kind == "copy") {
      form->UserShortCut('C', ssCtrl, focused);
      return;
    }
    const std::string text = event.size() > 2 ? event[2] : "";
    // Must live until UserShortCut has returned, as the clipboard answers with this text only
    // during that time. If the form does not take the paste, the text goes into the cell's editor
    // instead.
    const PastedText paste(text);
    if (!form->UserShortCut('V', ssCtrl, focused)) RlEditorInsert(Id(), text.c_str());
  }
  if (kind == "editorkey") {
    const auto key = static_cast<uint16_t>(Number(event, 2));
    // As in Key, a handler that has placed the cursor ends the matter here, so the cursor does not
    // move twice.
    if (grid_.UserKeyDown(key)) return;
    if (key == kKeyEnter) {
      grid_.UserEditorEnter(Number(event, 3) != 0);
    } else {
      const auto arrow = key == kKeyLeft ? TStringGrid::Arrow::Left : TStringGrid::Arrow::Right;
      // Fields 4 to 6 are the start and end of the selection and the length of the text. With the
      // caret at 2 of 4 the table declines the arrow, and the editor's caret is moved one step
      // instead.
      if (!grid_.UserEditorArrow(arrow, Number(event, 4), Number(event, 5), Number(event, 6)))
        RlEditorCaret(Id(), arrow == TStringGrid::Arrow::Left ? -1 : 1);
    }
  }
  if (kind == "tablemenu") {
    TForm* form = dynamic_cast<TForm*>(grid_.Owner());
    if (!form) return;
    const std::vector<MenuCommand> commands = form->TableMenu(grid_);
    std::string entries;
    for (const MenuCommand& command : commands) entries += command.caption + "\n";
    const int chosen =
        commands.empty() ? -1 : RlPopup(entries.c_str(), Number(event, 2), Number(event, 3));
    // The popup returns the index of the chosen line, and the commands stand in the same order. A
    // result outside the list, such as -1 for an empty menu, runs nothing.
    if (chosen >= 0 && chosen < static_cast<int>(commands.size())) commands[chosen].run();
  }
}

class WebTimer : public TimerPeer {
 public:
  explicit WebTimer(TTimer& timer) : timer_(timer), id_(NextId()) {
    timer.SetPeer(this);
    // A timer that is already enabled when the window opens starts here, without waiting for a
    // change.
    TimerChanged();
  }
  ~WebTimer() override {
    RlStopTimer(id_);
    timer_.SetPeer(nullptr);
  }
  void TimerChanged() override {
    if (timer_.Enabled())
      RlStartTimer(id_, timer_.Interval());
    else
      RlStopTimer(id_);
  }
  int Id() const { return id_; }
  TTimer& Timer() { return timer_; }

 private:
  TTimer& timer_;
  int id_;
};

// The timers of all open windows by number, and the owner of their peers. It is not part of a
// window because the loop of a modal dialog must also serve the timers of the form behind it.
std::map<int, WebTimer*>& Timers() {
  static std::map<int, WebTimer*> timers;
  return timers;
}

}  // namespace

// The Tafelansicht as a layer over the whole page, in the browser's full screen where it lets
// the page have it: the browser's window is the one screen a page can count on.
class WebBoard : public BoardPeer {
 public:
  explicit WebBoard(TBoard& board) : board_(board), id_(NextId()) { board.SetPeer(this); }
  ~WebBoard() override {
    board_.SetPeer(nullptr);
    RlBoardHide(id_);
  }
  BoardScreens Screens() override {
    // The page has one screen to offer, at the origin and as large as the board's area, so ShowOn
    // can ignore the index it is given.
    return {{{"Browser", 0, 0, RlBoardWidth(), RlBoardHeight()}}, 0, 0};
  }
  void ShowOn(size_t) override {
    RlBoardShow(id_);
    LayOut();
  }
  void Hide() override { RlBoardHide(id_); }
  void LayOut() override {
    const auto measure = [](const std::string& text, int size, bool caption) {
      return RlMeasure(text.c_str(), size, caption);
    };
    // The board computes all positions from the page's size and measures its texts through the
    // page; this method only draws the result. It clears the old drawing first, so it can be
    // called again at any time.
    const BoardLayout& layout = board_.LayOut(RlBoardWidth(), RlBoardHeight(), kDesignDpi, measure);
    RlBoardClear();
    for (const BoardCard& card : layout.cards) {
      RlBoardCard(card.x, card.y, card.width, card.height, static_cast<int>(card.band),
                  layout.bandHeight, card.caption.text.c_str(), card.caption.x, card.caption.y,
                  layout.captionSize, BoardCardText(card).c_str());
      for (const BoardText& name : card.names)
        RlBoardText(name.text.c_str(), name.x, name.y, layout.nameSize, 0,
                    static_cast<int>(kBoardText), card.x + card.width - name.x);
    }
    for (const BoardNote& note : layout.notes)
      RlBoardText(note.text.c_str(), note.x, note.y, note.size, 0, static_cast<int>(kBoardCard),
                  note.width);
    for (size_t i = 0; i < layout.buttons.size(); ++i) {
      const BoardButton& button = layout.buttons[i];
      // The button's index in the layout is its name on the page. Handle looks it up in the
      // board's current layout, so the order must be the same in both.
      RlBoardButton(static_cast<int>(i), button.text.c_str(), button.x, button.y, button.width,
                    button.height, layout.buttonSize);
    }
  }
  void PostLayOut() override { RlPostBoardLayOut(id_); }
  int Id() const { return id_; }
  void Handle(const std::vector<std::string>& event) {
    if (event[0] == "boardkey")
      board_.UserKey(static_cast<uint16_t>(Number(event, 2)),
                     static_cast<unsigned>(Number(event, 3)));
    if (event[0] == "boardbutton") {
      const auto index = static_cast<size_t>(Number(event, 2));
      // Also stops a negative number, which has become a very large index in the conversion.
      if (index < board_.Layout().buttons.size())
        board_.UserCommand(board_.Layout().buttons[index].command);
    }
    if (event[0] == "boardlayout") board_.PostedLayOut();
    if (event[0] == "boardresize" && board_.Showing()) LayOut();
    if (event[0] == "boardclose") board_.UserCommand(BoardCommand::Close);
  }

 private:
  TBoard& board_;
  int id_;
};

namespace {

std::vector<std::string> Fields(const char* text) {
  // Starts with one empty field, so event[0] exists even for an empty line. Empty fields are kept:
  // "gridmove", 7, 2 and 3 parted by tabs give four fields, with the element's number in field 1.
  std::vector<std::string> fields(1);
  for (const char* c = text; *c; ++c)
    if (*c == '\t')
      fields.emplace_back();
    else
      fields.back() += *c;
  return fields;
}

}  // namespace

WebWindow::WebWindow(TForm& form, bool dialog) : form_(form), id_(NextId()) {
  if (!dialog) {
    RlWindow(form.clientWidth, form.clientHeight, static_cast<int>(form.color),
             form.caption.c_str());
    std::string entries;
    const std::vector<TMenuItem*>& items = form.MenuItems();
    for (size_t i = 0; i < items.size(); ++i) {
      int parent = -1;
      // The page knows menu items by their index in the list, so the parent pointer is translated
      // into an index; -1 marks an item of the top level.
      for (size_t p = 0; p < items.size(); ++p)
        if (items[p] == items[i]->parent) parent = static_cast<int>(p);
      entries +=
          std::to_string(i) + "\t" + std::to_string(parent) + "\t" + items[i]->caption + "\n";
    }
    RlMenuBar(entries.c_str());
    std::string chords;
    for (const TCommand& command : form.commands)
      if (command.key)
        chords += std::to_string(command.key) + ":" + std::to_string(command.shift) + " ";
    // Copy and paste are added to the form's own commands: WebGrid::Handle offers both to the
    // form, which decides whether the table takes them.
    for (const uint16_t key : {'C', 'V'})
      chords += std::to_string(key) + ":" + std::to_string(ssCtrl) + " ";
    RlChords(chords.c_str());
  }
  RlCreate(id_, dialog ? "dialog" : "window", 0, 0, 0, form.clientWidth, form.clientHeight, "", 0,
           static_cast<int>(form.color), -1);
  RlUpdate(id_, form.caption.c_str(), 1, 1, 0, static_cast<int>(form.color), "");
  std::map<const TControl*, int> elements;
  const std::vector<TControl*> tabOrder = form.TabOrder();
  for (TControl* control : form.Controls()) {
    // A parent must stand before its children in Controls(), and must be of a kind that gets a
    // peer; otherwise at() throws.
    const int parent = control->Parent() ? elements.at(control->Parent()) : id_;
    const auto tab = std::find(tabOrder.begin(), tabOrder.end(), control);
    const int order = tab == tabOrder.end() ? -1 : static_cast<int>(tab - tabOrder.begin());
    std::unique_ptr<WebPeer> peer;
    if (auto* button = dynamic_cast<TButton*>(control))
      peer = std::make_unique<ClickPeer<TButton>>(*button, "button", parent, order);
    else if (auto* radio = dynamic_cast<TRadioButton*>(control))
      peer = std::make_unique<ClickPeer<TRadioButton>>(*radio, "radio", parent, order);
    else if (auto* box = dynamic_cast<TCheckBox*>(control))
      peer = std::make_unique<ClickPeer<TCheckBox>>(*box, "checkbox", parent, order);
    else if (auto* image = dynamic_cast<TImage*>(control))
      peer = std::make_unique<ClickPeer<TImage>>(*image, "image", parent, order);
    else if (auto* label = dynamic_cast<TLabel*>(control))
      peer = std::make_unique<ClickPeer<TLabel>>(*label, "label", parent, order);
    else if (auto* panel = dynamic_cast<TPanel*>(control))
      peer = std::make_unique<PanelPeer>(*panel, parent);
    else if (auto* edit = dynamic_cast<TEdit*>(control))
      peer = std::make_unique<EditPeer>(*edit, parent, order);
    else if (auto* list = dynamic_cast<TListBox*>(control))
      peer = std::make_unique<ListPeer>(*list, parent, order);
    else if (auto* grid = dynamic_cast<TStringGrid*>(control))
      peer = std::make_unique<WebGrid>(*grid, parent, order);
    else
      continue;
    peer->Update();
    elements[control] = peer->Id();
    byId_[peer->Id()] = peer.get();
    peers_.push_back(std::move(peer));
  }
  for (TBoard* board : form.ComponentsOf<TBoard>())
    boards_.push_back(std::make_unique<WebBoard>(*board));
  for (TTimer* timer : form.ComponentsOf<TTimer>()) {
    // Owned by the Timers map from here on; the destructor of this window deletes it.
    auto* binding = new WebTimer(*timer);
    Timers()[binding->Id()] = binding;
  }
  form.SetPeer(this);
  // Last, because the focus can only go to an element that already exists on the page.
  form.FocusHome();
}

WebWindow::~WebWindow() {
  form_.SetPeer(nullptr);
  boards_.clear();
  for (auto it = Timers().begin(); it != Timers().end();) {
    // The map also holds the timers of other open windows. Comparing the address, not only the
    // name, leaves alone a timer of the same name in another form.
    if (form_.FindComponent(it->second->Timer().Name()) == &it->second->Timer()) {
      delete it->second;
      it = Timers().erase(it);
    } else {
      ++it;
    }
  }
  while (!peers_.empty()) peers_.pop_back();  // children before their parents
  RlRemove(id_);
}

void WebWindow::CloseWindow() {
  // Only sets a mark: the request may come from a handler of one of this window's controls, whose
  // peer must outlive the call. The loop's condition sees the mark afterwards.
  closed_ = true;
}

void WebWindow::Handle(const std::vector<std::string>& event) {
  const std::string& kind = event[0];
  if (kind == "chord") {
    FocusedTable focused;
    // Field 3 is the number of the element with the focus. If it is not one of this window's
    // tables, the form gets the chord without a table.
    if (auto peer = byId_.find(Number(event, 3)); peer != byId_.end())
      if (auto* grid = dynamic_cast<TStringGrid*>(&peer->second->Control())) focused.grid = grid;
    form_.UserShortCut(static_cast<uint16_t>(Number(event, 1)),
                       static_cast<unsigned>(Number(event, 2)), focused);
  } else if (kind == "menu") {
    const auto index = static_cast<size_t>(Number(event, 1));
    if (index < form_.MenuItems().size()) form_.MenuItems()[index]->UserClick();
  } else if (kind == "drop" && event.size() > 1) {
    form_.UserDropFile(event[1]);
  } else if (kind == "close") {
    form_.UserCloseRequest();
  } else if (kind.starts_with("board")) {
    // Boards are not in byId_, so their events are sorted out by their prefix before the general
    // lookup.
    for (const auto& board : boards_)
      if (board->Id() == Number(event, 1)) board->Handle(event);
  } else if (auto peer = byId_.find(Number(event, 1)); peer != byId_.end()) {
    peer->second->Handle(event);
  }
}

void RunWebEvents(WebWindow& window, const std::function<bool()>& done) {
  while (!done()) {
    // Posted tasks run before the next event is taken, and done() is asked again after them, since
    // a task may have closed the window and the loop must not wait for another event then.
    if (RunPostedTasks()) {
      HandOverFiles();
      continue;
    }
    char* text = RlNextEvent();
    const std::vector<std::string> event = Fields(text);
    // The fields are copies, so the page's text can be released before the handler runs, which may
    // itself start another loop.
    std::free(text);
    if (event[0] == "tick") {
      // A tick goes to its timer, whichever window this loop serves. One that arrives after its
      // timer is gone finds no entry and is ignored.
      if (auto timer = Timers().find(Number(event, 1)); timer != Timers().end())
        timer->second->Timer().UserTick();
      continue;
    }
    window.Handle(event);
    HandOverFiles();
  }
}
