#include <gtest/gtest.h>

#include <cstdlib>

#include "form_fixture.h"
#include "platform/linux/linux_open_with.h"
#include "platform/linux/linux_processes.h"
#include "stand_in_programs.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

class OpenWithTest : public testing::Test {
 protected:
  OpenWithTest() { setenv("XDG_DATA_HOME", dir.Path().c_str(), 1); }
  ~OpenWithTest() override { unsetenv("XDG_DATA_HOME"); }

  std::string DesktopFile() { return dir / "applications/riegenlos-local.desktop"; }
  std::string MimeFile() { return dir / "mime/packages/riegenlos-liste.xml"; }

  TempDir dir;
  RecordingDialogs dialogs;
  RecordingProcesses processes;
};

TEST_F(OpenWithTest, StartWritesDesktopEntryAndMimeTypeOnce) {
  LinuxOpenWith openWith("/opt/riegenlos/bin/riegenlos", processes);
  TForm1 form({.openWith = &openWith});
  EXPECT_EQ(ReadFile(DesktopFile()),
            "[Desktop Entry]\nType=Application\nName=Riegenlos\n"
            "Comment=Gruppenbildung per Zufallsgenerator\n"
            "Exec=\"/opt/riegenlos/bin/riegenlos\" %f\n"
            "MimeType=application/x-riegenlos-liste;\nTerminal=false\nCategories=Education;\n");
  const std::string mime = ReadFile(MimeFile());
  EXPECT_NE(mime.find("<mime-type type=\"application/x-riegenlos-liste\">"), std::string::npos);
  EXPECT_NE(mime.find("<glob pattern=\"*.liste\"/>"), std::string::npos);
  using Start = RecordingProcesses::Start;
  const std::vector<Start> refreshes = {
      {"update-desktop-database", {dir / "applications"}},
      {"update-mime-database", {dir / "mime"}},
  };
  EXPECT_EQ(processes.started, refreshes);

  // Unchanged files are not written again.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
  fs::last_write_time(DesktopFile(), old);
  fs::last_write_time(MimeFile(), old);
  TForm1 again({.openWith = &openWith});
  EXPECT_EQ(fs::last_write_time(DesktopFile()), old);
  EXPECT_EQ(fs::last_write_time(MimeFile()), old);
  EXPECT_EQ(processes.started, refreshes) << "no cache to refresh";

  // A moved program rewrites its entry, and only that cache is refreshed.
  LinuxOpenWith moved("/home/lehrer/riegenlos", processes);
  TForm1 third({.openWith = &moved});
  EXPECT_NE(ReadFile(DesktopFile()).find("Exec=\"/home/lehrer/riegenlos\" %f\n"),
            std::string::npos);
  EXPECT_EQ(processes.started.size(), 3u);
  EXPECT_EQ(processes.started.back(), refreshes.front());
  EXPECT_TRUE(dialogs.errorReports.empty());
}

TEST(XdgDesktopEntry, QuotesTheExecutablePath) {
  const std::string path = "/home/A B/$x/\"q\"/%d/back\\slash/`t`\n";
  const std::string entry = LinuxOpenWith::DesktopEntry(path);
  EXPECT_EQ(LinuxOpenWith::EntryProgram(entry), path) << "read back";
  EXPECT_EQ(LinuxOpenWith::EntryProgram("[Desktop Entry]\nExec=riegenlos %f\n"), std::nullopt)
      << "an entry not of ours";
  // Quoted with \ before " ` $ \, %% for %, then every \ doubled as a string value.
  EXPECT_NE(
      entry.find(
          "Exec=\"/home/A B/\\\\$x/\\\\\"q\\\\\"/%%d/back\\\\\\\\slash/\\\\`t\\\\`\\n\" %f\n"),
      std::string::npos)
      << entry;
}

TEST_F(OpenWithTest, FailureIsSilentAndStartGoesOn) {
  WriteFile(dir / "file", "");
  setenv("XDG_DATA_HOME", (dir / "file").c_str(), 1);  // a file where the folder should be
  LinuxOpenWith openWith("/opt/riegenlos", processes);
  PictureCounter = 0;
  TForm1 form({.openWith = &openWith});
  EXPECT_TRUE(dialogs.errorReports.empty());
  EXPECT_EQ(PictureCounter, 4);
  EXPECT_TRUE(form.Timer1.Enabled());
}

