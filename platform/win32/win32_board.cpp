#include "platform/win32/win32_board.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/string_grid.h"
#include "platform/win32/win32_support.h"
#include "platform/windows/wide.h"

namespace {
constexpr wchar_t kBoardClass[] = L"RiegenlosBoard";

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

size_t IndexOf(const std::vector<Monitor>& monitors, HMONITOR handle) {
  for (size_t i = 0; i < monitors.size(); ++i)
    if (monitors[i].handle == handle) return i;
  return monitors.size();
}

constexpr WORD kDrawButtonId = 1, kCloseButtonId = 2;
// Posted when the table changed: many cells change in one draw, the board is laid out once.
constexpr UINT kFollowTable = WM_APP + 2;
}  // namespace

void BoardWindow::Open(TForm& form, HWND owner) {
  if (FindWindowExW(nullptr, nullptr, kBoardClass, nullptr)) return;
  const std::vector<Monitor> monitors = Monitors();
  std::vector<BoardScreen> screens;
  for (const Monitor& monitor : monitors) screens.push_back(monitor.screen);
  const size_t windowScreen = IndexOf(monitors, MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST));
  RECT area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (!monitors.empty()) {
    const BoardScreen& chosen = screens[ChooseBoardScreen(screens, windowScreen, form.boardScreen)];
    area = {chosen.x, chosen.y, chosen.x + chosen.width, chosen.y + chosen.height};
  }
  new BoardWindow(form, owner, area);
}

