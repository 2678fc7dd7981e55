// Any pasted or dropped text gives learners without fault, each with a name of one line in
// well-formed UTF-8, blanks at neither end, and a number from 1 to 34 or none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "class_list/pasted_text.h"
#include "platform/convert.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const PastedLearner& learner : LearnersFromText(text)) {
    const std::string& name = learner.name;
    if (name.empty() || name.front() == ' ' || name.back() == ' ') std::abort();
    for (const char c : name)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
    if (Utf8(Utf16(name)) != name) std::abort();  // what is no UTF-8 does not come back whole
    if (!learner.number.empty() &&
        (learner.number != std::to_string(std::atoi(learner.number.c_str())) ||
         std::atoi(learner.number.c_str()) < 1 || std::atoi(learner.number.c_str()) > 34))
      std::abort();
  }
  return 0;
}
