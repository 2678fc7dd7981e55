// "Export Excel": the trimmed result table, cell by cell and bordered, into a new workbook of the
// spreadsheet application, through late-bound automation.
#include "app/unit1.h"
#include "platform/application.h"
#include "platform/convert.h"

OleVariant ExcelApplication;

namespace {
constexpr unsigned kMethodOrGet = kMethod | kPropertyGet;

// The first worksheet of the active workbook, fetched anew for every call chain.
OleVariant CellRange(int sheetRow, int sheetCol) {
  return ExcelApplication.Get("ActiveWorkbook", kMethodOrGet)
      .Get("WorkSheets", kPropertyGet, {Variant::I1(1)})
      .Get("Cells", kPropertyGet, {Variant::I4(sheetRow), Variant::I4(sheetCol)});
}

void WriteCell(int sheetRow, int sheetCol, const std::u16string& text) {
  CellRange(sheetRow, sheetCol).Call("Value", kPropertyPut, {Variant::StringByRef(text)});
}

void BorderCell(int sheetRow, int sheetCol) {
  CellRange(sheetRow, sheetCol)
      .Call("BorderAround", kMethod, {Variant::I1(1), Variant::I1(2), Variant::I1(1)});
}
}  // namespace

void TForm1::Button7Click(TObject*) {
  OutputTrimmedResult([this] {
    try {
      if (!services_.automation) throw EVariantError();
      ExcelApplication = OleVariant(services_.automation->Create("Excel.Application"));
      ExcelApplication.Call("visible", kPropertyPut, {Variant::Bool(true)});
    } catch (...) {
      Application().ShowMessage("Excel konnte nicht gestartet werden !");
    }
    ExcelApplication.Get("Workbooks", kMethodOrGet).Call("Add", kMethod);
    ExcelApplication.Get("ActiveWorkbook", kMethodOrGet)
        .Get("WorkSheets", kPropertyGet, {Variant::I1(1)})
        .Call("Activate", kMethod);

    // Each test reads the method and then the number anew; exactly one holds.
    for (int r = 0; r < StringGrid2.RowCount(); ++r)
      for (int c = 0; c < StringGrid2.ColCount(); ++c) {
        const std::u16string text = Utf16(StringGrid2.Cell(c, r));
        const auto copy = [&](int sheetRow, int sheetCol) {
          WriteCell(sheetRow, sheetCol, text);
          BorderCell(sheetRow, sheetCol);
        };
        if (RadioButton1.Checked() && StrToInt(Edit1.Text()) <= 5) copy(r + 1, c + 1);
        if (RadioButton1.Checked() && StrToInt(Edit1.Text()) > 5) copy(c + 1, r + 1);
        if (RadioButton2.Checked() && StrToInt(Edit1.Text()) >= 5) copy(r + 1, c + 1);
        if (RadioButton2.Checked() && StrToInt(Edit1.Text()) < 5) copy(c + 1, r + 1);
      }
  });
}
