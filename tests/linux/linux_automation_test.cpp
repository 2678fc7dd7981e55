// The spreadsheet server of ours behind "Excel.Application" on Linux, for real: the export into
// it, the .xlsx it writes read back, and the desktop's application started with it.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <deque>
#include <set>

#include "form_fixture.h"
#include "platform/linux/linux_automation.h"
#include "platform/linux/linux_processes.h"
#include "stand_in_programs.h"

namespace {
// Runs posted tasks when the test says, as the event loop would after the handler: an error goes
// to the error report.
class ManualLoop : public EventLoop {
 public:
  void Post(std::function<void()> task) override { tasks.push_back(std::move(task)); }
  void RunPosted() {
    while (!tasks.empty()) {
      auto task = std::move(tasks.front());
      tasks.pop_front();
      Application().Deliver(task);
    }
  }
  std::deque<std::function<void()>> tasks;
};

// The sheet as openpyxl reads it: "A1=text|border" for every cell it has.
std::string ReadBack(const std::string& xlsx) {
  const std::string script =
      "import sys, openpyxl\n"
      "sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
      "for row in sheet.iter_rows():\n"
      "  for cell in row:\n"
      "    b = cell.border\n"
      "    sides = {s.style for s in (b.left, b.right, b.top, b.bottom)}\n"
      "    print(cell.coordinate + '=' + (cell.value or '') + '|' + ','.join(sorted(map(str, "
      "sides))))\n";
  TempDir dir;
  WriteFile(dir / "read.py", script);
  const std::string out = dir / "out.txt";
  const std::string command =
      "/usr/bin/python3 '" + dir / "read.py" + "' '" + xlsx + "' > '" + out + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return ReadFile(out);
}
// The columns' widths as openpyxl reads them, in whole characters: "A=11,B=5".
std::string ColumnWidths(const std::string& xlsx) {
  TempDir dir;
  WriteFile(
      dir / "widths.py",
      "import sys, openpyxl\n"
      "sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
      "print(','.join(f'{k}={int(d.width)}' for k, d in sorted(sheet.column_dimensions.items())"
      "), end='')\n");
  const std::string out = dir / "out.txt";
  const std::string command =
      "/usr/bin/python3 '" + dir / "widths.py" + "' '" + xlsx + "' > '" + out + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return ReadFile(out);
}
}  // namespace

