/*
 * Checks the texts behind two help menu items and how the program finds its homepage. The menu
 * tests click an item and read the message that the recording dialogs caught. The homepage tests
 * follow the address from the environment setting, through the search for the page on disk, to its
 * encoding as a file address.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "environment.h"
#include "form_fixture.h"
#include "platform/system.h"
#include "temp_dir.h"

using HelpMenuTest = FormTest;

namespace {
constexpr char kSeparator = std::filesystem::path::preferred_separator;
}

TEST_F(HelpMenuTest, HelpTextShowsItsEighteenLinesByteForByte) {
  form.MenuItem6.UserClick();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  const std::string& text = dialogs.messages[0];
  EXPECT_EQ(dialogs.captions[0], "Riegenlos");

  std::vector<std::string> lines;
  // The last line has no CR LF after it: find then returns npos, substr takes the rest, and the
  // loop ends after storing it.
  for (size_t start = 0;;) {
    const size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  ASSERT_EQ(lines.size(), 18u);
  // This compares just the first line feed; a bare one further down would leave two lines unsplit
  // and miss the count of 18.
  EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1) << "lines end with CR LF";
  const std::string indent(26, ' ');
  EXPECT_EQ(lines[0], "Was der Riegenlos kann!");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[4], indent + "wähle die gewünschte Methode,");
  EXPECT_EQ(lines[5], indent + "bestimme die Zahl - ");
  EXPECT_EQ(lines[6], indent + "[Gruppen bilden] klicken - fertig.");
  EXPECT_EQ(lines[7], "Hat der Zufallsgenerator ungeschickt gewürfelt?  Eine Nachbearbeitung");
  EXPECT_EQ(lines[10], "Notfalls [Gruppen bilden]erneut klicken :-).");
  // These lines end in a blank that is easily lost when the text is edited.
  for (int i : {11, 12, 13, 14}) EXPECT_EQ(lines[i].back(), ' ') << i;
  EXPECT_EQ(lines[14], "Achtung, dabei dürfen keine Leerzeichen im Feld bleiben! ");
  EXPECT_EQ(lines[17], "Viel Spaß");
}

TEST_F(HelpMenuTest, InfoTextKeepsItsLeadingBlank) {
  form.MenuItem7.UserClick();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0], " Morvane Riegenlos, V. 1.03");
}

TEST(Homepage, TheSettingOverridesThePageThatComesWithTheProgram) {
  // The environment belongs to the whole process, so a value from outside is cleared first and the
  // test's own is removed at the end.
  UnsetEnvironment("RIEGENLOS_HOMEPAGE");
  const std::string page = HomepageAddress();
  // The folder depends on where the test program runs, so only both ends of the address are fixed.
  EXPECT_TRUE(page.starts_with("file:///") && page.ends_with("/riegenlos.html")) << page;
  SetEnvironment("RIEGENLOS_HOMEPAGE", "https://example.net/");
  EXPECT_EQ(HomepageAddress(), "https://example.net/");
  UnsetEnvironment("RIEGENLOS_HOMEPAGE");
}

// The installed layout (bin/ beside share/riegenlos/) wins; without it the page beside the
// program is meant, as in a build folder or a portable copy.
TEST(Homepage, PageIsFoundInTheInstalledLayoutElseBesideTheProgram) {
  TempDir prefix;
  std::filesystem::create_directories(PathFromUtf8(prefix / "bin"));
  // HomepageFile appends the file name directly, so the folder has to end with a separator.
  // Nothing exists in bin yet: the fallback path is returned without a check that the page is
  // there.
  const std::string bin = prefix / "bin" + kSeparator;
  EXPECT_EQ(HomepageFile(bin), bin + "riegenlos.html");

  std::filesystem::create_directories(PathFromUtf8(prefix / "share/riegenlos/riegenlos.html"));
  EXPECT_EQ(HomepageFile(bin), bin + "riegenlos.html") << "a folder is no page";
  // The folder must go before a file can take its name; its parent stays for the write below.
  std::filesystem::remove(PathFromUtf8(prefix / "share/riegenlos/riegenlos.html"));

  WriteFile(prefix / "share/riegenlos/riegenlos.html", "<html></html>");
  // Only the expected side is normalised, so a result that still went through "bin/.." would not
  // match.
  EXPECT_EQ(PathFromUtf8(HomepageFile(bin)),
            PathFromUtf8(prefix / "share/riegenlos/riegenlos.html").lexically_normal());
}

TEST(Homepage, FileAddressesEncodeWhatABrowserWouldMisread) {
#ifdef _WIN32
  EXPECT_EQ(FileAddress("C:\\Program Files\\Riegenlos\\riegenlos.html"),
            "file:///C:/Program%20Files/Riegenlos/riegenlos.html");
#else
  EXPECT_EQ(FileAddress("/usr/share/riegenlos/riegenlos.html"),
            "file:///usr/share/riegenlos/riegenlos.html");
  // A backslash is an ordinary character in names here and becomes %5C, while slashes stay. "#"
  // and "?" would start a fragment or a query, "%" an escape, and "ö" is encoded as its two UTF-8
  // bytes.
  EXPECT_EQ(FileAddress("/home/Jörg/Klasse 7b#1?%/a\\b.html"),
            "file:///home/J%C3%B6rg/Klasse%207b%231%3F%25/a%5Cb.html");
#endif
}
