#include "app/command_line.h"

#include <gtest/gtest.h>

#include "temp_dir.h"

TEST(CommandLine, AFileOrWhatFollowsTwoDashesIsNeverTheToolkits) {
  TempDir dir;
  WriteFile(dir / "-reverse", "1,Anna\r\n");
  WriteFile(dir / "7b.liste", "1,Anna\r\n");
  using Args = std::vector<std::string>;
  struct Case {
    Args arguments, toolkit, program;
  };
  const Case cases[] = {
      {{}, {}, {}},
      {{dir / "-reverse"}, {}, {dir / "-reverse"}},
      {{"-style", "fusion", dir / "7b.liste", "-reverse"},
       {"-style", "fusion"},
       {dir / "7b.liste", "-reverse"}},
      {{"-reverse", "--", "-style"}, {"-reverse"}, {"-style"}},
      {{"--", "--"}, {}, {"--"}},
      {{"fehlt.liste"}, {"fehlt.liste"}, {}},  // the toolkit leaves it: the program reports it
  };
  for (const Case& c : cases) {
    const CommandLine line = SplitCommandLine(c.arguments);
    EXPECT_EQ(line.toolkit, c.toolkit);
    EXPECT_EQ(line.program, c.program);
  }
}

// Started from the menu, an installed program works in the documents folder, not in the home
// folder; any other start keeps its folder.
TEST(WorkingFolder, AnInstalledProgramStartedInTheHomeFolderWorksInTheDocuments) {
  struct Case {
    const char* what;
    bool installed;
    const char* current;
    const char* documents;
    std::optional<std::filesystem::path> expected;
  };
  const Case cases[] = {
      {"from the menu", true, "/home/lehrer", "/home/lehrer/Dokumente/", "/home/lehrer/Dokumente/"},
      {"from the menu, written with a separator", true, "/home/lehrer/", "/home/lehrer/Dokumente",
       "/home/lehrer/Dokumente"},
      {"a build", false, "/home/lehrer", "/home/lehrer/Dokumente/", std::nullopt},
      {"a terminal in another folder", true, "/home/lehrer/7b", "/home/lehrer/Dokumente/",
       std::nullopt},
      {"no documents folder but the home folder", true, "/home/lehrer", "/home/lehrer/",
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(WorkingFolder(c.installed, c.current, "/home/lehrer", c.documents), c.expected);
  }
}
