// What only POSIX systems have: permissions that the user nobody meets (root passes every
// check), the file size limit, permission bits a save keeps.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <memory>

#include "app/unit1.h"
#include "class_list/table_text.h"
#include "grid_rows.h"
#include "platform/errors.h"
#include "platform/linux/linux_user_folders.h"
#include "platform/system.h"
#include "recording_dialogs.h"
#include "temp_dir.h"
#include "text_export_fixture.h"

namespace {
struct TeachersDocuments : UserFolders {
  std::string Documents() override { return "/home/lehrer/Dokumente/"; }
};
}  // namespace

// POSIX permissions and limits; root drops to the user nobody to meet them.
TEST(TableTextDeathTest, FileWithoutReadPermissionCannotBeOpened) {
  TempDir dir;
  const std::string path = dir / "secret.liste";
  WriteFile(path, "1,Anna\r\n");
  chmod(path.c_str(), 0600);
  ExpectAsUnprivileged(
      [&] {
        TStringGrid grid("G");
        try {
          LoadTableText(grid, path);
        } catch (const EFOpenError& e) {
          std::fprintf(stderr, "%s", e.what());
          return grid.RowCount() == 0;
        }
        return false;
      },
      "Unable to open file \"" + path + "\"");
}

TEST(TableTextDeathTest, UncreatableFilesRaiseCreateErrorAndKeepOldFile) {
  TempDir dir;
  // In a folder anyone may write to, only the file's own permission keeps it from being replaced.
  const std::string openFolder = dir / "open";
  std::filesystem::create_directory(openFolder);
  chmod(openFolder.c_str(), 0777);
  const std::string readOnly = openFolder + "/readonly.liste";
  WriteFile(readOnly, "old\r\n");
  chmod(readOnly.c_str(), 0444);
  const std::string lockedFolder = dir / "locked";
  std::filesystem::create_directory(lockedFolder);
  chmod(lockedFolder.c_str(), 0555);
  for (const std::string& path : {readOnly, lockedFolder + "/new.liste", dir.Path().string()}) {
    ExpectAsUnprivileged(
        [&] {
          try {
            SaveTableText(*Grid(2, {{"1", "Anna"}}), path);
          } catch (const EFCreateError& e) {
            std::fprintf(stderr, "%s", e.what());
            return true;
          }
          return false;
        },
        "Unable to create file \"" + path + "\"");
  }
  EXPECT_EQ(ReadFile(readOnly), "old\r\n");
  EXPECT_EQ(FilesIn(openFolder), 1u) << "no file left behind";
}

// A write that fails half way (here: the file size limit, whose signal would otherwise end the
// program) reports the system's message and leaves the old class list as it was.
TEST(TableTextDeathTest, FailedWriteKeepsOldFile) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child must see this test's folder
  TempDir dir;
  const std::string path = dir / "klasse.liste";
  WriteFile(path, "1,Anna\r\n");
  EXPECT_EXIT(
      {
        std::signal(SIGXFSZ, SIG_DFL);  // as the program starts
        rlimit limit;
        limit.rlim_cur = limit.rlim_max = 4096;
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
          SaveTableText(*Grid(2, Rows(10000, {"1", "Name"})), path);
        } catch (const EOSError& e) {
          std::fprintf(stderr, "%s", e.what());
          std::_Exit(0);
        }
        std::_Exit(2);
      },
      testing::ExitedWithCode(0), "File too large");
  EXPECT_EQ(ReadFile(path), "1,Anna\r\n");
  EXPECT_EQ(FilesIn(dir.Path()), 1u) << "no file left behind";
}

TEST(TableText, SaveReplacesFileAndKeepsItsPermissions) {
  TempDir dir;
  const std::string path = dir / "klasse.liste";
  WriteFile(path, "old old old old\r\n");
  chmod(path.c_str(), 0640);
  SaveTableText(*Grid(2, {{"1", "Anna"}}), path);
  EXPECT_EQ(ReadFile(path), "1,Anna\r\n");
  EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::owner_write |
                                                             std::filesystem::perms::group_read);
}

