// Arbitrary sequences of the operations that take a text, each given a text that is an entry of
// the state's own lists (output lines, texts, fonts, dimension texts) or a field of it, while
// those lists cross their blocks of 1000 entries. The same sequence runs on a twin state with a
// copy of each text, and both must end alike; a read of a moved list is the sanitizer's finding.
//
// Input: the first byte sets how full the lists start (just below a block); then records of
// four bytes: operation, where the text comes from, and a 16-bit index into that list.
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "tests/fuzz/StateInvariants.h"

namespace {

constexpr int kBlock = 1000;

void Fill(TJGdata& jg, int count) {
  jg.S_Init();
  for (int i = 0; i < count; ++i) {
    const String n = IntToText(i);
    jg.SendMem(u"ＭＳ 明朝 " + n);
    jg.A_Font(u"<ＭＳ ゴシック " + n + u">");
    jg.A_Text(i % 10, i, 0, 10, 0, u"文字 " + n);
    jg.A_Dim(0, 0, i + 1, 0, 0, 5, 10, 0, u"寸法 " + n);
  }
}

// The stored text that `source` and `index` name, or a field of the state.
const String& Stored(TJGdata& jg, uint8_t source, uint16_t index) {
  switch (source % 6) {
    case 0:
      if (jg.t_MemN > 0) return jg.t_Mem[index % static_cast<size_t>(jg.t_MemN)];
      break;
    case 1:
      if (jg.EntTextN > 0) return jg.EntText[index % static_cast<size_t>(jg.EntTextN)].st;
      break;
    case 2:
      if (jg.EntTextN > 0) return jg.EntText[index % static_cast<size_t>(jg.EntTextN)].fo;
      break;
    case 3:
      if (jg.EntDimN > 0) return jg.EntDim[index % static_cast<size_t>(jg.EntDimN)].txt.st;
      break;
    case 4:
      return jg.LayName[index % jg.LayName.size()];
    default:
      break;
  }
  return jg.CurFont;
}

void Apply(TJGdata& jg, uint8_t op, const String& s, uint16_t index, int& reemissions) {
  const double v = index % 97;
  switch (op % 9) {
    case 0: jg.SendMem(s); break;
    case 1: jg.S_Comment(s); break;
    case 2: jg.S_Font(s); break;
    case 3: jg.S_Text(index % 10, v, 1, 10, v, s); break;
    case 4: jg.S_Dim(0, 0, v + 1, 0, 0, v, 10, 0, s); break;
    case 5: jg.A_Font(s); break;
    case 6: jg.A_Text(index % 10, v, 1, 10, v, s); break;
    case 7: jg.A_Dim(0, 0, v + 1, 0, 0, v, 10, 0, s); break;
    default:
      // The re-emission passes every stored text and font to the output side itself; once per
      // input keeps the output bounded.
      if (reemissions++ == 0) jg.S_EntAllp(0, 0, 0, 0, 0, 0, 0, 0);
      break;
  }
}

template <class T, class Field>
void ExpectSame(const std::vector<T>& a, const std::vector<T>& b, int count, Field field,
                const char* what) {
  for (int i = 0; i < count; ++i) {
    fuzz_support::Expect(field(a[static_cast<size_t>(i)]) == field(b[static_cast<size_t>(i)]),
                         what);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int start = kBlock - 1 - data[0] % 8;
  TJGdata aliased;
  TJGdata copied;
  Fill(aliased, start);
  Fill(copied, start);
  int reemissionsAliased = 0;
  int reemissionsCopied = 0;
  for (size_t pos = 1; pos + 4 <= size; pos += 4) {
    const uint8_t op = data[pos];
    const uint8_t source = data[pos + 1];
    const auto index = static_cast<uint16_t>(data[pos + 2] | (data[pos + 3] << 8));
    const String copy = Stored(copied, source, index);
    Apply(aliased, op, Stored(aliased, source, index), index, reemissionsAliased);
    Apply(copied, op, copy, index, reemissionsCopied);
  }
  fuzz_support::CheckState(aliased, false);
  fuzz_support::CheckState(copied, false);
  fuzz_support::Expect(aliased.t_MemN == copied.t_MemN, "output line counts differ");
  ExpectSame(aliased.t_Mem, copied.t_Mem, aliased.t_MemN, [](const String& s) { return s; },
             "output lines differ");
  fuzz_support::Expect(aliased.EntTextN == copied.EntTextN, "text counts differ");
  ExpectSame(aliased.EntText, copied.EntText, aliased.EntTextN,
             [](const TJwwEntText& t) { return t.fo + u"|" + t.st; }, "texts differ");
  fuzz_support::Expect(aliased.EntDimN == copied.EntDimN, "dimension counts differ");
  ExpectSame(aliased.EntDim, copied.EntDim, aliased.EntDimN,
             [](const TJwwEntDim& d) { return d.txt.fo + u"|" + d.txt.st; },
             "dimension texts differ");
  fuzz_support::Expect(TJGdataTestAccess::Font(aliased) == TJGdataTestAccess::Font(copied),
                       "last-written fonts differ");
  return 0;
}
