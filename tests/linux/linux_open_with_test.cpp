#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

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
            "MimeType=application/x-riegenlos-liste;\nTerminal=false\nCategories=Education;\n"
            "X-Riegenlos-Generated=true\n");
  const std::string mime = ReadFile(MimeFile());
  EXPECT_NE(mime.find("<mime-type type=\"application/x-riegenlos-liste\">"), std::string::npos);
  EXPECT_NE(mime.find("<glob pattern=\"*.liste\"/>"), std::string::npos);
  using Start = RecordingProcesses::Start;
  const std::vector<Start> refreshes = {
      {"timeout", {"--kill-after=2", "10", "update-desktop-database", dir / "applications"}},
      {"timeout", {"--kill-after=2", "10", "update-mime-database", dir / "mime"}},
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

// A cache tool that never ends (blocked on a FIFO planted in the applications folder) is ended
// after its bound: no process of the program's waits on for good.
TEST_F(OpenWithTest, ACacheToolThatHangsIsEnded) {
  StandInPrograms programs;
  programs.Add("update-desktop-database", "echo $$ > \"$dir/pid\"; exec sleep 600");
  programs.Add("update-mime-database");
  LinuxProcesses system;
  LinuxOpenWith openWith("/opt/riegenlos", system);
  openWith.Register();
  const std::string pidFile = programs.Folder() / "pid";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!fs::exists(pidFile) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const pid_t tool = std::stoi(ReadFile(pidFile));
  ASSERT_EQ(kill(tool, 0), 0) << "it hangs";
  bool running = true;
  while (running && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    running = kill(tool, 0) == 0;
  }
  EXPECT_FALSE(running) << "ended within 30 s";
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
  EXPECT_EQ(
      processes.started,
      (std::vector<RecordingProcesses::Start>{
          {"timeout", {"--kill-after=2", "10", "update-desktop-database", dir / "applications"}}}));
}

// What stands under the entry's name and is not an entry of ours is left alone and never written
// through: a link to a teacher's file, a FIFO (which blocked the start), a link to a device
// (which was read without end), a teacher's own entry or one of ours the teacher edited.
TEST_F(OpenWithTest, WhatIsNotAnEntryOfOursIsLeftAlone) {
  TempDir home;
  const std::string bashrc = home / ".bashrc";
  const std::string edited =
      LinuxOpenWith::DesktopEntry("/opt/riegenlos/riegenlos") + "Name[de]=Gruppen losen\n";
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> make;
  };
  const Case cases[] = {
      {"a link to the teacher's .bashrc",
       [&](const std::string& path) { fs::create_symlink(bashrc, path); }},
      {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
      {"a link to /dev/zero",
       [](const std::string& path) { fs::create_symlink("/dev/zero", path); }},
      {"an entry of ours the teacher edited",
       [&](const std::string& path) { WriteFile(path, edited); }},
      {"the teacher's own entry",
       [](const std::string& path) {
         WriteFile(path, "[Desktop Entry]\nName=Meins\nExec=\"/opt/riegenlos\" %f\n");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir.Path() / "applications");
    fs::create_directories(dir.Path() / "applications");
    WriteFile(bashrc, "alias ll='ls -l'\n");
    c.make(DesktopFile());
    const auto before = fs::symlink_status(DesktopFile()).type();
    const std::string content = before == fs::file_type::regular ? ReadFile(DesktopFile()) : "";
    // In a child process that a blocked or endless read cannot keep for longer than 3 seconds.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
          alarm(3);
          LinuxOpenWith("/opt/riegenlos/riegenlos", processes).Register();
          std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(fs::symlink_status(DesktopFile()).type(), before);
    if (before == fs::file_type::regular) {
      EXPECT_EQ(ReadFile(DesktopFile()), content);
    }
    EXPECT_EQ(ReadFile(bashrc), "alias ll='ls -l'\n");
  }
  // The package's id, the same: a teacher's entry there stays.
  const std::string shadowing = dir / "applications/riegenlos.desktop";
  WriteFile(shadowing, edited);
  LinuxOpenWith openWith("/opt/riegenlos/riegenlos", processes);
  openWith.Register();
  EXPECT_EQ(ReadFile(shadowing), edited);
}

// An entry of ours at a link (the data folder shared with others, who planted it) replaces the
// link; the file it pointed at keeps its content.
TEST_F(OpenWithTest, AStaleEntryAtALinkReplacesTheLinkNotItsTarget) {
  TempDir elsewhere;
  const std::string target = elsewhere / "riegenlos-local.desktop";
  WriteFile(target, LinuxOpenWith::DesktopEntry("/nicht/mehr/da/riegenlos"));
  fs::create_directories(dir.Path() / "applications");
  fs::create_symlink(target, DesktopFile());
  LinuxOpenWith openWith("/opt/riegenlos/riegenlos", processes);
  openWith.Register();
  EXPECT_EQ(fs::symlink_status(DesktopFile()).type(), fs::file_type::regular);
  EXPECT_EQ(LinuxOpenWith::EntryProgram(ReadFile(DesktopFile())), "/opt/riegenlos/riegenlos");
  EXPECT_EQ(ReadFile(target), LinuxOpenWith::DesktopEntry("/nicht/mehr/da/riegenlos"));
}

// A relative XDG_DATA_HOME is to be ignored: the files go to ~/.local/share, none into the
// current folder.
TEST_F(OpenWithTest, ARelativeDataHomeIsIgnored) {
  TempDir home, work;
  CurrentFolder here{work.Path()};
  const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", home.Path().c_str(), 1);
  setenv("XDG_DATA_HOME", "daten", 1);
  LinuxOpenWith openWith("/opt/riegenlos/riegenlos", processes);
  openWith.Register();
  setenv("HOME", oldHome.c_str(), 1);
  EXPECT_EQ(FilesIn(work.Path()), 0u);
  EXPECT_TRUE(fs::exists(home / ".local/share/applications/riegenlos-local.desktop"));
  EXPECT_TRUE(fs::exists(home / ".local/share/mime/packages/riegenlos-liste.xml"));
}
