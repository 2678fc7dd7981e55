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