TEST_F(OpenWithTest, TheCacheToolsRunOnTheDataFolders) {
  StandInPrograms programs;
  programs.Add("update-desktop-database");
  programs.Add("update-mime-database");
  LinuxProcesses system;
  LinuxOpenWith openWith("/opt/riegenlos", system);
  openWith.Register();
  EXPECT_EQ(programs.ArgumentsOf("update-desktop-database"), dir / "applications" + "\n");
  EXPECT_EQ(programs.ArgumentsOf("update-mime-database"), dir / "mime" + "\n");
}

TEST_F(OpenWithTest, AnInstalledProgramWithItsPackagesEntryWritesNothing) {
  TempDir prefix;
  fs::create_directories(prefix.Path() / "bin");
  fs::create_directories(prefix.Path() / "share/applications");
  WriteFile(prefix / "share/applications/riegenlos.desktop", "[Desktop Entry]\n");
  LinuxOpenWith installed(prefix / "bin/riegenlos", processes);
  TForm1 form({.openWith = &installed});
  EXPECT_FALSE(fs::exists(DesktopFile()));
  EXPECT_FALSE(fs::exists(MimeFile()));
  EXPECT_TRUE(processes.started.empty());

  // The same program without the package's entry (copied by hand) still offers itself.
  fs::remove(prefix / "share/applications/riegenlos.desktop");
  TForm1 copied({.openWith = &installed});
  EXPECT_TRUE(fs::exists(DesktopFile()));
}

// The package's entry is riegenlos.desktop: an entry of ours under that id (earlier versions wrote
// one) would hide it, so it goes; a teacher's own entry of that name stays.
TEST_F(OpenWithTest, AnEntryOfOursUnderThePackagesIdIsRemoved) {
  const std::string shadowing = dir / "applications/riegenlos.desktop";
  fs::create_directories(dir.Path() / "applications");
  WriteFile(shadowing, LinuxOpenWith::DesktopEntry("/home/lehrer/alt/riegenlos"));
  LinuxOpenWith openWith("/opt/riegenlos/riegenlos", processes);
  TForm1 form({.openWith = &openWith});
  EXPECT_FALSE(fs::exists(shadowing));
  EXPECT_TRUE(fs::exists(DesktopFile()));

  WriteFile(shadowing, "[Desktop Entry]\nName=Meins\nExec=riegenlos %f\n");
  TForm1 again({.openWith = &openWith});
  EXPECT_EQ(ReadFile(shadowing), "[Desktop Entry]\nName=Meins\nExec=riegenlos %f\n");
}

// An entry whose program is gone (a build folder deleted) starts nothing: a build replaces it, an
// installed program removes it. One whose program still exists stays for either.
TEST_F(OpenWithTest, AnEntryWhoseProgramIsGoneIsReplacedAndALiveOneStays) {
  TempDir other;
  const std::string alive = other / "riegenlos";
  WriteFile(alive, "#!/bin/sh\n");
  fs::permissions(alive, fs::perms::owner_all);
  fs::create_directories(dir.Path() / "applications");
  WriteFile(DesktopFile(), LinuxOpenWith::DesktopEntry(alive));
  LinuxOpenWith build("/home/lehrer/riegenlos/build/riegenlos", processes);
  TForm1 form({.openWith = &build});
  EXPECT_EQ(LinuxOpenWith::EntryProgram(ReadFile(DesktopFile())), alive) << "alive: stays";

  fs::remove(alive);
  TForm1 again({.openWith = &build});
  EXPECT_EQ(LinuxOpenWith::EntryProgram(ReadFile(DesktopFile())),
            "/home/lehrer/riegenlos/build/riegenlos")
      << "gone: replaced";

  TempDir prefix;
  fs::create_directories(prefix.Path() / "bin");
  fs::create_directories(prefix.Path() / "share/applications");
  WriteFile(prefix / "share/applications/riegenlos.desktop", "[Desktop Entry]\n");
  LinuxOpenWith installed(prefix / "bin/riegenlos", processes);
  processes.started.clear();
  TForm1 third({.openWith = &installed});
  EXPECT_FALSE(fs::exists(DesktopFile())) << "the package's entry serves";
  EXPECT_EQ(processes.started, (std::vector<RecordingProcesses::Start>{
                                   {"update-desktop-database", {dir / "applications"}}}));
}
