/*
 * Shows the modal dialog for editing group rules and hands the edited rules back only when OK was
 * pressed. ShowRulesDialog keeps a Dialog on its stack, CreateRulesWindow builds the controls and
 * stores that Dialog's address in the window, and RulesProc finds it there when a button is
 * clicked. Adding, removing or clearing rules changes the RulesEditor first and then refills the
 * list from it, so a list row and its line in the editor share one number. The Dialog must outlive
 * the window, since its result is read after RunModalDialog returns.
 */
#include "platform/win32/win32_rules_dialog.h"

#include <string>
#include <vector>

#include "platform/win32/win32_accessible.h"
#include "platform/win32/win32_message_box.h"
#include "platform/win32/win32_support.h"
#include "platform/windows/wide.h"

namespace {
constexpr wchar_t kRulesClass[] = L"RiegenlosRules";
// The controls' identifiers; OK and Abbrechen are the system's IDOK and IDCANCEL.
enum : int {
  // Counting from 100 keeps these clear of IDOK (1) and IDCANCEL (2), which share the switch in
  // RulesProc.
  kLearners = 100,
  kApart,
  kTogether,
  kAnswer,
  kRules,
  kRemove,
  kNewPartners,
  kClearAll
};

// Places at 96 DPI: two columns of lists with their buttons below, the answer line, the check
// box, and OK and Abbrechen in the bottom right corner.
constexpr int kMargin = 12, kColumn = 200, kLabelHeight = 16, kListHeight = 200, kButtonHeight = 23,
              kButtonWidth = 96, kCheckHeight = 20;
// At 96 DPI the width is 3 * 12 + 2 * 200 = 436. Each row starts from the one above it: lists at
// 32, buttons at 240, answer at 271, check box at 295, OK at 327, and the client area ends at 327
// + 23 + 12 = 362. Changing one height moves everything below it.
constexpr int kClientWidth = 3 * kMargin + 2 * kColumn, kListTop = kMargin + kLabelHeight + 4,
              kButtonTop = kListTop + kListHeight + 8, kAnswerTop = kButtonTop + kButtonHeight + 8,
              kCheckTop = kAnswerTop + kLabelHeight + 8, kOkTop = kCheckTop + kCheckHeight + 12,
              kClientHeight = kOkTop + kButtonHeight + kMargin;

struct Dialog {
  RulesEditor editor;
  bool accepted = false;
};

HWND Item(HWND dialog, int id) {
  return GetDlgItem(dialog, id);
}

// Refills the list from scratch in the order of Lines(). RulesProc passes a row number straight to
// RulesEditor::Remove, so skipping or sorting lines here would remove the wrong rule.
void ShowRules(HWND dialog, const Dialog& state) {
  const HWND list = Item(dialog, kRules);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  for (const RulesEditor::Line& line : state.editor.Lines()) {
    // A rule about names not on today's list says so in its line, which a screen reader reads.
    const std::string text = line.applies ? line.text : line.text + " (gilt nicht für diese Liste)";
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(text).c_str()));
  }
}

// An empty answer from the editor means the rule was taken: the ticks go and the list is refilled.
// Otherwise the answer is shown and the ticks stay, so that the choice can be corrected.
void AddRule(HWND dialog, Dialog& state, RuleKind kind) {
  const HWND list = Item(dialog, kLearners);
  std::vector<std::string> ticked;
  const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  // Row i stands for Learners()[i], as the list is filled in that order and does not sort.
  // LB_GETSEL gives a negative value on failure, hence the test for more than 0.
  for (int i = 0; i < count; ++i)
    if (SendMessageW(list, LB_GETSEL, i, 0) > 0) ticked.push_back(state.editor.Learners()[i]);
  const std::string answer = state.editor.Add(kind, ticked);
  // Set before the return below, so that a successful rule also wipes the message of an earlier
  // failed one.
  SetWindowTextW(Item(dialog, kAnswer), Wide(answer).c_str());
  if (!answer.empty()) return;
  // For LB_SETSEL the index -1 means all rows.
  SendMessageW(list, LB_SETSEL, FALSE, -1);
  ShowRules(dialog, state);
  SetFocus(list);  // on to the next rule; Return is OK from there
}