// Root may write anywhere: the user nobody meets the unwritable folder.
// What the program keeps of a class on its own is the teacher's alone, whatever the umask and
// whoever could read the file it replaces.
TEST(FileReplacement, AFileOfTheTeachersOwnIsReadableByTheTeacherAlone) {
  TempDir dir;
  const std::string path = dir / "letzter-stand.txt";
  const mode_t mask = umask(0);
  for (const bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "replacing a file readable by all" : "a new file");
    if (existing) {
      WriteFile(path, "alt");
      chmod(path.c_str(), 0666);
    }
    FileReplacement file(path, FileReplacement::Links::kReplace, FileReplacement::Readers::kOwner);
    file.Write("neu");
    file.Commit();
    struct stat info = {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
  }
  umask(mask);
}

TEST_F(TextExportTest, AnUnwritableFolderIsReportedAndNothingIsShown) {
  ShowResult({{1, 0, "Anna"}});
  chmod(dir.Path().c_str(), 0555);
  for (TButton* button : {&form.Button5, &form.Button6}) {
    ExpectAsUnprivileged(
        [&] {
          button->UserClick();
          const bool restored = form.StringGrid2.RowCount() == 17 &&
                                form.StringGrid2.ColCount() == 35 &&
                                form.StringGrid2.Cell(0, 16) == "Gruppe 17: ";
          const bool nothingStarted = editor.shown.empty() && shell.printed.empty();
          std::fprintf(stderr, "%s", dialogs.errorReports.at(0).c_str());
          return restored && nothingStarted && dialogs.errorReports.size() == 1;
        },
        "Unable to create file \"Gruppeneinteilung.txt\"\\.\r\n\r\nPress OK");
  }
}

// An installed program's folder is not the teacher's to write: both dialogs start in their
// documents folder then, and in the program's folder where it is writable (a build, a copy).
TEST(DialogFolderDeathTest, AProgramFolderTheTeacherCannotWriteGivesWayToTheDocuments) {
  if (getuid() != 0) GTEST_SKIP() << "needs root, to be the user nobody in the build folder";
  TeachersDocuments documents;
  RecordingDialogs dialogs;
  TForm1 form{{.folders = &documents}};
  form.MenuItem4.UserClick();  // both dialogs cancelled
  form.MenuItem3.UserClick();
  EXPECT_EQ(dialogs.dialogFolders, (std::vector<std::string>{ProgramFolder(), ProgramFolder()}));
  ExpectAsUnprivileged(
      [&] {
        dialogs.dialogFolders.clear();
        form.MenuItem4.UserClick();
        form.MenuItem3.UserClick();
        for (const std::string& folder : dialogs.dialogFolders)
          std::fprintf(stderr, "[%s]", folder.c_str());
        return true;
      },
      "^\\[/home/lehrer/Dokumente/\\]\\[/home/lehrer/Dokumente/\\]$");
}

// What the program keeps of a class between starts, and its rules, lie in folders only the teacher
// may open; a relative XDG_STATE_HOME, which the XDG rules call invalid, is not taken as one.
TEST(StateFolder, OnlyTheTeacherMayOpenIt) {
  TempDir home;
  const std::string teachersHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", Utf8FromPath(home.Path()).c_str(), 1);
  for (const char* state : {"", "relativ"}) {
    setenv("XDG_STATE_HOME", state, 1);
    EXPECT_EQ(LinuxUserFolders().State(), Utf8FromPath(home / ".local/state/riegenlos/"));
  }
  setenv("XDG_STATE_HOME", Utf8FromPath(home / "zustand").c_str(), 1);
  std::filesystem::create_directories(home / "zustand/riegenlos");  // as an older version left it
  chmod((home / "zustand/riegenlos").c_str(), 0755);
  const std::string folder = LinuxUserFolders().State();
  EXPECT_EQ(folder, Utf8FromPath(home / "zustand/riegenlos/"));
  struct stat info = {};
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u) << "narrowed";
  unsetenv("XDG_STATE_HOME");
  unsetenv("XDG_CONFIG_HOME");
  const std::string config = LinuxUserFolders().Config();
  EXPECT_EQ(config, Utf8FromPath(home / ".config/riegenlos/"));
  ASSERT_EQ(stat(config.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  setenv("HOME", teachersHome.c_str(), 1);
}
