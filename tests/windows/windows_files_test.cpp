// Class list files on Windows: what the file system may hold against a save or a load, and that
// nothing is lost when it does.
#include <windows.h>

#include <gtest/gtest.h>

#include "class_list/table_text.h"
#include "platform/errors.h"
#include "platform/system.h"
#include "platform/windows/wide.h"
#include "temp_dir.h"

namespace {
// A class list of one row: Anna.
struct AnnaGrid : TStringGrid {
  AnnaGrid() : TStringGrid("G") { Assign(2, 1, {"1", "Anna"}); }
};
}  // namespace

TEST(WindowsFiles, ReadOnlyFilesFoldersAndDevicesAreNeverReplaced) {
  TempDir dir;
  const std::string readOnly = dir / "Schüler.liste";
  WriteFile(readOnly, "old\r\n");
  SetFileAttributesW(Wide(readOnly).c_str(), FILE_ATTRIBUTE_READONLY);
  for (const std::string& path : {readOnly, dir.Path().string(), std::string("NUL")}) {
    SCOPED_TRACE(path);
    try {
      SaveTableText(AnnaGrid(), path);
      ADD_FAILURE() << "saved";
    } catch (const EFCreateError& e) {
      EXPECT_EQ(e.what(), "Unable to create file \"" + path + "\"");
    }
  }
  EXPECT_EQ(ReadFile(readOnly), "old\r\n");
  EXPECT_EQ(FilesIn(dir.Path()), 1u) << "no file left behind";
  SetFileAttributesW(Wide(readOnly).c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(WindowsFiles, DevicesAreNeverRead) {
  AnnaGrid grid;
  for (const std::string path : {"NUL", "CONIN$"}) {
    SCOPED_TRACE(path);
    EXPECT_THROW(LoadTableText(grid, path), EFOpenError);
  }
  EXPECT_EQ(grid.Cell(1, 0), "Anna");
}

// Another program that holds the file open to write it keeps us from reading it half written,
// and from replacing it under its feet: both fail with a message, and both files stay whole.
TEST(WindowsFiles, AFileAnotherProgramWritesIsNeitherReadNorReplaced) {
  TempDir dir;
  const std::string path = dir / "Jörg.liste";
  WriteFile(path, "1,Jörg\r\n");
  const HANDLE writer =
      CreateFileW(Wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  AnnaGrid grid;
  EXPECT_THROW(LoadTableText(grid, path), EFOpenError);
  EXPECT_EQ(grid.Cell(1, 0), "Anna");
  EXPECT_THROW(SaveTableText(grid, path), EOSError);
  CloseHandle(writer);
  EXPECT_EQ(ReadFile(path), "1,Jörg\r\n");
  EXPECT_EQ(FilesIn(dir.Path()), 1u) << "no file left behind";
  SaveTableText(grid, path);
  EXPECT_EQ(ReadFile(path), "1,Anna\r\n") << "once it is let go, the save works";
}
