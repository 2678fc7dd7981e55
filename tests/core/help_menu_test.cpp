#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "form_fixture.h"
#include "platform/linux/linux_shell.h"

namespace fs = std::filesystem;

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

// The homepage goes to the desktop's opener: a script of ours stands in for it on PATH.
class HomepageTest : public testing::Test {
 protected:
  HomepageTest() {
    char pattern[] = "/tmp/riegenlos-homepage-XXXXXX";
    dir = mkdtemp(pattern);
    oldPath = std::getenv("PATH");
  }
  ~HomepageTest() override {
    setenv("PATH", oldPath.c_str(), 1);
    unsetenv("RIEGENLOS_HOMEPAGE");
    fs::remove_all(dir);
  }

  RecordingDialogs dialogs;
  LinuxShell shell;
  TForm1 form{{.shell = &shell}};
  fs::path dir;
  std::string oldPath;
};

TEST_F(HomepageTest, OpensTheSettingsAddressWithoutWaiting) {
  const fs::path opener = dir / "xdg-open";
  std::ofstream(opener)
      << "#!/bin/sh\nsleep 1\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/opened.tmp\"\n"
         "mv \"$(dirname \"$0\")/opened.tmp\" \"$(dirname \"$0\")/opened\"\n";
  fs::permissions(opener, fs::perms::owner_all);
  setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
  const std::string address = "https://example.org/klasse?a=1&b=\"2\"";
  setenv("RIEGENLOS_HOMEPAGE", address.c_str(), 1);

  form.MenuItem8.UserClick();
  EXPECT_FALSE(fs::exists(dir / "opened")) << "the handler returned before the opener finished";
  for (int i = 0; i < 100 && !fs::exists(dir / "opened"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::stringstream opened;
  opened << std::ifstream(dir / "opened").rdbuf();
  EXPECT_EQ(opened.str(), address);
  EXPECT_TRUE(dialogs.errorReports.empty());
}

TEST_F(HomepageTest, MissingBrowserReportsNothing) {
  setenv("PATH", dir.c_str(), 1);  // no opener anywhere
  form.MenuItem8.UserClick();
  EXPECT_TRUE(dialogs.errorReports.empty());
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST(Homepage, AddressIsASettingWithABuiltInDefault) {
  unsetenv("RIEGENLOS_HOMEPAGE");
  const std::string builtIn = HomepageAddress();
  EXPECT_EQ(builtIn.rfind("https://", 0), 0u);
  setenv("RIEGENLOS_HOMEPAGE", "https://example.net/", 1);
  EXPECT_EQ(HomepageAddress(), "https://example.net/");
  unsetenv("RIEGENLOS_HOMEPAGE");
}
