// Arbitrary sequences of the operations that take a text, each given a text that is an entry of
// the state's own lists (output lines, texts, fonts, dimension texts) or a field of it, while
// those lists cross their blocks of 1000 entries. The same sequence runs on a twin state with a
// copy of each text, and both must end alike; a read of a moved list is the sanitizer's finding.
//
// Input: records of four bytes: operation, where the text comes from, and a 16-bit index into
// that list. The lists start one entry short of a whole block.
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "tests/fuzz/StateInvariants.h"

namespace {

constexpr int kBlock = 1000;

// A state whose output lines, texts and dimensions each fill their first block but one, built
// once by the operations themselves; each input starts from a copy of its lists. The texts are
// short enough to be held without an allocation of their own, which keeps the copies cheap.
struct Template {
  TJGdata jg;
  Template() {
    jg.S_Init();
    for (int i = 0; i < kBlock - 1; ++i) {
      const String n = IntToText(i);
      jg.SendMem(u"行" + n);
      jg.A_Font(u"F" + n);
      jg.A_Text(i % 10, i, 0, 10, 0, u"文" + n);
      jg.A_Dim(0, 0, i + 1, 0, 0, 5, 10, 0, u"寸" + n);
    }
  }
};

void Fill(TJGdata& jg) {
  static const Template filled;
  const TJGdata& from = filled.jg;
  jg.S_Init();
  jg.t_MemN = from.t_MemN;
  jg.t_Mem = from.t_Mem;
  jg.EntN = from.EntN;
  jg.EntNo = from.EntNo;
  jg.EntTextN = from.EntTextN;
  jg.EntText = from.EntText;
  jg.EntDimN = from.EntDimN;
  jg.EntDim = from.EntDim;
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
  TJGdata aliased;
  TJGdata copied;
  Fill(aliased);
  Fill(copied);
  int reemissionsAliased = 0;
  int reemissionsCopied = 0;
  for (size_t pos = 0; pos + 4 <= size; pos += 4) {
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
