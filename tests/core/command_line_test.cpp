#include "app/command_line.h"

#include <gtest/gtest.h>

#include "class_list/class_list.h"
#include "platform/services.h"
#include "platform/system.h"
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
      {"no documents folder at all", true, "/home/lehrer", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(WorkingFolder(c.installed, c.current, "/home/lehrer", c.documents), c.expected);
  }
}

// On Windows the menu's shortcut and the file manager start the program in its own folder: the
// installed program and a copy on a stick that cannot be written move to the documents; a copy
// that may write beside itself stays there.
TEST(WorkingFolder, StartedInItsOwnFolderTheProgramWorksWhereItKeepsTheLists) {
  struct TeachersDocuments : UserFolders {
    std::string Documents() override { return "/home/lehrer/Dokumente/"; }
  } documents;
  TempDir copy;
  const std::string programFolder = Utf8FromPath(copy.Path() / "");
  const std::string lists = ListsFolder(programFolder, &documents);
  EXPECT_EQ(WorkingFolder(lists != programFolder, copy.Path(), programFolder, lists), std::nullopt)
      << "a portable copy in a folder it may write";

  WriteFile(copy / "installiert.txt", "Riegenlos ist hier installiert.");
  const std::string installedLists = ListsFolder(programFolder, &documents);
  EXPECT_EQ(
      WorkingFolder(installedLists != programFolder, copy.Path(), programFolder, installedLists),
      "/home/lehrer/Dokumente/");
}

// A class list named relative to the folder the program started in is still found after the move.
TEST(WorkingFolder, AListNamedOnTheCommandLineKeepsItsFolder) {
  TempDir started, documents;
  CurrentFolder here(started.Path());
  std::vector<std::string> arguments = {"7b.liste", "--"};
  WorkIn(documents.Path(), arguments);
  EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), documents.Path()));
  EXPECT_EQ(PathFromUtf8(arguments[0]), started.Path() / "7b.liste");
  EXPECT_EQ(arguments[1], "--") << "only the class list";
}
