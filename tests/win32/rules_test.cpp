// "Regeln für die Gruppen" on Win32 under Wine, by the keys a teacher uses: Strg+R, two learners
// ticked with Space, "getrennt", Return for OK; the draws keep the rule, and the Tafelansicht and
// the text export show no trace of it.
#include "result_groups.h"
#include "window_fixture.h"

namespace {

// Gives each test a class list of ten names, with the group size set to 3, on top of the shown
// window from the base class. The base is constructed first, so the names and settings go into a
// form whose window is already up.
class Win32RulesTest : public Win32WindowTest {
 protected:
  Win32RulesTest() {
    for (int row = 0; row < 10; ++row)
      form.StringGrid1.SetCell(1, row, "Lernende " + std::to_string(row + 1));
    form.RadioButton1.SetChecked(true);  // "Gruppenstärke" 3
    form.Edit1.SetText("3");
  }

  // Reads the result table as it stands now, so the answer belongs to the latest draw and has to
  // be asked for again after each one.
  int GroupOf(const std::string& name) { return GroupOfName(form.StringGrid2, name); }
};

// The lines of a list box.
std::vector<std::wstring> Lines(HWND list) {
  std::vector<std::wstring> lines;
  const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // LB_GETTEXTLEN counts without the closing zero, but LB_GETTEXT writes one; it lands on the
    // string's own terminator, so the buffer needs no extra character.
    std::wstring line(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)), L'\0');
    SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data()));
    lines.push_back(line);
  }
  return lines;
}

TEST_F(Win32RulesTest, StrgRMakesTwoLearnersGetrenntAndTwoHundredDrawsKeepThemApart) {
  std::vector<std::wstring> learners, rules, names;
  std::wstring title;
  // The second and the fourth learner, by the arrows and Space; then Tab to "getrennt" and Space.
  const auto tickTwo = [] {
    input::SendKeys({VK_DOWN, VK_SPACE, VK_DOWN, VK_DOWN, VK_SPACE});
    input::SendKeys({VK_TAB, VK_SPACE});
  };
  // The controls a screen reader reaches, by Tab from the learners round to them again.
  const auto nameAndTab = [&] {
    names.push_back(AccessibleName(GetFocus()));
    input::SendKeys({VK_TAB});
  };
  const auto readAndConfirm = [&] {
    const HWND dialog = OpenWindowOfClass(L"RiegenlosRules");
    title = WindowText(dialog);
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      wchar_t kind[32] = {};
      GetClassNameW(child, kind, 32);
      if (lstrcmpiW(kind, L"ListBox") != 0) continue;
      (AccessibleName(child) == L"Regeln" ? rules : learners) = Lines(child);
    }
    input::SendKeys({VK_RETURN});
  };
  std::vector<ModalSteps::Step> keys = {{L"RiegenlosRules", tickTwo}};
  for (int control = 0; control < 11; ++control) keys.push_back({L"RiegenlosRules", nameAndTab});
  keys.push_back({L"RiegenlosRules", readAndConfirm});
  ModalSteps steps(std::move(keys));
  user.Key('R', false, true);
  EXPECT_TRUE(steps.Done());
  EXPECT_EQ(title, L"Regeln für die Gruppen");
  EXPECT_EQ(learners.size(), 10u);
  EXPECT_EQ(rules, std::vector<std::wstring>{L"getrennt: Lernende 2, Lernende 4"});
  EXPECT_EQ(names, (std::vector<std::wstring>{
                       L"Anwesende Lernende", L"getrennt", L"zusammen", L"verteilen", L"Regeln",
                       L"Entfernen", L"Alle Regeln löschen", L"Neue Partner",
                       L"Neue Partner gegenüber wie vielen der letzten Einteilungen", L"OK",
                       L"Abbrechen"}));
  ASSERT_EQ(form.ClassListRules().rules.size(), 1u) << "OK by Return";

  int apart = 0;
  for (int draw = 0; draw < 200; ++draw) {
    form.Button1.UserClick();
    ASSERT_NE(GroupOf("Lernende 2"), -1);
    apart += GroupOf("Lernende 2") != GroupOf("Lernende 4");
  }
  EXPECT_EQ(apart, 200);

  user.Key(VK_F11);
  const HWND board = OpenWindowOfClass(L"RiegenlosBoard");
  ASSERT_NE(board, nullptr);
  std::wstring shown;
  for (HWND child = GetWindow(board, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    shown += AccessibleName(child) + L"|";
  EXPECT_EQ(shown.find(L"getrennt"), std::wstring::npos) << shown;
  EXPECT_NE(shown.find(L"Lernende 2"), std::wstring::npos) << shown;
  user.Key(VK_ESCAPE);

  TempDir dir;
  CurrentFolder here(dir.Path());
  form.Button5.UserClick();
  const std::string exported = ReadFile(dir / "Gruppeneinteilung.txt");
  EXPECT_NE(exported.find("Lernende 2"), std::string::npos);
  EXPECT_EQ(exported.find("getrennt"), std::string::npos);
}

}  // namespace
