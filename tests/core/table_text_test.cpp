#include "class_list/table_text.h"

#include <gtest/gtest.h>

#include <memory>

#include "grid_rows.h"
#include "platform/errors.h"
#include "platform/system.h"
#include "temp_dir.h"

// A blank, tab, comma or quote puts a field in quotes, with inner quotes doubled; "Müller" stays
// bare. An empty cell is written as nothing, except in a one-column table, where it becomes ""
// because a bare empty line would be dropped on loading.
TEST(TableText, WritesEveryRowWithQuotingAndCrLf) {
  struct Case {
    int cols;
    Rows rows;
    std::string bytes;
  };
  const Case cases[] = {
      {2,
       {{"1", "Name1"},
        {"2", ""},
        {"", ""},
        {"3", "Anna Maria"},
        {"4", "Sag \"Hi\""},
        {"5", "a,b"},
        {"6", "Müller"},
        {"7", "\t"},
        {"8", " "},
        {"9", "x\"y"}},
       "1,Name1\r\n2,\r\n,\r\n3,\"Anna Maria\"\r\n4,\"Sag \"\"Hi\"\"\"\r\n5,\"a,b\"\r\n"
       "6,Müller\r\n7,\"\t\"\r\n8,\" \"\r\n9,\"x\"\"y\"\r\n"},
      {1, {{""}, {"x"}, {""}}, "\"\"\r\nx\r\n\"\"\r\n"},
      {3, {{"", "", ""}}, ",,\r\n"},
      {2, {}, ""},
      {0, {{}, {}}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatTableText(*Grid(c.cols, c.rows)), c.bytes) << c.bytes;
}

TEST(TableText, SplitsLinesByteByByte) {
  // Bytes are not checked as UTF-8, so FF FE passes through. Tab and NUL stay inside a bare field,
  // but 01 ends it: in the case with 01, "a" ends there, the blank after it is skipped and "b"
  // starts the next field. The NUL case needs an explicit length, or the string would stop at "a".
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"1,Name1", {"1", "Name1"}},
      {"a,", {"a", ""}},
      {",a", {"", "a"}},
      {",", {"", ""}},
      {"a,,b", {"a", "", "b"}},
      {"\"\"", {""}},
      {"\"a,b\",c", {"a,b", "c"}},
      {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
      {"\"open,end", {"open,end"}},      // no closing quote: runs to the end
      {"\"a\"b", {"a", "b"}},            // a byte after the closing quote starts the next field
      {"a,\"b\"  ,c", {"a", "b", "c"}},  // blanks after a field are skipped
      {" a ,b", {" a ", "b"}},           // but nothing is trimmed from a bare field
      {"a\tb", {"a\tb"}},
      {"a\x01 b", {"a", "b"}},  // a control byte ends a bare field
      {std::string("a\0b", 3), {std::string("a\0b", 3)}},
      {"\xC3\xA4,\xFF\xFE", {"\xC3\xA4", "\xFF\xFE"}},
  };
  for (const auto& [line, fields] : cases) EXPECT_EQ(SplitTableLine(line), fields) << line;
}

TEST(TableText, AwkwardNamesSurviveSaveAndLoad) {
  TempDir dir;
  const Rows rows = {{"1", " Anna"},
                     {"2", "Ben "},
                     {"", "Ca,rl"},
                     {"4", "\"Dora\""},
                     {"5", "Jürgen Groß"},
                     {"6", " "},
                     {"", ""},
                     {"8", "a\"\"b,,c"},
                     // Line breaks, pasted or copied with a name: a quoted field spans them.
                     {"9", "Anna\r\n"},
                     {"10", "a\n\nb\r\"\r\n,"},
                     {"\n", "\r\n \r\n"}};
  // The path as the program holds it, in UTF-8; on Windows it must not pass the ANSI code page.
  const std::string path = dir / "Schüler.liste";
  SaveTableText(*Grid(2, rows), path);
  SaveTableText(*Grid(2, rows), path);  // replacing as well as creating
  TStringGrid loaded("L");
  LoadTableText(loaded, path);
  EXPECT_EQ(loaded.ColCount(), 2);
  EXPECT_EQ(Cells(loaded), rows);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    names.push_back(Utf8FromPath(entry.path().filename()));
  EXPECT_EQ(names, std::vector<std::string>{"Schüler.liste"});
}

