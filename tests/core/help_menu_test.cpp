#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "environment.h"
#include "form_fixture.h"

using HelpMenuTest = FormTest;

TEST_F(HelpMenuTest, HelpTextShowsItsEighteenLinesByteForByte) {
  form.MenuItem6.UserClick();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  const std::string& text = dialogs.messages[0];
  EXPECT_EQ(dialogs.captions[0], "Riegenlos");

  std::vector<std::string> lines;
  for (size_t start = 0;;) {
    const size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  ASSERT_EQ(lines.size(), 18u);
  EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1) << "lines end with CR LF";
  const std::string indent(26, ' ');
  EXPECT_EQ(lines[0], "Was der Riegenlos kann!");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[4], indent + "wähle die gewünschte Methode,");
  EXPECT_EQ(lines[5], indent + "bestimme die Zahl - ");
  EXPECT_EQ(lines[6], indent + "[Gruppen bilden] klicken - fertig.");
  EXPECT_EQ(lines[7], "Hat der Zufallsgenerator ungeschickt gewürfelt?  Eine Nachbearbeitung");
  EXPECT_EQ(lines[10], "Notfalls [Gruppen bilden]erneut klicken :-).");
  for (int i : {11, 12, 13, 14}) EXPECT_EQ(lines[i].back(), ' ') << i;
  EXPECT_EQ(lines[14], "Achtung, dabei dürfen keine Leerzeichen im Feld bleiben! ");
  EXPECT_EQ(lines[17], "Viel Spaß");
}

TEST_F(HelpMenuTest, InfoTextKeepsItsLeadingBlank) {
  form.MenuItem7.UserClick();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0], " Morvane Riegenlos, V. 1.03");
}

TEST(Homepage, AddressIsASettingWithABuiltInDefault) {
  UnsetEnvironment("RIEGENLOS_HOMEPAGE");
  const std::string builtIn = HomepageAddress();
  EXPECT_EQ(builtIn.rfind("https://", 0), 0u);
  SetEnvironment("RIEGENLOS_HOMEPAGE", "https://example.net/");
  EXPECT_EQ(HomepageAddress(), "https://example.net/");
  UnsetEnvironment("RIEGENLOS_HOMEPAGE");
}
