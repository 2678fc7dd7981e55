// The Windows services for real, in the Wine prefix: the registry, a started program waited for,
// and the shell's verbs reaching a program of the test's own.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <thread>

#include "platform/errors.h"
#include "platform/system.h"
#include "platform/windows/wide.h"
#include "platform/windows/windows_services.h"
#include "temp_dir.h"
#include "windows_registry.h"

namespace {
const std::wstring kOpenWithKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.liste\\OpenWithList";

// A new event of this process's own, named so that a started program can set or wait for it.
class NamedEvent {
 public:
  NamedEvent()
      : name_(L"Riegenlos-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
              std::to_wstring(++count_)),
        handle_(CreateEventW(nullptr, TRUE, FALSE, name_.c_str())) {}
  ~NamedEvent() { CloseHandle(handle_); }
  const std::wstring& Name() const { return name_; }
  bool WaitSet() { return WaitForSingleObject(handle_, 30000) == WAIT_OBJECT_0; }
  void Set() { SetEvent(handle_); }

 private:
  static inline int count_ = 0;
  std::wstring name_;
  HANDLE handle_;
};

// The stand-in program: what it was started with (its record: command line, folder, then the
// arguments), and the events by which it says it started and waits to be let go.
class StandIn {
 public:
  StandIn() {
    SetEnvironmentVariableW(L"RIEGENLOS_STAND_IN_RECORD", (dir_.Path() / L"record.txt").c_str());
    SetEnvironmentVariableW(L"RIEGENLOS_STAND_IN_STARTED", started.Name().c_str());
  }
  ~StandIn() {
    for (const wchar_t* name :
         {L"RIEGENLOS_STAND_IN_RECORD", L"RIEGENLOS_STAND_IN_STARTED", L"RIEGENLOS_STAND_IN_HOLD"})
      SetEnvironmentVariableW(name, nullptr);
  }
  void HoldUntilReleased() {
    SetEnvironmentVariableW(L"RIEGENLOS_STAND_IN_HOLD", release.Name().c_str());
  }
  static std::string Program() { return ProgramFolder() + "stand_in.exe"; }
  std::vector<std::string> Record() {
    std::vector<std::string> lines;
    std::istringstream text(ReadFile(Utf8FromPath(dir_.Path() / L"record.txt")));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
  }

  NamedEvent started, release;

 private:
  TempDir dir_;
};
}  // namespace

TEST(WindowsOpenWith, WritesBothValuesAndLeavesOthersAlone) {
  SetRegistryText(HKEY_CURRENT_USER, kOpenWithKey, L"b", L"Editor.exe");
  SetRegistryText(HKEY_CURRENT_USER, kOpenWithKey, L"a", L"Alt.exe");
  WindowsOpenWith().Register();
  EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, kOpenWithKey, L"a"), L"Riegenlos64.exe");
  EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, kOpenWithKey, L"MRUList"), L"a");
  EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, kOpenWithKey, L"b"), L"Editor.exe");
  RegDeleteTreeW(HKEY_CURRENT_USER,
                 L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer"
                 L"\\FileExts\\.liste");
}

// "Notepad.exe" is found by the system's search for programs, which looks in the current folder
// before the system's: there the test's stand-in takes its name. It proves the wait by not
// ending until the test has seen the editor still waiting.
TEST(WindowsTextEditor, StartsNotepadInTheCurrentFolderAndWaitsUntilItHasEnded) {
  StandIn standIn;
  standIn.HoldUntilReleased();
  TempDir folder;
  std::filesystem::copy_file(PathFromUtf8(StandIn::Program()), folder.Path() / L"Notepad.exe");
  CurrentFolder here(folder.Path());
  WindowsProcesses processes;
  std::atomic<bool> returned = false;
  std::thread exportThread([&] {
    WindowsTextEditor(processes).ShowAndWait("Gruppeneinteilung.txt");
    returned = true;
  });
  ASSERT_TRUE(standIn.started.WaitSet()) << "the stand-in did not start";
  EXPECT_FALSE(returned) << "returned while the editor still runs";
  standIn.release.Set();
  exportThread.join();
  EXPECT_TRUE(returned);
  const std::vector<std::string> record = standIn.Record();
  ASSERT_EQ(record.size(), 3u);
  EXPECT_EQ(record[0], "\"Notepad.exe\"  Gruppeneinteilung.txt");
  EXPECT_EQ(PathFromUtf8(record[1]), folder.Path()) << "the current folder is inherited";
  EXPECT_EQ(record[2], "Gruppeneinteilung.txt");
}

