/*
 * Shows a TBoard as a borderless popup that covers one monitor. ShowOn picks the monitor and
 * creates or moves the window; LayOut then has the board compute its layout with real font
 * measurements and turns the result into child windows: owner-drawn cards, static notes and push
 * buttons. Input flows the other way: Handle passes keys, button clicks and closing to the board,
 * which decides what happens. The window handle is the shared state: null means not showing, and
 * WM_NCDESTROY resets it, so the same object can be shown again.
 */
#include "platform/win32/win32_board.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/win32/win32_support.h"
#include "platform/windows/wide.h"

namespace {
constexpr wchar_t kBoardClass[] = L"RiegenlosBoard";

// The negative height asks for the character height without internal leading; at least 1, because
// 0 would select a default size. The caller owns the font and must delete it.
HFONT BoardFont(int pixelSize, bool caption) {
  return CreateFontW(-std::max(pixelSize, 1), 0, 0, 0, caption ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                     FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                     CLEARTYPE_QUALITY, VARIABLE_PITCH | FF_SWISS, L"Arial");
}

// The monitors in the system's order, each with its device name and area.
struct Monitor {
  HMONITOR handle;
  BoardScreen screen;
};

// The vector travels to the callback through the LPARAM. A monitor whose data can't be read is
// skipped, so an index counts places in this list. Coordinates are those of the virtual screen:
// edges 1920 and 3840 give x 1920 and width 1920, and x is negative left of the primary monitor.
std::vector<Monitor> Monitors() {
  std::vector<Monitor> monitors;
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR handle, HDC, RECT*, LPARAM list) -> BOOL {
        MONITORINFOEXW info = {};
        info.cbSize = sizeof info;
        if (!GetMonitorInfoW(handle, &info)) return TRUE;
        const RECT& area = info.rcMonitor;
        reinterpret_cast<std::vector<Monitor>*>(list)->push_back(
            {handle,
             {Utf8(info.szDevice), area.left, area.top, area.right - area.left,
              area.bottom - area.top}});
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

// Returns the list's size when the handle isn't in it, an index callers must check before use.
size_t IndexOf(const std::vector<Monitor>& monitors, HMONITOR handle) {
  for (size_t i = 0; i < monitors.size(); ++i)
    if (monitors[i].handle == handle) return i;
  return monitors.size();
}

// Posted when the table changed: many cells change in one draw, the board is laid out once.
constexpr UINT kFollowTable = WM_APP + 2;
}  // namespace

// The static registers the window class once, at the first construction. No window exists yet;
// ShowOn creates it.
BoardWindow::BoardWindow(TBoard& board, HWND owner) : board_(board), owner_(owner) {
  static const bool registered = (RegisterWindowClass(kBoardClass, BoundProc<BoardWindow>), true);
  (void)registered;
  board_.SetPeer(this);
}

// The fonts go last, after the window whose children were given them.
BoardWindow::~BoardWindow() {
  board_.SetPeer(nullptr);
  if (hwnd_) DestroyWindow(hwnd_);
  DeleteFonts();
}

// The handles are reset to null, so a second call, or one before the first layout, does no harm.
void BoardWindow::DeleteFonts() {
  for (HFONT font : noteFonts_) DeleteObject(font);
  noteFonts_.clear();
  for (HFONT* font : {&nameFont_, &captionFont_, &buttonFont_}) {
    DeleteObject(*font);
    *font = nullptr;
  }
}

// With no window up, the board's index is the number of monitors, one past the last.
BoardScreens BoardWindow::Screens() {
  const std::vector<Monitor> monitors = Monitors();
  BoardScreens screens;
  for (const Monitor& monitor : monitors) screens.screens.push_back(monitor.screen);
  screens.window = IndexOf(monitors, MonitorFromWindow(owner_, MONITOR_DEFAULTTONEAREST));
  screens.board = hwnd_ ? IndexOf(monitors, MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST))
                        : monitors.size();
  return screens;
}

