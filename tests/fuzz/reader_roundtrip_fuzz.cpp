// Arbitrary lines through the reader, then every stored entity written back with S_EntAllp and
// the written lines read again into a fresh state. Both states must keep their invariants, and
// the second read must find no more entities than were written.
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
#include "tests/fuzz/StateInvariants.h"

namespace {

// Lines of the input split at LF; bytes that are not UTF-8 are taken one by one as Latin-1 so
// that every input reaches the reader.
std::vector<String> InputLines(const uint8_t* data, size_t size) {
  std::vector<String> lines;
  std::string line;
  auto flush = [&] {
    String text;
    if (!platform::Utf8ToUtf16(line, text)) {
      for (unsigned char c : line) text.push_back(c);
    }
    lines.push_back(std::move(text));
    line.clear();
  };
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      flush();
    } else {
      line.push_back(static_cast<char>(data[i]));
    }
  }
  if (!line.empty()) flush();
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64 * 1024) return 0;
  TJGdata first;
  TJGdataTestAccess::ReadLines(first, InputLines(data, size));
  fuzz_support::CheckState(first, true);

  first.S_Init();
  first.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0);
  fuzz_support::CheckState(first, false);

  TJGdata second;
  std::vector<String> written(first.t_Mem.begin(), first.t_Mem.begin() + first.t_MemN);
  TJGdataTestAccess::ReadLines(second, written);
  fuzz_support::CheckState(second, true);
  fuzz_support::Expect(second.EntN <= first.EntN, "writing back made entities out of nothing");
  return 0;
}
