// The text editor for real: the setting, the desktop's default application through GIO, and the
// wait, with stand-in programs of ours.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/errors.h"
#include "platform/linux/linux_processes.h"
#include "platform/linux/linux_text_editor.h"
#include "stand_in_programs.h"

class LinuxTextEditorTest : public testing::Test {
 protected:
  ~LinuxTextEditorTest() override { unsetenv("RIEGENLOS_EDITOR"); }

  StandInPrograms programs;
  TempDir work;
  CurrentFolder here{work.Path()};
  LinuxProcesses processes;
  LinuxTextEditor editor{processes};
};

TEST_F(LinuxTextEditorTest, TheSettingNamesTheEditorAndItsArgumentsAndTheExportWaitsForIt) {
  // It records its arguments and folder, and only then, a moment later, that it has ended.
  programs.Add("editor", "pwd > \"$dir/editor.folder\"");
  programs.Add("ended", "");
  setenv("RIEGENLOS_EDITOR", "editor  --wait -n", 1);
  std::ofstream(programs.Folder() / "editor", std::ios::app)
      << "sleep 0.2\nended\n";  // after recording its arguments
  editor.ShowAndWait("Gruppeneinteilung.txt");
  EXPECT_TRUE(programs.Ran("ended")) << "returned before the editor had ended";
  EXPECT_EQ(ReadFile(programs.Folder() / "editor.args"), "--wait\n-n\nGruppeneinteilung.txt\n");
  EXPECT_EQ(ReadFile(programs.Folder() / "editor.folder"),
            std::filesystem::canonical(work.Path()).string() + "\n");
}

TEST_F(LinuxTextEditorTest, AnEditorThatCannotStartGivesTheSystemsErrorCode) {
  setenv("RIEGENLOS_EDITOR", "riegenlos-no-such-editor", 1);
  try {
    editor.ShowAndWait("Gruppeneinteilung.txt");
    ADD_FAILURE() << "started";
  } catch (const EExecError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Failed to execute \"\"riegenlos-no-such-editor\"  Gruppeneinteilung.txt\", "
              "error code: 2");
  }
}

// GIO reads the XDG folders once per process; ctest runs each test in a process of its own.
TEST_F(LinuxTextEditorTest, WithoutTheSettingTheDesktopsDefaultForPlainTextShowsTheFile) {
  TempDir data, config, system;
  std::filesystem::create_directories(data.Path() / "applications");
  std::ofstream(data / "applications/test-editor.desktop")
      << "[Desktop Entry]\nType=Application\nName=Testeditor\n"
         "Exec=editor --title=%c \"a \\\\\"b\\\\\"\" %f %i\nMimeType=text/plain;\n";
  std::ofstream(config / "mimeapps.list")
      << "[Default Applications]\ntext/plain=test-editor.desktop\n";
  setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
  setenv("XDG_DATA_DIRS", system.Path().c_str(), 1);  // none of the machine's own editors
  setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
  programs.Add("editor");
  EXPECT_EQ(LinuxTextEditor::Command("Gruppeneinteilung.txt"),
            (std::vector<std::string>{"editor", "--title=Testeditor", "a \"b\"",
                                      "Gruppeneinteilung.txt"}));
  editor.ShowAndWait("Gruppeneinteilung.txt");
  EXPECT_EQ(ReadFile(programs.Folder() / "editor.args"),
            "--title=Testeditor\na \"b\"\nGruppeneinteilung.txt\n");
}

TEST_F(LinuxTextEditorTest, ADesktopWithoutADefaultEditorHandsTheFileToXdgOpen) {
  TempDir empty;
  for (const char* folder : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME"})
    setenv(folder, empty.Path().c_str(), 1);
  EXPECT_EQ(LinuxTextEditor::Command("Gruppeneinteilung.txt"),
            (std::vector<std::string>{"xdg-open", "Gruppeneinteilung.txt"}));
}

// Without GIO the desktop's default application is not known: xdg-open opens the file.
TEST_F(LinuxTextEditorTest, WithoutGioTheFileGoesToXdgOpen) {
  if (getuid() != 0) GTEST_SKIP() << "needs root, for a mount namespace";
  ExpectWithoutLibrary(
      "libgio-2.0.so.0",
      [&] {
        for (const std::string& word : editor.Command("Gruppeneinteilung.txt"))
          std::fprintf(stderr, "[%s]", word.c_str());
        return true;
      },
      "^\\[xdg-open\\]\\[Gruppeneinteilung.txt\\]$");
}