// An index out of range falls back to the owner's monitor: with two monitors, 5 becomes the
// owner's 0 or 1. If no monitor could be listed, that index is out of range too and the primary
// screen's size is used.
void BoardWindow::ShowOn(size_t screen) {
  const BoardScreens screens = Screens();
  if (screen >= screens.screens.size()) screen = screens.window;
  RECT area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (screen < screens.screens.size()) {
    const BoardScreen& chosen = screens.screens[screen];
    area = {chosen.x, chosen.y, chosen.x + chosen.width, chosen.y + chosen.height};
  }
  if (!hwnd_) return Create(area);
  SetWindowPos(hwnd_, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  LayOut();
}

// Laid out before it is shown, so it appears with its children in place. It takes the focus
// because its keys arrive as WM_KEYDOWN.
void BoardWindow::Create(const RECT& area) {
  Attach(CreateWindowExW(0, kBoardClass, L"Tafelansicht", WS_POPUP | WS_CLIPCHILDREN, area.left,
                         area.top, area.right - area.left, area.bottom - area.top, owner_, nullptr,
                         GetModuleHandleW(nullptr), nullptr));
  LayOut();
  ShowWindow(hwnd_, SW_SHOW);
  SetForegroundWindow(hwnd_);
  SetFocus(hwnd_);
}

// DestroyWindow sends WM_NCDESTROY before it returns, and Handle clears the handle and the child
// lists there. The fonts stay until the next LayOut or the destructor.
void BoardWindow::Hide() {
  if (hwnd_) DestroyWindow(hwnd_);
}

void BoardWindow::PostLayOut() {
  if (hwnd_) PostMessageW(hwnd_, kFollowTable, 0, 0);
}

// The layout measured with the fonts it will be drawn in; the cards as children for the screen
// reader.
void BoardWindow::LayOut() {
  if (!hwnd_) return;
  RECT area;
  GetClientRect(hwnd_, &area);
  HDC dc = GetDC(hwnd_);
  std::map<std::pair<int, bool>, HFONT> fonts;
  const BoardLayout& layout = board_.LayOut(
      area.right, area.bottom, static_cast<int>(GetDpiForWindow(hwnd_)),
      [&](const std::string& text, int size, bool caption) {
        // A new key starts as a null handle, so each pair of size and weight is created once per
        // layout, however many texts are measured with it.
        HFONT& font = fonts[{size, caption}];
        if (!font) font = BoardFont(size, caption);
        return WithFont(dc, font, [&text](HDC measuring) {
          const std::wstring wide = Wide(text);
          SIZE extent = {};
          GetTextExtentPoint32W(measuring, wide.c_str(), static_cast<int>(wide.size()), &extent);
          return static_cast<int>(extent.cx);
        });
      });
  for (auto& [key, font] : fonts) DeleteObject(font);
  ReleaseDC(hwnd_, dc);
  // The old children go before the fonts they were given.
  for (HWND child : cards_) DestroyWindow(child);
  for (HWND child : notes_) DestroyWindow(child);
  cards_.clear();
  notes_.clear();
  DeleteFonts();
  nameFont_ = BoardFont(layout.nameSize, false);
  captionFont_ = BoardFont(layout.captionSize, true);
  buttonFont_ = BoardFont(layout.buttonSize, true);

  // PaintCard finds a card by its child's position, so cards_ must keep the order of layout.cards.
  for (const BoardCard& card : layout.cards)
    cards_.push_back(CreateWindowExW(0, L"STATIC", Wide(BoardCardText(card)).c_str(),
                                     WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, card.x, card.y,
                                     card.width, card.height, hwnd_, nullptr,
                                     GetModuleHandleW(nullptr), nullptr));
  for (const BoardNote& note : layout.notes) {
    notes_.push_back(CreateWindowExW(0, L"STATIC", Wide(note.text).c_str(),
                                     WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, note.x, note.y,
                                     note.width, BoardLineHeight(note.size), hwnd_, nullptr,
                                     GetModuleHandleW(nullptr), nullptr));
    // The control doesn't own the font it is given; noteFonts_ keeps it alive until the note is
    // destroyed.
    noteFonts_.push_back(BoardFont(note.size, false));
    SendMessageW(notes_.back(), WM_SETFONT, reinterpret_cast<WPARAM>(noteFonts_.back()), FALSE);
  }
  // The buttons after the cards and the notes, for a screen reader as on the screen. They stay:
  // a button's click lays the board out anew. A button's id is its index + 1.
  for (size_t i = buttons_.size(); i < layout.buttons.size(); ++i)
    buttons_.push_back(CreateWindowExW(
        0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 0, 0, hwnd_,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(i + 1)), GetModuleHandleW(nullptr), nullptr));
  for (size_t i = 0; i < layout.buttons.size(); ++i) {
    const BoardButton& place = layout.buttons[i];
    SetWindowTextW(buttons_[i], Wide(place.text).c_str());
    // Each button goes to the bottom in turn, so the buttons end up below the new cards and notes
    // and in layout order: 0, then 1 under it, then 2.
    SetWindowPos(buttons_[i], HWND_BOTTOM, place.x, place.y, place.width, place.height,
                 SWP_NOACTIVATE);
    SendMessageW(buttons_[i], WM_SETFONT, reinterpret_cast<WPARAM>(buttonFont_), FALSE);
  }
  InvalidateRect(hwnd_, nullptr, TRUE);
}

