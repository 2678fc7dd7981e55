// Files a prankster or a broken disk may hand the program: each ends in a clear error or a normal
// load, the table keeps what it had, and saving writes nowhere but the chosen file.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "class_list/table_text.h"
#include "form_fixture.h"
#include "platform/errors.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {
// The designed class list, as a check that a failed load left it alone.
void ExpectDesignedList(const TStringGrid& list) {
  ASSERT_EQ(list.RowCount(), 34);
  ASSERT_EQ(list.ColCount(), 2);
  EXPECT_EQ(list.Cell(1, 0), "Name1");
  EXPECT_EQ(list.Cell(0, 33), "34");
}

std::string Repeat(const std::string& text, size_t times) {
  std::string all;
  all.reserve(text.size() * times);
  for (size_t i = 0; i < times; ++i) all += text;
  return all;
}

}  // namespace

using HostileFilesTest = FormTest;

TEST_F(HostileFilesTest, TablesBeyondTheCellLimitAreRefusedAndTheListStays) {
  TempDir dir;
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      // 50,000 fields by 50,000 lines in 200 KB: 2.5 billion cells.
      {"wide.liste", std::string(49'999, ',') + "\n" + Repeat("x\n", 49'999)},
      // 15,000 by 15,000 in 60 KB.
      {"square.liste", std::string(14'999, ',') + "\n" + Repeat("\n1", 14'999)},
      // One cell more than the limit.
      {"edge.liste", Repeat("a,b\n", kMaxTableCells / 2) + "c\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir / c.name;
    WriteFile(path, c.bytes);
    dialogs.errorReports.clear();
    dialogs.fileAnswers = {path};
    form.MenuItem3.UserClick();  // "öffnen"
    ASSERT_EQ(dialogs.errorReports.size(), 1u);
    EXPECT_EQ(dialogs.errorReports[0],
              FormatErrorReport("The file \"" + path +
                                "\" is too large for a table: more than 10000000 cells"));
    ExpectDesignedList(form.StringGrid1);
    form.Button1.UserClick();  // and the program goes on
    EXPECT_EQ(dialogs.errorReports.size(), 1u);
    EXPECT_EQ(form.StringGrid2.Cell(1, 0), "Name1");
  }
  // The limit itself loads.
  WriteFile(dir / "limit.liste", Repeat("a,b\n", kMaxTableCells / 2));
  TStringGrid grid("G");
  LoadTableText(grid, dir / "limit.liste");
  EXPECT_EQ(grid.RowCount(), static_cast<int>(kMaxTableCells / 2));
}

