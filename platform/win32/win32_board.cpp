#include "platform/win32/win32_board.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/win32/win32_support.h"
#include "platform/windows/wide.h"

namespace {
constexpr wchar_t kBoardClass[] = L"RiegenlosBoard";

HFONT BoardFont(int pixelSize, bool caption) {
  return CreateFontW(-std::max(pixelSize, 1), 0, 0, 0, caption ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                     FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                     CLEARTYPE_QUALITY, VARIABLE_PITCH | FF_SWISS, L"Arial");
}
}  // namespace

void BoardWindow::Open(TForm& form, HWND owner) {
  if (FindWindowExW(nullptr, nullptr, kBoardClass, nullptr)) return;
  new BoardWindow(form, owner);
}

BoardWindow::BoardWindow(TForm& form, HWND owner) : form_(form) {
  static const bool registered = (RegisterWindowClass(kBoardClass, BoundProc<BoardWindow>), true);
  (void)registered;
  MONITORINFO monitor = {sizeof monitor, {}, {}, 0};
  GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& screen = monitor.rcMonitor;
  Attach(CreateWindowExW(0, kBoardClass, L"Tafelansicht", WS_POPUP | WS_CLIPCHILDREN, screen.left,
                         screen.top, screen.right - screen.left, screen.bottom - screen.top, owner,
                         nullptr, GetModuleHandleW(nullptr), nullptr));
  LayOut();
  ShowWindow(hwnd_, SW_SHOW);
  SetForegroundWindow(hwnd_);
  SetFocus(hwnd_);
}

BoardWindow::~BoardWindow() {
  DeleteObject(nameFont_);
  DeleteObject(captionFont_);
}

// The layout measured with the fonts it will be drawn in; the cards as children for the screen
// reader.
void BoardWindow::LayOut() {
  RECT area;
  GetClientRect(hwnd_, &area);
  HDC dc = GetDC(hwnd_);
  std::map<std::pair<int, bool>, HFONT> fonts;
  layout_ = form_.OnBoardLayout(
      area.right, area.bottom, [&](const std::string& text, int size, bool caption) {
        HFONT& font = fonts[{size, caption}];
        if (!font) font = BoardFont(size, caption);
        HGDIOBJ old = SelectObject(dc, font);
        const std::wstring wide = Wide(text);
        SIZE extent = {};
        GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
        SelectObject(dc, old);
        return static_cast<int>(extent.cx);
      });
  for (auto& [key, font] : fonts) DeleteObject(font);
  ReleaseDC(hwnd_, dc);
  DeleteObject(nameFont_);
  DeleteObject(captionFont_);
  nameFont_ = BoardFont(layout_.nameSize, false);
  captionFont_ = BoardFont(layout_.captionSize, true);

  for (HWND card : cards_) DestroyWindow(card);
  cards_.clear();
  for (const BoardCard& card : layout_.cards) {
    std::string text = card.caption.text + ":";
    for (size_t i = 0; i < card.names.size(); ++i) text += (i ? ", " : " ") + card.names[i].text;
    cards_.push_back(CreateWindowExW(
        0, L"STATIC", Wide(text).c_str(), WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, card.x, card.y,
        card.width, card.height, hwnd_, nullptr, GetModuleHandleW(nullptr), nullptr));
  }
  InvalidateRect(hwnd_, nullptr, TRUE);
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
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE || wParam == VK_F11) {
        DestroyWindow(hwnd_);
      } else if (wParam == VK_SPACE) {
        if (form_.OnBoardDraw) form_.OnBoardDraw(nullptr);
        LayOut();
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      DestroyWindow(hwnd_);
      return 0;
    default:
      return DefWindowProcW(hwnd_, message, wParam, lParam);
  }
}