TEST(WindowsProcesses, RunsWithArgumentsAsTypedAndReturnsTheExitCode) {
  StandIn standIn;
  WindowsProcesses processes;
  EXPECT_EQ(processes.RunAndWait(StandIn::Program(), {"Schüler.liste", "Anna Maria", "Jörg"}), 7);
  const std::vector<std::string> record = standIn.Record();
  ASSERT_EQ(record.size(), 5u);
  EXPECT_EQ(record[0], "\"" + StandIn::Program() + "\"  Schüler.liste \"Anna Maria\" Jörg");
  EXPECT_EQ(std::vector<std::string>(record.begin() + 2, record.end()),
            (std::vector<std::string>{"Schüler.liste", "Anna Maria", "Jörg"}));
}

TEST(WindowsProcesses, AMissingProgramIsErrorCodeTwo) {
  try {
    WindowsProcesses().RunAndWait("Riegenlos-fehlt.exe", {"Gruppeneinteilung.txt"});
    ADD_FAILURE() << "no error";
  } catch (const EExecError& e) {
    EXPECT_STREQ(
        e.what(),
        "Failed to execute \"\"Riegenlos-fehlt.exe\"  Gruppeneinteilung.txt\", error code: 2");
  }
}

// Wine reads file types from HKEY_CLASSES_ROOT only (it does not merge the user's classes): the
// test extension and its verbs go there, under names of this process, and are removed after.
class WindowsShellTest : public testing::Test {
 protected:
  WindowsShellTest() {
    SetRegistryText(HKEY_CLASSES_ROOT, extension_, L"", type_);
    for (const wchar_t* verb : {L"open", L"print"})
      SetRegistryText(HKEY_CLASSES_ROOT, type_ + L"\\shell\\" + verb + L"\\command", L"",
                      L"\"" + Wide(StandIn::Program()) + L"\" " + verb + L" \"%1\"");
    WriteFile(dir_ / FileName(), "1,Jörg\r\n");
  }
  ~WindowsShellTest() override {
    RegDeleteTreeW(HKEY_CLASSES_ROOT, extension_.c_str());
    RegDeleteTreeW(HKEY_CLASSES_ROOT, type_.c_str());
  }
  std::string FileName() const { return "Jörg" + Utf8(extension_); }

  TempDir dir_;
  CurrentFolder here{dir_.Path()};
  const std::wstring type_ = L"Riegenlos.Test" + std::to_wstring(GetCurrentProcessId());
  const std::wstring extension_ = L".riegenlos" + std::to_wstring(GetCurrentProcessId());
};

TEST_F(WindowsShellTest, PrintAndOpenReachTheVerbsCommandWithTheFile) {
  WindowsShell shell;
  struct Case {
    const char* verb;
    void (WindowsShell::*call)(const std::string&);
  };
  for (const Case& c :
       {Case{"print", &WindowsShell::PrintFile}, Case{"open", &WindowsShell::OpenWebAddress}}) {
    SCOPED_TRACE(c.verb);
    StandIn standIn;
    (shell.*c.call)(FileName());
    ASSERT_TRUE(standIn.started.WaitSet()) << "the verb's command did not start";
    const std::vector<std::string> record = standIn.Record();
    ASSERT_GE(record.size(), 4u);
    EXPECT_EQ(record[2], c.verb);
    EXPECT_EQ(PathFromUtf8(record[3]).filename(), PathFromUtf8(FileName()));
    EXPECT_EQ(ReadFile(record[3]), "1,Jörg\r\n") << "the file itself reached it";
  }
}
