// "speichern" and "öffnen" through the system's file dialogs.
#include "window_fixture.h"

namespace {

TEST_F(Win32WindowTest, SaveAndOpenGoThroughTheSystemsFileDialogs) {
  TempDir dir;
  const std::wstring saved = Wide(dir / "7b Jörg");
  user.Click(Window("StringGrid1"), CellMiddle("StringGrid1", 1, 2));
  user.Type(L"Ümit");
  ChooseMenuItem(0, 1, {L"#32770", [&] { ConfirmFileDialog(saved); }});
  user.Pump();
  // The 22 bytes are 9 + 4 + 9, as Ü takes two in UTF-8; whatever follows the third row is not
  // compared.
  EXPECT_EQ(ReadFile(dir / "7b Jörg.liste").substr(0, 22), "1,Name1\r\n2,\r\n3,Ümit\r\n")
      << "the extension added";
  // Typing had set the unsaved colour, so saving must have changed it.
  EXPECT_EQ(form.Panel1.Color(), kSavedColour);

  // Numbers 9 and 8 differ from the row positions, so the 2 expected below cannot come from the
  // file.
  WriteFile(dir / "andere.liste", "9,Zoë\r\n8,Émile\r\n");
  ChooseMenuItem(0, 2, {L"#32770", [&] { ConfirmFileDialog(Wide(dir / "andere.liste")); }});
  user.Pump();
  EXPECT_EQ(form.StringGrid1.Cell(1, 0), "Zoë");
  EXPECT_EQ(form.StringGrid1.Cell(0, 1), "2") << "numbered anew";
  EXPECT_EQ(form.StringGrid1.Cell(1, 1), "Émile");
  EXPECT_EQ(Tooltip(Window("StringGrid1")), Wide(std::string(kAbsenceHint))) << "the new hint";
}

}  // namespace