BoardWindow::BoardWindow(TForm& form, HWND owner, const RECT& screen) : form_(form) {
  static const bool registered = (RegisterWindowClass(kBoardClass, BoundProc<BoardWindow>), true);
  (void)registered;
  Attach(CreateWindowExW(0, kBoardClass, L"Tafelansicht", WS_POPUP | WS_CLIPCHILDREN, screen.left,
                         screen.top, screen.right - screen.left, screen.bottom - screen.top, owner,
                         nullptr, GetModuleHandleW(nullptr), nullptr));
  const auto button = [&](const char* text, WORD id) {
    return CreateWindowExW(0, L"BUTTON", Wide(text).c_str(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                           0, 0, 0, 0, hwnd_, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
  };
  drawButton_ = button(kBoardDrawButton, kDrawButtonId);
  closeButton_ = button(kBoardCloseButton, kCloseButtonId);
  form_.boardTable->contentsWatcher = [this] {
    if (layOutPending_) return;
    layOutPending_ = true;
    PostMessageW(hwnd_, kFollowTable, 0, 0);
  };
  LayOut();
  ShowWindow(hwnd_, SW_SHOW);
  SetForegroundWindow(hwnd_);
  SetFocus(hwnd_);
}

BoardWindow::~BoardWindow() {
  form_.boardTable->contentsWatcher = nullptr;
  for (HFONT font : noteFonts_) DeleteObject(font);
  DeleteObject(nameFont_);
  DeleteObject(captionFont_);
  DeleteObject(buttonFont_);
}

// The layout measured with the fonts it will be drawn in; the cards as children for the screen
// reader.
void BoardWindow::LayOut() {
  RECT area;
  GetClientRect(hwnd_, &area);
  HDC dc = GetDC(hwnd_);
  std::map<std::pair<int, bool>, HFONT> fonts;
  layout_ = form_.OnBoardLayout(area.right, area.bottom, static_cast<int>(GetDpiForWindow(hwnd_)),
                                note_, [&](const std::string& text, int size, bool caption) {
                                  HFONT& font = fonts[{size, caption}];
                                  if (!font) font = BoardFont(size, caption);
                                  return WithFont(dc, font, [&text](HDC measuring) {
                                    const std::wstring wide = Wide(text);
                                    SIZE extent = {};
                                    GetTextExtentPoint32W(measuring, wide.c_str(),
                                                          static_cast<int>(wide.size()), &extent);
                                    return static_cast<int>(extent.cx);
                                  });
                                });
  for (auto& [key, font] : fonts) DeleteObject(font);
  ReleaseDC(hwnd_, dc);
  DeleteObject(nameFont_);
  DeleteObject(captionFont_);
  DeleteObject(buttonFont_);
  nameFont_ = BoardFont(layout_.nameSize, false);
  captionFont_ = BoardFont(layout_.captionSize, true);
  buttonFont_ = BoardFont(layout_.buttonSize, true);

  for (HWND card : cards_) DestroyWindow(card);
  cards_.clear();
  for (const BoardCard& card : layout_.cards) {
    std::string text = card.caption.text + ":";
    for (size_t i = 0; i < card.names.size(); ++i) text += (i ? ", " : " ") + card.names[i].text;
    cards_.push_back(CreateWindowExW(
        0, L"STATIC", Wide(text).c_str(), WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, card.x, card.y,
        card.width, card.height, hwnd_, nullptr, GetModuleHandleW(nullptr), nullptr));
  }
  for (HWND note : notes_) DestroyWindow(note);
  notes_.clear();
  for (HFONT font : noteFonts_) DeleteObject(font);
  noteFonts_.clear();
  for (const BoardNote& note : layout_.notes) {
    notes_.push_back(CreateWindowExW(0, L"STATIC", Wide(note.text).c_str(),
                                     WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, note.x, note.y,
                                     note.width, BoardLineHeight(note.size), hwnd_, nullptr,
                                     GetModuleHandleW(nullptr), nullptr));
    noteFonts_.push_back(BoardFont(note.size, false));
    SendMessageW(notes_.back(), WM_SETFONT, reinterpret_cast<WPARAM>(noteFonts_.back()), FALSE);
  }
  // The notes and the buttons after the cards, for a screen reader as on the screen.
  const HWND buttons[] = {drawButton_, closeButton_};
  for (size_t i = 0; i < std::size(buttons) && i < layout_.buttons.size(); ++i) {
    const BoardButton& place = layout_.buttons[i];
    SetWindowPos(buttons[i], HWND_BOTTOM, place.x, place.y, place.width, place.height,
                 SWP_NOACTIVATE);
    SendMessageW(buttons[i], WM_SETFONT, reinterpret_cast<WPARAM>(buttonFont_), FALSE);
  }
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void BoardWindow::Draw() {
  note_ = form_.OnBoardDraw ? form_.OnBoardDraw() : std::string();
  LayOut();
}

void BoardWindow::MoveToScreen(bool forward) {
  const std::vector<Monitor> monitors = Monitors();
  const size_t at = IndexOf(monitors, MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST));
  if (at >= monitors.size()) return;
  const BoardScreen& next = monitors[NextBoardScreen(monitors.size(), at, forward)].screen;
  form_.boardScreen = next.name;
  SetWindowPos(hwnd_, nullptr, next.x, next.y, next.width, next.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  LayOut();
}

// Into a bitmap first, then onto the card: nothing flickers when the board draws anew.
void BoardWindow::PaintCard(const DRAWITEMSTRUCT& item) {
  const auto at = std::find(cards_.begin(), cards_.end(), item.hwndItem);
  if (at == cards_.end()) return;
  const BoardCard& card = layout_.cards[static_cast<size_t>(at - cards_.begin())];
  HDC dc = CreateCompatibleDC(item.hDC);
  HBITMAP canvas = CreateCompatibleBitmap(item.hDC, card.width, card.height);
  HGDIOBJ oldCanvas = SelectObject(dc, canvas);
  RECT whole = {0, 0, card.width, card.height};
  FillRect(dc, &whole, SolidBrush(kBoardCard));
  RECT band = {0, 0, card.width, layout_.bandHeight};
  FillRect(dc, &band, SolidBrush(card.band));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kBoardText);
  const auto draw = [&](const BoardText& text, HFONT font, int size) {
    HGDIOBJ old = SelectObject(dc, font);
    RECT line = {text.x - card.x, text.y - card.y, card.width,
                 text.y - card.y + BoardLineHeight(size)};
    const std::wstring wide = Wide(text.text);
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &line,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SelectObject(dc, old);
  };
  draw(card.caption, captionFont_, layout_.captionSize);
  for (const BoardText& name : card.names) draw(name, nameFont_, layout_.nameSize);
  BitBlt(item.hDC, 0, 0, card.width, card.height, dc, 0, 0, SRCCOPY);
  SelectObject(dc, oldCanvas);
  DeleteObject(canvas);
  DeleteDC(dc);
}

LRESULT BoardWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      form_.FocusHome();
      return 0;
    case WM_NCDESTROY:  // the board's life ends with its window's
      SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
      delete this;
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
      return reinterpret_cast<LRESULT>(SolidBrush(kBoardBackground));
    case WM_COMMAND:
      // A tapped button keeps no focus: Space stays the board's.
      SetFocus(hwnd_);
      if (LOWORD(wParam) == kDrawButtonId) Draw();
      if (LOWORD(wParam) == kCloseButtonId) DestroyWindow(hwnd_);
      return 0;
    case kFollowTable:
      layOutPending_ = false;
      note_.clear();
      LayOut();
      return 0;
    case WM_DPICHANGED:  // moved by the keys, which lay it out anew for the monitor
      return 0;
    case WM_KEYDOWN: {
      const auto key = static_cast<uint16_t>(wParam);
      const unsigned shift = HeldModifiers();
      switch (BoardKey(key, shift)) {
        case BoardCommand::Draw:
          Draw();
          break;
        case BoardCommand::Close:
          DestroyWindow(hwnd_);
          break;
        case BoardCommand::PreviousScreen:
          MoveToScreen(false);
          break;
        case BoardCommand::NextScreen:
          MoveToScreen(true);
          break;
        case BoardCommand::None:
          form_.UserShortCut(key, shift);
          break;
      }
      return 0;
    }
    default:
      return DefWindowProcW(hwnd_, message, wParam, lParam);
  }
}