TEST(HostileFiles, OnlyRegularFilesAreReadOrReplaced) {
  TempDir dir;
  const std::string fifo = dir / "fifo.liste";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  for (const std::string& path : {fifo, std::string("/dev/zero"), dir.Path().string()}) {
    SCOPED_TRACE(path);
    TStringGrid grid("G");
    grid.Assign(1, 1, {"keep"});
    try {
      LoadTableText(grid, path);  // at once: a FIFO without a writer must not block
      ADD_FAILURE() << "loaded";
    } catch (const EFOpenError& e) {
      EXPECT_EQ(std::string(e.what()), "Unable to open file \"" + path + "\"");
    }
    EXPECT_EQ(grid.Cell(0, 0), "keep");
  }
  TStringGrid grid("G");
  grid.Assign(1, 1, {"new"});
  for (const std::string& path : {fifo, std::string("/dev/null")}) {
    SCOPED_TRACE(path);
    try {
      SaveTableText(grid, path);  // at once: a FIFO without a reader must not block
      ADD_FAILURE() << "saved";
    } catch (const EFCreateError& e) {
      EXPECT_EQ(std::string(e.what()), "Unable to create file \"" + path + "\"");
    }
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(FilesIn(dir.Path()), 1u) << "nothing left behind";
}

TEST(HostileFiles, SavingIgnoresLinksPlantedBesideTheFile) {
  TempDir dir;
  const std::string path = dir / "klasse.liste";
  const std::string victim = dir / "victim";
  WriteFile(victim, "precious\r\n");
  WriteFile(path, "1,Alt\r\n");
  // Names a save may once have used for its temporary file, taken by links to another file.
  fs::create_symlink(victim, path + ".~riegenlos");
  fs::create_hard_link(victim, path + ".tmp");
  fs::create_symlink(victim, dir / ".riegenlos-tmp");
  TStringGrid grid("G");
  grid.Assign(2, 1, {"1", "Neu"});
  SaveTableText(grid, path);
  SaveTableText(grid, path);  // a second save is not blocked by anything the first left
  EXPECT_EQ(ReadFile(victim), "precious\r\n");
  EXPECT_EQ(ReadFile(path), "1,Neu\r\n");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
  EXPECT_EQ(fs::hard_link_count(path), 1u);
  EXPECT_EQ(FilesIn(dir.Path()), 5u) << "no temporary file left";

  // A name as long as the folder allows can be saved: the temporary name does not grow it.
  const std::string longName = dir / (std::string(249, 'k') + ".liste");
  SaveTableText(grid, longName);
  EXPECT_EQ(ReadFile(longName), "1,Neu\r\n");
}

TEST(HostileFiles, SavingThroughASymbolicLinkReplacesItsTarget) {
  TempDir dir;
  fs::create_directory(dir / "synced");
  const std::string target = dir / "synced/7b.liste";
  WriteFile(target, "1,Alt\r\n");
  chmod(target.c_str(), 0640);
  fs::create_symlink("synced/7b.liste", dir / "7b.liste");  // relative, as people make them
  fs::create_symlink(dir / "7b.liste", dir / "chain.liste");
  fs::create_symlink(dir / "synced/new.liste", dir / "dangling.liste");
  TStringGrid grid("G");
  grid.Assign(2, 1, {"1", "Neu"});
  SaveTableText(grid, dir / "chain.liste");
  EXPECT_TRUE(fs::is_symlink(dir / "7b.liste"));
  EXPECT_TRUE(fs::is_symlink(dir / "chain.liste"));
  EXPECT_EQ(ReadFile(target), "1,Neu\r\n");
  EXPECT_EQ(fs::status(target).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  SaveTableText(grid, dir / "dangling.liste");
  EXPECT_TRUE(fs::is_symlink(dir / "dangling.liste"));
  EXPECT_EQ(ReadFile(dir / "synced/new.liste"), "1,Neu\r\n");
  EXPECT_EQ(FilesIn(dir / "synced"), 2u);

  fs::create_symlink(dir / "loop1", dir / "loop2");
  fs::create_symlink(dir / "loop2", dir / "loop1");
  EXPECT_THROW(SaveTableText(grid, dir / "loop1"), EFCreateError);
}

// In a sticky folder everyone may write to (/tmp, a shared class folder) a link that another user
// planted is not followed, as the kernel would not follow it: neither for the export's fixed
// name nor for a class list. The teacher's own links there still are.
TEST_F(HostileFilesTest, ALinkAnotherUserPlantedInASharedFolderIsNotFollowed) {
  if (getuid() != 0) GTEST_SKIP() << "needs root, to plant the links as the user nobody";
  TempDir dir;
  chmod(dir.Path().c_str(), 0755);
  fs::create_directory(dir / "private");
  chmod((dir / "private").c_str(), 0700);
  const std::string precious = dir / "private/zeugnisse.txt";
  WriteFile(precious, "precious\r\n");
  const fs::path shared = dir.Path() / "shared";
  fs::create_directory(shared);
  chmod(shared.c_str(), 01777);
  ExpectAsUnprivileged(
      [&] {
        const bool planted =
            symlink(precious.c_str(), (shared / "Gruppeneinteilung.txt").c_str()) == 0 &&
            symlink((dir / "private/neu.liste").c_str(), (shared / "7b.liste").c_str()) == 0;
        return planted;
      },
      "");

  ShowResult({{1, 0, "Anna"}});
  {
    CurrentFolder here(shared);
    form.Button6.UserClick();  // "Drucken"
  }
  ASSERT_EQ(dialogs.errorReports.size(), 1u);
  EXPECT_EQ(dialogs.errorReports[0],
            FormatErrorReport("Unable to create file \"Gruppeneinteilung.txt\""));
  EXPECT_TRUE(shell.printed.empty());
  dialogs.fileAnswers = {Utf8FromPath(shared / "7b.liste")};
  form.MenuItem4.UserClick();  // "speichern"
  EXPECT_EQ(dialogs.errorReports.size(), 2u);
  EXPECT_EQ(ReadFile(precious), "precious\r\n");
  EXPECT_FALSE(fs::exists(dir / "private/neu.liste")) << "a dangling link creates nothing";

  fs::create_symlink(dir / "private/eigene.liste", shared / "eigene.liste");
  dialogs.fileAnswers = {Utf8FromPath(shared / "eigene.liste")};
  form.MenuItem4.UserClick();
  EXPECT_EQ(dialogs.errorReports.size(), 2u);
  EXPECT_EQ(ReadFile(dir / "private/eigene.liste").substr(0, 9), "1,Name1\r\n")
      << "the teacher's own link is followed";
}

#ifndef RIEGENLOS_SANITIZED  // the sanitizer's shadow memory needs the address space
// Memory running out while a file loads: the table is either the whole file or exactly as it was.
TEST(HostileFilesDeathTest, RunningOutOfMemoryWhileLoadingLeavesTheTableWhole) {
  GTEST_FLAG_SET(death_test_style, "fast");
  TempDir dir;
  // 3,000 by 3,000 cells: under the limit, but some 300 MB as a table.
  const std::string path = dir / "big.liste";
  WriteFile(path, Repeat(std::string(2999, ',') + "x\n", 3000));
  for (size_t spare : {200u << 20, 400u << 20}) {
    SCOPED_TRACE(spare);
    EXPECT_EXIT(
        {
          TStringGrid grid("G");
          grid.Assign(2, 1, {"1", "Anna"});
          std::ifstream statm("/proc/self/statm");
          size_t pages = 0;
          statm >> pages;
          rlimit limit;
          limit.rlim_cur = limit.rlim_max = pages * sysconf(_SC_PAGESIZE) + spare;
          setrlimit(RLIMIT_AS, &limit);
          try {
            LoadTableText(grid, path);
            std::_Exit(grid.RowCount() == 3000 && grid.Cell(2999, 2999) == "x" ? 0 : 1);
          } catch (const std::bad_alloc&) {
            const bool kept = grid.RowCount() == 1 && grid.ColCount() == 2 &&
                              grid.Cell(0, 0) == "1" && grid.Cell(1, 0) == "Anna";
            std::_Exit(kept ? 0 : 1);
          }
        },
        testing::ExitedWithCode(0), "");
  }
}
#endif