LRESULT CALLBACK RulesProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = reinterpret_cast<Dialog*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (message == WM_CLOSE) {
    DestroyWindow(hwnd);
    return 0;
  }
  // Until CreateRulesWindow has stored the state there is nothing to act on, so earlier messages
  // go to the system.
  if (message != WM_COMMAND || !state || HIWORD(wParam) != BN_CLICKED)
    return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDOK:
      // Set before the window goes; IDCANCEL and WM_CLOSE leave it false, which ShowRulesDialog
      // turns into nullopt.
      state->accepted = true;
      DestroyWindow(hwnd);
      break;
    case IDCANCEL:
      DestroyWindow(hwnd);
      break;
    case kApart:
    case kTogether:
      AddRule(hwnd, *state, LOWORD(wParam) == kApart ? RuleKind::kApart : RuleKind::kTogether);
      break;
    case kRemove:
      // Without a selected row LB_GETCURSEL gives LB_ERR, which is -1, and nothing is removed.
      if (const LRESULT line = SendMessageW(Item(hwnd, kRules), LB_GETCURSEL, 0, 0); line >= 0) {
        state->editor.Remove(static_cast<size_t>(line));
        ShowRules(hwnd, *state);
      }
      break;
    case kNewPartners:
      // A BS_AUTOCHECKBOX has already changed its tick when BN_CLICKED arrives, so this reads the
      // new state.
      state->editor.SetNewPartners(SendMessageW(Item(hwnd, kNewPartners), BM_GETCHECK, 0, 0) ==
                                   BST_CHECKED);
      break;
    case kClearAll:
      state->editor.ClearAll();
      // The box keeps its own tick and has to be cleared separately. BM_SETCHECK sends no
      // BN_CLICKED, so the case above does not run.
      SendMessageW(Item(hwnd, kNewPartners), BM_SETCHECK, BST_UNCHECKED, 0);
      ShowRules(hwnd, *state);
      break;
  }
  return 0;
}

