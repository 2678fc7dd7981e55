// Any number field text and method, typed or pasted, and any class list, then "Gruppen bilden":
// the window reports errors instead of failing, and the result holds only present learners, each
// once, all of them when the draw went through.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "app/unit1.h"
#include "class_list/class_list.h"
#include "platform/application.h"

namespace {
class CountingPeer : public ApplicationPeer {
 public:
  Answer ShowErrorReport(const std::string&, const std::string&) override {
    ++errors;
    return Answer::Ok;
  }
  void ShowMessage(const std::string&, const std::string&) override {}
  bool ExecuteFileDialog(TFileDialog&) override { return false; }
  void ShowModal(TForm&) override {}
  void DiscardInput() override {}
  void KeepAlive() override {}
  std::string ClipboardText() override { return {}; }
  void SetClipboard(const ClipboardContent&) override {}
  int errors = 0;
};

class FixedClock : public Clock {
 public:
  uint32_t TickCount() override { return 1; }
  void Sleep(uint32_t) override {}
};
}  // namespace

// Input: one byte of choices, the number field's text up to a NUL, then the class list's cells
// separated by NUL bytes, number and name by turns.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const uint8_t choices = data[0];
  CountingPeer peer;
  Application().SetPeer(&peer);
  FixedClock clock;
  TForm1 form({.clock = &clock});

  size_t start = 0;
  auto next = [&] {
    const size_t end = std::min(input.find('\0', start), input.size());
    std::string part = input.substr(start, end - start);
    start = end + 1;
    return part;
  };
  (choices & 1 ? form.RadioButton2 : form.RadioButton1).UserClick();
  const std::string number = next();
  if (choices & 2) {
    for (char c : number) {  // typed, key by key
      const auto key = static_cast<char>(form.Edit1.UserKeyPress(static_cast<unsigned char>(c)));
      if (key == '\b' && !form.Edit1.Text().empty())
        form.Edit1.UserTextChanged(form.Edit1.Text().substr(0, form.Edit1.Text().size() - 1));
      else if (key != 0 && key != '\b')
        form.Edit1.UserTextChanged(form.Edit1.Text() + key);
    }
  } else {
    form.Edit1.UserTextChanged(number);  // pasted
  }
  for (int row = 0; row < form.StringGrid1.RowCount() && start <= input.size(); ++row) {
    form.StringGrid1.UserEditCell(0, row, next());
    if (start <= input.size()) form.StringGrid1.UserEditCell(1, row, next());
  }

  std::map<std::string, int> present;
  for (int row = 0; row < kClassListRows; ++row)
    if (IsPresentLearner(form.StringGrid1, row)) ++present[form.StringGrid1.Cell(1, row)];
  int presentCount = 0;
  for (const auto& [name, count] : present) presentCount += count;

  form.Button1.UserClick();
  int placed = 0;
  for (int col = 1; col < form.StringGrid2.ColCount(); ++col)
    for (int row = 0; row < form.StringGrid2.RowCount(); ++row) {
      const std::string& cell = form.StringGrid2.Cell(col, row);
      if (cell.empty()) continue;
      ++placed;
      if (--present[cell] < 0) std::abort();  // not a present learner, or placed twice
    }
  if (peer.errors == 0 && placed != presentCount) std::abort();
  Application().SetPeer(nullptr);
  return 0;
}
