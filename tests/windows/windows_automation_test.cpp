// The COM client for real: a test automation server of ours (an in-process IDispatch, registered
// under HKEY_CLASSES_ROOT) receives the export's calls through CLSIDFromProgID, CoCreateInstance,
// GetIDsOfNames and Invoke.
#include <windows.h>

#include <gtest/gtest.h>

#include <sstream>

#include "app/unit1.h"
#include "export_calls.h"
#include "platform/system.h"
#include "platform/windows/wide.h"
#include "platform/windows/windows_automation.h"
#include "recording_dialogs.h"
#include "windows_registry.h"

namespace {
const std::wstring kServerClass = L"{6A1E3C52-9B0D-4F7A-8E21-5C3D7B9A0F14}";

void RegisterTestServer(const std::wstring& progId) {
  const std::wstring classKey = L"CLSID\\" + kServerClass + L"\\InprocServer32";
  SetRegistryText(HKEY_CLASSES_ROOT, classKey, L"",
                  Wide(ProgramFolder() + "automation_test_server.dll"));
  SetRegistryText(HKEY_CLASSES_ROOT, classKey, L"ThreadingModel", L"Apartment");
  SetRegistryText(HKEY_CLASSES_ROOT, progId + L"\\CLSID", L"", kServerClass);
}

template <class Function>
Function ServerFunction(const char* name) {
  const HMODULE server =
      GetModuleHandleW(Wide(ProgramFolder() + "automation_test_server.dll").c_str());
  // Through void*: FARPROC's own type is no function the server exports.
  return server ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(server, name)))
                : nullptr;
}

Calls RecordedCalls() {
  const auto recorded = ServerFunction<const char* (*)()>("RecordedCalls");
  Calls calls;
  std::istringstream lines(recorded ? recorded() : "");
  for (std::string line; std::getline(lines, line);) calls.push_back(line);
  return calls;
}

long LiveObjects() {
  const auto live = ServerFunction<long (*)()>("LiveObjects");
  return live ? live() : -1;
}

class ComAutomationTest : public testing::Test {
 protected:
  ComAutomationTest() {
    RegisterTestServer(L"Riegenlos.TestApplication");
    if (const auto clear = ServerFunction<void (*)()>("ClearRecordedCalls")) clear();
  }
  WindowsAutomation com;  // COM initialised for the test, as for the program's run
};
}  // namespace

// Where Excel is installed the test leaves its registration alone; in the test prefix the test
// server stands in for it.
TEST_F(ComAutomationTest, TheExportSendsEveryCallWithItsTypesAndReleasesWhatItGot) {
  CLSID installed;
  if (SUCCEEDED(CLSIDFromProgID(L"Excel.Application", &installed)))
    GTEST_SKIP() << "a real Excel.Application is registered";
  RegisterTestServer(L"Excel.Application");
  {
    RecordingDialogs dialogs;
    TForm1 form{{.automation = &com}};
    form.StringGrid2.Clean();
    form.Button3.Click();  // the row captions
    form.StringGrid2.SetCell(1, 0, "Anna");
    form.StringGrid2.SetCell(1, 1, "Jörg");
    form.RadioButton1.SetChecked(true);  // Gruppenstärke 6: the sheet shows the table turned
    form.Edit1.SetText("6");
    form.Button7.SetEnabled(true);  // as after a draw
    form.Button7.UserClick();

    Calls expected = kExportStart;
    const std::string cells[2][2] = {{"Gruppe 1: ", "Anna"}, {"Gruppe 2: ", "Jörg"}};
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 2; ++c) {
        const Calls copy = CopyCell(c + 1, r + 1, cells[r][c]);
        expected.insert(expected.end(), copy.begin(), copy.end());
      }
    EXPECT_EQ(RecordedCalls(), expected);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.errorReports.empty());
    EXPECT_EQ(LiveObjects(), 1) << "only the application is held between exports";
    form.Button2.UserClick();  // "Ende" lets it go
    EXPECT_EQ(LiveObjects(), 0);
  }
  RegDeleteTreeW(HKEY_CLASSES_ROOT, L"Excel.Application");
}

TEST_F(ComAutomationTest, FailuresCarryTheServersDescriptionOrTheSystemsMessage) {
  const OleVariant application(com.Create("Riegenlos.TestApplication"));
  struct Case {
    const char* member;
    std::string message;
  };
  const Case cases[] = {
      {"Fail", "Die Zelle gehört Jörg."},      // the server's own description, umlauts intact
      {"Broken", "Unknown error 0x80047A11"},  // a code the system has no message for
      {"Visible", "Method 'Visible' is not supported by automation object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    try {
      application.Call(c.member, kMethod);
      ADD_FAILURE() << "no error";
    } catch (const ERiegenlos& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }

  // An identifier nobody registered: the system's message for CO_E_CLASSSTRING, which Wine has
  // none for.
  try {
    com.Create("Riegenlos.Fehlt");
    ADD_FAILURE() << "no error";
  } catch (const ERiegenlos& e) {
    EXPECT_EQ(e.what(), SystemErrorMessage(static_cast<int>(CO_E_CLASSSTRING)));
  }
}

TEST(SystemErrorMessage, TheSystemsTextElseTheCode) {
  EXPECT_EQ(SystemErrorMessage(ERROR_FILE_NOT_FOUND).rfind("Unknown error", 0), std::string::npos);
  EXPECT_EQ(SystemErrorMessage(static_cast<int>(0x80047A11)), "Unknown error 0x80047A11");
}