// One control of the dialog at its 96-DPI place, in the dialog's font.
HWND AddControl(HWND dialog, const wchar_t* kind, const std::string& text, DWORD style, int id,
                RECT place, UINT dpi, HFONT font) {
  // The right and bottom of place hold a width and a height, not edges. The control is created
  // before its font is chosen because FittingFont measures the text of the finished window.
  const HWND control = CreateWindowExW(
      kind == std::wstring(L"LISTBOX") ? WS_EX_CLIENTEDGE : 0, kind, Wide(text).c_str(),
      WS_CHILD | WS_VISIBLE | style, Scaled(place.left, dpi), Scaled(place.top, dpi),
      Scaled(place.right, dpi), Scaled(place.bottom, dpi), dialog,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  // A caption too wide for its button gets narrower letters, as in the window; a check box's box
  // takes room beside its caption.
  if (kind == std::wstring(L"BUTTON"))
    font = FittingFont(control, font,
                       Scaled(place.right, dpi) - ((style & BS_TYPEMASK) == BS_AUTOCHECKBOX
                                                       ? GetSystemMetricsForDpi(SM_CXMENUCHECK, dpi)
                                                       : 0));
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return control;
}

HWND CreateRulesWindow(HWND owner, Dialog& state, UINT dpi, HFONT font) {
  const HWND dialog = CreateCentredDialog(kRulesClass, kRulesTitle, Scaled(kClientWidth, dpi),
                                          Scaled(kClientHeight, dpi), owner, dpi);
  NameForScreenReaders(dialog, Wide(kRulesTitle), L"", ROLE_SYSTEM_DIALOG);
  // The second column starts at 2 * 12 + 200 = 224.
  const int right = 2 * kMargin + kColumn;
  AddControl(dialog, L"STATIC", std::string(kRulesLearners) + ":", SS_NOPREFIX, -1,
             {kMargin, kMargin, kColumn, kLabelHeight}, dpi, font);
  // Without LBS_SORT the rows keep the editor's order, on which AddRule relies.
  // LBS_NOINTEGRALHEIGHT keeps the designed height instead of rounding it to whole rows.
  const HWND learners = AddControl(dialog, L"LISTBOX", "",
                                   WS_TABSTOP | WS_VSCROLL | LBS_MULTIPLESEL | LBS_NOINTEGRALHEIGHT,
                                   kLearners, {kMargin, kListTop, kColumn, kListHeight}, dpi, font);
  NameForScreenReaders(learners, Wide(kRulesLearners), L"", ROLE_SYSTEM_LIST);
  for (const std::string& name : state.editor.Learners())
    SendMessageW(learners, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(name).c_str()));
  AddControl(dialog, L"BUTTON", kRulesApart, WS_TABSTOP | BS_PUSHBUTTON, kApart,
             {kMargin, kButtonTop, kButtonWidth, kButtonHeight}, dpi, font);
  AddControl(dialog, L"BUTTON", kRulesTogether, WS_TABSTOP | BS_PUSHBUTTON, kTogether,
             {kMargin + kButtonWidth + 8, kButtonTop, kButtonWidth, kButtonHeight}, dpi, font);
  AddControl(dialog, L"STATIC", std::string(kRulesList) + ":", SS_NOPREFIX, -1,
             {right, kMargin, kColumn, kLabelHeight}, dpi, font);
  const HWND rules =
      AddControl(dialog, L"LISTBOX", "", WS_TABSTOP | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, kRules,
                 {right, kListTop, kColumn, kListHeight}, dpi, font);
  NameForScreenReaders(rules, Wide(kRulesList), L"", ROLE_SYSTEM_LIST);
  AddControl(dialog, L"BUTTON", kRulesRemove, WS_TABSTOP | BS_PUSHBUTTON, kRemove,
             {right, kButtonTop, kButtonWidth, kButtonHeight}, dpi, font);
  AddControl(dialog, L"BUTTON", kRulesClearAll, WS_TABSTOP | BS_PUSHBUTTON, kClearAll,
             {right + kButtonWidth + 8, kButtonTop, kColumn - kButtonWidth - 8, kButtonHeight}, dpi,
             font);
  AddControl(dialog, L"STATIC", "", SS_NOPREFIX, kAnswer,
             {kMargin, kAnswerTop, kClientWidth - 2 * kMargin, kLabelHeight}, dpi, font);
  const HWND partners =
      AddControl(dialog, L"BUTTON", kRulesNewPartners, WS_TABSTOP | BS_AUTOCHECKBOX, kNewPartners,
                 {kMargin, kCheckTop, kColumn, kCheckHeight}, dpi, font);
  SendMessageW(partners, BM_SETCHECK, state.editor.NewPartners() ? BST_CHECKED : BST_UNCHECKED, 0);
  // Worked from the right edge: 436 - 12 - 2 * 75 - 8 = 266, so the second button starts at 349
  // and ends at 424, one margin from the edge.
  const int okLeft = kClientWidth - kMargin - 2 * 75 - 8;
  AddControl(dialog, L"BUTTON", kRulesOk, WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK,
             {okLeft, kOkTop, 75, kButtonHeight}, dpi, font);
  AddControl(dialog, L"BUTTON", kRulesCancel, WS_TABSTOP | BS_PUSHBUTTON, IDCANCEL,
             {okLeft + 75 + 8, kOkTop, 75, kButtonHeight}, dpi, font);
  // From here on RulesProc acts on clicks. The window holds only the address, so state must not
  // move while the dialog is open.
  SetWindowLongPtrW(dialog, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));
  ShowRules(dialog, state);
  return dialog;
}
}  // namespace

std::optional<GroupRules> ShowRulesDialog(HWND owner, RulesEditor editor) {
  // The static's initialiser runs once, so the class is registered at the first dialog only; the
  // comma expression merely supplies a value.
  static const bool registered =
      (RegisterWindowClass(kRulesClass, RulesProc, 0, GetSysColorBrush(COLOR_BTNFACE)), true);
  (void)registered;
  // The editor is this call's own copy, so edits that are not accepted vanish with it.
  Dialog state{std::move(editor)};
  const UINT dpi = DpiOf(owner);
  const HWND dialog = CreateRulesWindow(owner, state, dpi, DefaultFont(dpi));
  RunModalDialog(dialog, owner, Item(dialog, kLearners));  // the teacher starts by ticking
  if (!state.accepted) return std::nullopt;
  return state.editor.Rules();
}
