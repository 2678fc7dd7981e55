// The Linux shell. The homepage goes to xdg-open. Printing for real: lp hands the export to a CUPS
// server of the test's own (a private socket, a private configuration, a queue that prints PDF into
// a file), touching no system service.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "form_fixture.h"
#include "platform/linux/linux_processes.h"
#include "platform/linux/linux_shell.h"
#include "stand_in_programs.h"

// The spawned cupsd gets this process's environment through it; POSIX leaves its declaration to
// the program.
extern char** environ;

namespace {
// Polls, at most ten seconds, for something another process does.
template <class Condition>
bool WaitFor(Condition done) {
  // The steady clock keeps the limit at ten seconds even if the system time is changed meanwhile.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // Asks once more, so a condition that came true during the last sleep still counts. The
  // condition therefore runs at least twice and must bear repeating.
  return done();
}

// The constructor brings up server and queue, the destructor ends the server. A failed step throws
// nothing but leaves Running() false, so a test has to ask that before it prints.
class PrivateCups {
 public:
  PrivateCups() {
    for (const char* folder : {"spool", "cache", "state", "log", "tmp", "out"})
      std::filesystem::create_directory(dir_.Path() / folder);
    // The filters run as the user lp.
    for (const char* folder : {"tmp", "out"})
      std::filesystem::permissions(dir_.Path() / folder, std::filesystem::perms::all);
    const std::string root = dir_.Path().string();
    // The temporary stream closes at the end of the statement, so the configuration is complete on
    // disk before cupsd starts.
    std::ofstream(dir_ / "cupsd.conf")
        << "Listen " << Socket() << "\nLogLevel warn\nWebInterface No\nBrowsing No\n"
        << "PreserveJobFiles Yes\nDefaultAuthType None\n"
        << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
        << "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
    // FileDevice lets a queue print to a file: address; without it the server refuses the queue
    // that lpadmin sets up below.
    std::ofstream(dir_ / "cups-files.conf")
        << "ServerRoot " << root << "\nRequestRoot " << root << "/spool\nCacheDir " << root
        << "/cache\nStateDir " << root << "/state\nTempDir " << root << "/tmp\nErrorLog " << root
        << "/log/error_log\nAccessLog " << root << "/log/access_log\nPageLog " << root
        << "/log/page_log\nFileDevice Yes\n";
    // argv wants writable char pointers, hence these copies and the arrays below, which must live
    // until the spawn returns.
    std::string conf = dir_ / "cupsd.conf", files = dir_ / "cups-files.conf";
    char program[] = "/usr/sbin/cupsd";
    // With -f cupsd stays in the foreground, so pid_ is the server itself and the destructor can
    // signal and await it.
    char foreground[] = "-f", c[] = "-c", s[] = "-s";
    char* argv[] = {program, foreground, c, conf.data(), s, files.data(), nullptr};
    if (posix_spawn(&pid_, program, nullptr, nullptr, argv, environ) != 0) {
      // After a failed spawn pid_ has no dependable value; 0 tells the destructor that there is
      // nothing to end.
      pid_ = 0;
      return;
    }
    // lpadmin needs a listening server, which the socket's appearance announces. On a timeout pid_
    // stays set, so the destructor still ends the process.
    if (!WaitFor([&] { return std::filesystem::exists(Socket()); })) return;
    // After -p, -E enables the queue and lets it accept jobs; before it, the same option would ask
    // for encryption.
    running_ =
        LinuxProcesses().RunAndWait("/usr/sbin/lpadmin", {"-h", Socket(), "-p", Queue(), "-E", "-v",
                                                          "file://" + Output(), "-P",
                                                          "/usr/share/ppd/cupsfilters/"
                                                          "Generic-PDF_Printer-PDF.ppd"}) == 0;
  }
  ~PrivateCups() {
    if (pid_ == 0) return;
    // This body runs before dir_ is destroyed, and waitpid blocks until the server has gone, so it
    // no longer uses the folder by then.
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  bool Running() const { return running_; }
  std::string Socket() const { return dir_ / "cups.sock"; }
  std::string Queue() const { return "riegenlos-test"; }
  std::string Output() const { return dir_ / "out/print.pdf"; }
  // The document of the first job as the server received it.
  std::string Spooled() const { return ReadFile(dir_ / "spool/d00001-001"); }
  std::string Log() const { return ReadFile(dir_ / "log/error_log"); }

 private:
  TempDir dir_;
  pid_t pid_ = 0;
  bool running_ = false;
};
}  // namespace

TEST(Printing, TheExportArrivesAsAPdfAtTheDefaultPrinter) {
  if (!std::filesystem::exists("/usr/sbin/cupsd") || !std::filesystem::exists("/usr/bin/lp"))
    GTEST_SKIP() << "CUPS is not installed";
  PrivateCups cups;
  if (!cups.Running()) GTEST_SKIP() << "cupsd could not start here:\n" << cups.Log();
  // lp takes the server and, given no -d, the destination from these two variables, which must be
  // set before it starts.
  setenv("CUPS_SERVER", cups.Socket().c_str(), 1);
  setenv("PRINTER", cups.Queue().c_str(), 1);
  TempDir work;
  CurrentFolder here(work.Path());
  const std::string groups = "\"Gruppe 1: \",Jörg,Anna\r\n\"Gruppe 2: \",Ben,\"Cem Can\"\r\n";
  WriteFile("Gruppeneinteilung.txt", groups);
  LinuxProcesses processes;
  LinuxShell(processes).PrintFile("Gruppeneinteilung.txt");
  // The output file can exist half written, so the wait is for the marker that ends a PDF.
  ASSERT_TRUE(WaitFor([&] { return ReadFile(cups.Output()).find("%%EOF") != std::string::npos; }))
      << cups.Log();
  const std::string printed = ReadFile(cups.Output());
  EXPECT_NE(printed.find("%PDF-"), std::string::npos);
  EXPECT_NE(printed.find("JOB NAME = \"Gruppeneinteilung.txt\""), std::string::npos);
  // The spooled copy is compared byte for byte, before any filter's work: the umlaut, quotes and
  // CRLF line ends must arrive unchanged.
  EXPECT_EQ(cups.Spooled(), groups);
  unsetenv("CUPS_SERVER");
  unsetenv("PRINTER");
}

TEST(Printing, LpGetsTheFileAndAMissingLpIsSilent) {
  {
    StandInPrograms programs;
    programs.Add("lp");
    LinuxProcesses processes;
    LinuxShell(processes).PrintFile("Gruppeneinteilung.txt");
    EXPECT_EQ(programs.ArgumentsOf("lp"), "Gruppeneinteilung.txt\n");
  }
  // A copy, because the setenv below may invalidate the pointer getenv returned.
  const std::string path = std::getenv("PATH");
  TempDir empty;
  // With an empty folder as the whole PATH, lp isn't found even where CUPS is installed.
  setenv("PATH", empty.Path().c_str(), 1);
  LinuxProcesses processes;
  EXPECT_NO_THROW(LinuxShell(processes).PrintFile("Gruppeneinteilung.txt"));
  setenv("PATH", path.c_str(), 1);
}

// The homepage goes to the desktop's opener, started without waiting.
class HomepageTest : public testing::Test {
 protected:
  ~HomepageTest() override { unsetenv("RIEGENLOS_HOMEPAGE"); }

  // The order matters: shell is built on processes and form points to shell, so each outlives its
  // user.
  RecordingDialogs dialogs;
  RecordingProcesses processes;
  LinuxShell shell{processes};
  TForm1 form{{.shell = &shell}};
};

TEST_F(HomepageTest, HandsTheSettingsAddressToTheOpener) {
  const std::string address = "https://example.org/klasse?a=1&b=\"2\"";
  setenv("RIEGENLOS_HOMEPAGE", address.c_str(), 1);
  form.MenuItem8.UserClick();
  // Comparing the whole list also catches a second start, or an address split or altered at its &
  // or quotes.
  EXPECT_EQ(processes.started, (std::vector<RecordingProcesses::Start>{{"xdg-open", {address}}}));
  EXPECT_TRUE(dialogs.errorReports.empty());
  EXPECT_TRUE(dialogs.messages.empty());
}