class SpreadsheetServerTest : public testing::Test {
 protected:
  SpreadsheetServerTest() {
    std::filesystem::create_directories(data.Path() / "applications");
    // Our own spreadsheet application, the default for .xlsx.
    std::ofstream(data / "applications/test-calc.desktop")
        << "[Desktop Entry]\nType=Application\nName=Testcalc\nExec=calc --view %U\nMimeType="
        << kXlsxType << ";\n";
    std::ofstream(config / "mimeapps.list") << "[Default Applications]\n"
                                            << kXlsxType << "=test-calc.desktop\n";
    setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
    setenv("XDG_DATA_DIRS", none.Path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
    setenv("TMPDIR", temp.Path().c_str(), 1);
    programs.Add("calc");
  }
  ~SpreadsheetServerTest() override { unsetenv("TMPDIR"); }

  // The .xlsx file the stand-in application was started with.
  std::string OpenedFile() {
    std::string args = programs.ArgumentsOf("calc");
    const std::string prefix = "--view\nfile://";
    EXPECT_EQ(args.rfind(prefix, 0), 0u) << args;
    return args.substr(prefix.size(), args.size() - prefix.size() - 1);
  }

  TempDir data, config, none, temp;
  StandInPrograms programs;
  LinuxProcesses processes;
  ManualLoop loop;
  LinuxAutomation server{processes, loop};
};

TEST_F(SpreadsheetServerTest, TheExportBecomesAnXlsxThatOpensAfterTheHandler) {
  // The program runs in the teacher's locale; a German one writes numbers with a comma.
  // Each column one character wider than its longest text ("Gruppe 1: " has 10, "Ärzte Ü" 7).
  struct Case {
    const char* number;
    const char* locale;
    std::string sheet;
    const char* widths;
  };
  const std::string thin = "|thin\n";
  const std::string kept = "A1=Gruppe 1: " + thin + "B1=Jörg" + thin + "C1=Ärzte Ü" + thin +
                           "A2=Gruppe 2: " + thin + "B2=Anna" + thin + "C2=" + thin;
  const Case cases[] = {
      {"5", "C", kept, "A=11,B=5,C=8"},
      {"6", "C",
       "A1=Gruppe 1: " + thin + "B1=Gruppe 2: " + thin + "A2=Jörg" + thin + "B2=Anna" + thin +
           "A3=Ärzte Ü" + thin + "B3=" + thin,
       "A=11,B=11"},
      {"5", "de_DE.UTF-8", kept, "A=11,B=5,C=8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.number) + " " + c.locale);
    ASSERT_NE(setlocale(LC_ALL, c.locale), nullptr)
        << c.locale << ": tools/install-deps.sh makes the German locale";
    std::filesystem::remove(programs.Folder() / "calc.args");
    RecordingDialogs dialogs;
    TForm1 form({.automation = &server});
    form.Edit1.SetText(c.number);  // "Gruppenstärke": 5 keeps the orientation, 6 turns it
    form.StringGrid2.Clean();
    form.Button3.Click();
    form.StringGrid2.SetCell(1, 0, "Jörg");
    form.StringGrid2.SetCell(2, 0, "Ärzte Ü");
    form.StringGrid2.SetCell(1, 1, "Anna");
    form.Button7.Click();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.errorReports.empty());
    EXPECT_FALSE(programs.Ran("calc")) << "shown only once the handler has returned";
    loop.RunPosted();
    setlocale(LC_ALL, "C");
    const std::string file = OpenedFile();
    EXPECT_EQ(std::filesystem::path(file).filename(), "Mappe1.xlsx");
    EXPECT_EQ(std::filesystem::path(file).parent_path().parent_path(),
              std::filesystem::canonical(temp.Path()));
    EXPECT_EQ(ReadBack(file), c.sheet);
    EXPECT_EQ(ColumnWidths(file), c.widths);
  }
}

TEST_F(SpreadsheetServerTest, MembersAreMatchedWithoutRegardToCaseAndOthersRejected) {
  const OleVariant app(server.Create("Excel.Application"));
  app.Call("VISIBLE", kPropertyPut, {Variant::Bool(true)});
  app.Get("workbooks", kMethod | kPropertyGet).Call("add", kMethod);
  const OleVariant sheet =
      app.Get("activeworkbook", kPropertyGet).Get("worksheets", kPropertyGet, {Variant::I1(1)});
  for (const char* member : {"Quit", "Save", "Range", "Visible "}) {
    try {
      app.Call(member, kMethod);
      ADD_FAILURE() << member;
    } catch (const EUnsupportedMember& e) {
      EXPECT_EQ(std::string(e.what()),
                std::string("Method '") + member + "' is not supported by automation object");
    }
  }
  EXPECT_THROW(sheet.Call("Cells", kPropertyGet, {Variant::I4(0), Variant::I4(1)}), ERiegenlos);
  EXPECT_THROW(server.Create("Word.Application"), ERiegenlos);
}

TEST_F(SpreadsheetServerTest, WithoutAnApplicationForXlsxTheServerCannotBeCreated) {
  std::filesystem::remove(data / "applications/test-calc.desktop");
  try {
    server.Create("Excel.Application");
    ADD_FAILURE() << "created";
  } catch (const ERiegenlos& e) {
    EXPECT_EQ(std::string(e.what()), "Class not registered");
  }
}

// A cell holds at most 32,767 characters and no NUL: such a text is refused with the cell's name
// (the export then ends in the error report, the table restored); every accepted text is whole.
TEST_F(SpreadsheetServerTest, ATextNoCellCanHoldIsRefusedByNameAndTheOthersAreWhole) {
  std::string umlauts;
  for (int i = 0; i < 32'767; ++i) umlauts += "ä";
  struct Case {
    const char* what;
    std::string refused;
    std::string report;
  };
  const Case cases[] = {
      {"32,768 characters", std::string(32'768, 'x'),
       "Zelle B2: Der Text ist länger als 32767 Zeichen."},
      {"a NUL", std::string("Jö\0rg", 5),
       "Zelle B2: Der Text enthält ein Nullzeichen, das keine Zelle aufnehmen kann."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(programs.Folder() / "calc.args");
    RecordingDialogs dialogs;
    TForm1 form({.automation = &server});
    form.StringGrid2.Clean();
    form.Button3.Click();
    form.StringGrid2.SetCell(1, 0, umlauts);
    form.StringGrid2.SetCell(1, 1, c.refused);
    form.Button7.SetEnabled(true);
    form.Button7.UserClick();
    ASSERT_EQ(dialogs.errorReports.size(), 1u);
    EXPECT_EQ(dialogs.errorReports[0], FormatErrorReport(c.report));
    EXPECT_EQ(form.StringGrid2.RowCount(), 17) << "restored";
    loop.RunPosted();
    const std::string thin = "|thin\n";
    EXPECT_EQ(ReadBack(OpenedFile()), "A1=Gruppe 1: " + thin + "B1=" + umlauts + thin +
                                          "A2=Gruppe 2: " + thin + "B2=|None\n")
        << "the cells before it, whole";
  }
}

// Each export leaves a folder in the temporary folder: those of ours untouched for a day go at
// the next export, and nothing else.
TEST_F(SpreadsheetServerTest, WorkbookFoldersOfEarlierDaysAreRemovedAndNothingElse) {
  namespace fs = std::filesystem;
  const auto twoDaysAgo = fs::file_time_type::clock::now() - std::chrono::hours(48);
  const auto make = [&](const std::string& folder, std::vector<std::string> files, bool old) {
    fs::create_directory(temp / folder);
    for (const std::string& file : files) WriteFile(temp / (folder + "/" + file), "x");
    if (!old) return;
    for (const std::string& file : files)
      fs::last_write_time(temp / (folder + "/" + file), twoDaysAgo);
    fs::last_write_time(temp / folder, twoDaysAgo);
  };
  make("riegenlos-aaaaaa", {"Mappe1.xlsx", "Mappe2.xlsx"}, true);
  make("riegenlos-bbbbbb", {"Mappe1.xlsx"}, false);
  make("riegenlos-cccccc", {"Mappe1.xlsx", ".~lock.Mappe1.xlsx#"}, true);  // still open
  make("riegenlos-dddddd", {"Notizen.txt"}, true);
  make("riegenlos-kurz", {"Mappe1.xlsx"}, true);
  make("andere-eeeeee", {"Mappe1.xlsx"}, true);
  make("riegenlos-gggggg", {"Mappe1.xlsx", "Mappe1 - 7b bearbeitet.xlsx"}, true);  // the teacher's
  fs::create_symlink(temp / "riegenlos-dddddd", temp / "riegenlos-ffffff");
  // A link under our name to a folder that would go if it were ours: never followed.
  fs::create_symlink(temp / "andere-eeeeee", temp / "riegenlos-iiiiii");

  // What is left in the temporary folder after an export, but the export's own folder.
  const auto exportAndList = [&] {
    fs::remove(programs.Folder() / "calc.args");
    RecordingDialogs dialogs;
    TForm1 form({.automation = &server});
    form.StringGrid2.Clean();
    form.Button3.Click();
    form.Button7.SetEnabled(true);
    form.Button7.UserClick();
    loop.RunPosted();
    EXPECT_TRUE(dialogs.errorReports.empty());
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(temp.Path()))
      left.insert(entry.path().filename().string());
    left.erase(fs::path(OpenedFile()).parent_path().filename().string());
    fs::remove_all(fs::path(OpenedFile()).parent_path());
    return left;
  };
  std::set<std::string> kept = {"riegenlos-bbbbbb", "riegenlos-cccccc", "riegenlos-dddddd",
                                "riegenlos-kurz",   "andere-eeeeee",    "riegenlos-gggggg",
                                "riegenlos-ffffff", "riegenlos-iiiiii"};
  if (getuid() == 0) {
    // A folder of our name and content that another user made: not the teacher's to remove.
    make("riegenlos-hhhhhh", {"Mappe1.xlsx"}, true);
    ASSERT_EQ(chown((temp / "riegenlos-hhhhhh").c_str(), 65534, 65534), 0);
    kept.insert("riegenlos-hhhhhh");
    // Another user's temporary folder that everyone may write, without the sticky bit: others
    // could swap a folder of ours for one of the teacher's. Nothing is cleaned there.
    ASSERT_EQ(chown(temp.Path().c_str(), 65534, 65534), 0);
    fs::permissions(temp.Path(), fs::perms::all);
    std::set<std::string> all = kept;
    all.insert("riegenlos-aaaaaa");
    EXPECT_EQ(exportAndList(), all);
    fs::permissions(temp.Path(), fs::perms::sticky_bit, fs::perm_options::add);
  }
  EXPECT_EQ(exportAndList(), kept);
  EXPECT_TRUE(fs::exists(temp / "andere-eeeeee/Mappe1.xlsx")) << "not through the link";
}

// Without libxlsxwriter the error says in German what is missing, in its first line.
TEST_F(SpreadsheetServerTest, WithoutLibxlsxwriterTheErrorNamesItsPackage) {
  if (getuid() != 0) GTEST_SKIP() << "needs root, for a mount namespace";
  ExpectWithoutLibrary(
      "libxlsxwriter.so.",
      [&] {
        RecordingDialogs dialogs;
        TForm1 form({.automation = &server});
        form.Button7.Click();
        loop.RunPosted();
        for (const std::string& report : dialogs.errorReports)
          std::fprintf(stderr, "[%s]", report.substr(0, report.find('\r')).c_str());
        return true;
      },
      "^\\[Für »Export Excel« fehlt die Bibliothek libxlsxwriter \\(Paket "
      "libxlsxwriter8 oder libxlsxwriter4\\)\\.\\]$");
}
