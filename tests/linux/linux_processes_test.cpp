// Child processes for real: stand-in programs on PATH record how they were started.
#include <gtest/gtest.h>

#include "platform/linux/linux_processes.h"
#include "recording_dialogs.h"
#include "stand_in_programs.h"

TEST(LinuxProcesses, StartsTheProgramOnPathWithItsArgumentsAsTheyAreAndDoesNotWait) {
  StandInPrograms programs;
  // It records only once the test lets it go on: the start must return before that.
  programs.Add("opener", "while [ ! -e \"$dir/go\" ]; do sleep 0.01; done");
  const std::vector<std::string> arguments = {"https://example.org/?a=1&b=2", "two words",
                                              "$HOME; echo \"x\"", ""};
  LinuxProcesses().StartDetached("opener", arguments);
  EXPECT_FALSE(programs.Ran("opener"));
  WriteFile(programs.Folder() / "go", "");
  EXPECT_EQ(programs.ArgumentsOf("opener"),
            "https://example.org/?a=1&b=2\ntwo words\n$HOME; echo \"x\"\n\n");
}

TEST(LinuxProcesses, AMissingProgramGoesUnreported) {
  StandInPrograms programs;
  EXPECT_NO_THROW(LinuxProcesses().StartDetached("riegenlos-no-such-program", {"x"}));
}

// The wait for a program (the text editor) keeps the window alive between short waits: it is
// painted and answers the desktop, which would otherwise offer to end the program.
TEST(LinuxProcesses, TheWaitForAProgramKeepsTheWindowAlive) {
  RecordingDialogs toolkit;
  int exitCode = -1;
  const auto wait = [&] {
    exitCode = LinuxProcesses().RunAndWait("sh", {"-c", "sleep 0.3; exit 3"});
  };
  Application().RunBlocking(wait);
  EXPECT_EQ(exitCode, 3);
  EXPECT_GE(toolkit.keptAlive, 5) << "0.3 s of waiting, kept alive every 20 ms";
}