// Into a bitmap first, then onto the card: nothing flickers when the board draws anew.
void BoardWindow::PaintCard(const DRAWITEMSTRUCT& item) {
  const auto at = std::find(cards_.begin(), cards_.end(), item.hwndItem);
  if (at == cards_.end()) return;
  const BoardLayout& layout = board_.Layout();
  const BoardCard& card = layout.cards[static_cast<size_t>(at - cards_.begin())];
  HDC dc = CreateCompatibleDC(item.hDC);
  // Made from the card's own context: a new memory context holds a monochrome bitmap, and a canvas
  // compatible with it would lose the colours.
  HBITMAP canvas = CreateCompatibleBitmap(item.hDC, card.width, card.height);
  HGDIOBJ oldCanvas = SelectObject(dc, canvas);
  RECT whole = {0, 0, card.width, card.height};
  FillRect(dc, &whole, SolidBrush(kBoardCard));
  RECT band = {0, 0, card.width, layout.bandHeight};
  FillRect(dc, &band, SolidBrush(card.band));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kBoardText);
  const auto draw = [&](const BoardText& text, HFONT font, int size) {
    HGDIOBJ old = SelectObject(dc, font);
    // Layout positions count from the board's corner, the canvas from the card's: a text at x 112
    // on a card at x 100 starts at 12.
    RECT line = {text.x - card.x, text.y - card.y, card.width,
                 text.y - card.y + BoardLineHeight(size)};
    const std::wstring wide = Wide(text.text);
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &line,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SelectObject(dc, old);
  };
  draw(card.caption, captionFont_, layout.captionSize);
  for (const BoardText& name : card.names) draw(name, nameFont_, layout.nameSize);
  BitBlt(item.hDC, 0, 0, card.width, card.height, dc, 0, 0, SRCCOPY);
  // A bitmap can't be deleted while selected, so the old one goes back first.
  SelectObject(dc, oldCanvas);
  DeleteObject(canvas);
  DeleteDC(dc);
}

LRESULT BoardWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCDESTROY:  // its children are gone with it; the binding stays for the next showing
      SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
      // From here Hide, PostLayOut and LayOut do nothing, and ShowOn creates a new window.
      hwnd_ = nullptr;
      cards_.clear();
      notes_.clear();
      buttons_.clear();
      return 0;
    case WM_CLOSE:  // Alt+F4: the board decides
      board_.UserCommand(BoardCommand::Close);
      // Not passed on to DefWindowProcW, which would destroy the window itself.
      return 0;
    case WM_ERASEBKGND: {
      RECT area;
      GetClientRect(hwnd_, &area);
      FillRect(reinterpret_cast<HDC>(wParam), &area, SolidBrush(kBoardBackground));
      return 1;
    }
    case WM_DRAWITEM:
      PaintCard(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_CTLCOLORSTATIC:  // the notes: light text on the board's dark ground
      SetTextColor(reinterpret_cast<HDC>(wParam), kBoardCard);
      SetBkColor(reinterpret_cast<HDC>(wParam), kBoardBackground);
      // The returned brush fills the note's background behind the text.
      return reinterpret_cast<LRESULT>(SolidBrush(kBoardBackground));
    case WM_COMMAND: {
      // A tapped button keeps no focus: Space stays the board's.
      SetFocus(hwnd_);
      const size_t button = LOWORD(wParam);
      const std::vector<BoardButton>& buttons = board_.Layout().buttons;
      // Id 2 runs the command of buttons[1]; the cards and notes were created with id 0 and fall
      // outside the range. The command comes last, as it may lay out or close the board.
      if (button >= 1 && button <= buttons.size()) board_.UserCommand(buttons[button - 1].command);
      return 0;
    }
    case kFollowTable:
      board_.PostedLayOut();
      return 0;
    case WM_DPICHANGED:  // moved by the keys, which lay it out anew for the monitor
      return 0;
    case WM_KEYDOWN:
      board_.UserKey(static_cast<uint16_t>(wParam), HeldModifiers());
      return 0;
    default:
      return DefWindowProcW(hwnd_, message, wParam, lParam);
  }
}