TEST(TableText, ReadsAnyLineEndAndDropsBlankLines) {
  TempDir dir;
  const std::pair<std::string, Rows> cases[] = {
      {"1,a\r\n2,b\r\n", {{"1", "a"}, {"2", "b"}}},
      {"1,a\r2,b\n3,c", {{"1", "a"}, {"2", "b"}, {"3", "c"}}},
      {"\r\n \t\r\n1,a\n\n\n2,b\r\n  \r\n", {{"1", "a"}, {"2", "b"}}},
      {"1,a,x\n2\n3,c,y,z\n",
       {{"1", "a", "x"}, {"2", "", ""}, {"3", "c", "y"}}},  // shape of line 1
      {"Anna\nBen\n", {{"Anna"}, {"Ben"}}},
      {std::string("1,\0\x01\xFF\n", 7), {{"1", std::string("\0", 1), "\xFF"}}},
      {"1,\"a\r\nb\",x\r\n2,\"c\n\n\",\"d\"\n", {{"1", "a\r\nb", "x"}, {"2", "c\n\n", "d"}}},
      // A stray quote that no comma or line end closes ends with its line, as it always did.
      {"1,\"Anna\r\n2,\"Ben\"\r\n", {{"1", "Anna"}, {"2", "Ben"}}},
      {"1,\"Anna\n2,Ben\n", {{"1", "Anna"}, {"2", "Ben"}}},
      {"1,\"Anna\n2,Ben\"x\n3,Cem", {{"1", "Anna"}, {"2", "Ben\"x"}, {"3", "Cem"}}},
  };
  for (const auto& [bytes, rows] : cases) {
    WriteFile(dir / "f", bytes);
    TStringGrid grid("G");
    grid.Assign(5, 7, std::vector<std::string>(35, "old"));
    LoadTableText(grid, dir / "f");
    EXPECT_EQ(Cells(grid), rows) << bytes;
  }
}

TEST(TableText, FileWithoutContentLeavesTableAsItIs) {
  TempDir dir;
  // Blank lines are dropped, so the second file has no first line to take a shape from, just like
  // the empty one.
  for (const std::string bytes : {"", "\r\n\r\n  \n\t\n"}) {
    WriteFile(dir / "f", bytes);
    auto grid = Grid(2, {{"1", "Anna"}});
    LoadTableText(*grid, dir / "f");
    EXPECT_EQ(Cells(*grid), (Rows{{"1", "Anna"}}));
  }
}

TEST(TableText, VeryLongLineLoads) {
  TempDir dir;
  // Two million bytes in one field: a line buffer of fixed size would cut or split the name.
  const std::string name(2'000'000, 'x');
  WriteFile(dir / "f", "1," + name + "\r\n");
  TStringGrid grid("G");
  LoadTableText(grid, dir / "f");
  EXPECT_EQ(grid.Cell(1, 0), name);
}

TEST(TableText, FilesThatCannotBeOpenedLeaveTableUnchanged) {
  TempDir dir;
  // A folder has to fail on opening like a missing file, not pass for a file without content,
  // which would leave the table alone without an error.
  for (const std::string& path : {dir / "missing.liste", dir.Path().string()}) {
    auto grid = Grid(2, {{"1", "Anna"}});
    try {
      LoadTableText(*grid, path);
      // Reached when nothing was thrown; it records the failure and lets the table check below
      // still run.
      ADD_FAILURE() << path;
    } catch (const EFOpenError& e) {
      EXPECT_EQ(std::string(e.what()), "Unable to open file \"" + path + "\"");
    }
    EXPECT_EQ(Cells(*grid), (Rows{{"1", "Anna"}}));
  }
}
