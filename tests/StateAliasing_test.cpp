// Texts that are entries of the drawing state's own lists, passed back into the operations that
// take a text, at the moment when the call grows that list past a block of 1000 entries. Each
// call must give what the same call gives with a copy of the text: a reference into the list
// would otherwise be read after the list has moved (the sanitizer pass reports that at once).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr int kBlock = 1000;

// Everything that the operations below can change, as text, so that two states compare whole.
std::vector<String> Fingerprint(TJGdata& jg) {
  std::vector<String> out;
  out.push_back(u"t_MemN " + IntToText(jg.t_MemN));
  for (int i = 0; i < jg.t_MemN; ++i) out.push_back(jg.t_Mem[static_cast<size_t>(i)]);
  out.push_back(u"EntTextN " + IntToText(jg.EntTextN));
  for (int i = 0; i < jg.EntTextN; ++i) {
    const TJwwEntText& t = jg.EntText[static_cast<size_t>(i)];
    out.push_back(t.fo + u"|" + t.st);
  }
  out.push_back(u"EntDimN " + IntToText(jg.EntDimN));
  for (int i = 0; i < jg.EntDimN; ++i) out.push_back(jg.EntDim[static_cast<size_t>(i)].txt.st);
  out.push_back(u"EntN " + IntToText(jg.EntN));
  out.push_back(u"font " + TJGdataTestAccess::Font(jg));
  out.push_back(TJGdataTestAccess::FlgFont(jg) ? u"font due" : u"font written");
  return out;
}

// A state whose output line list, texts and dimensions each hold one whole block, so that the
// next entry of any of them starts a new block.
void FillOneBlock(TJGdata& jg) {
  jg.S_Init();
  for (int i = 0; i < kBlock; ++i) {
    const String n = IntToText(i);
    jg.SendMem(u"ＭＳ 明朝 " + n);
    jg.A_Font(u"ＭＳ ゴシック " + n);
    jg.A_Text(0, i, 0, 10, 0, u"文字 " + n);
    jg.A_Dim(0, 0, i + 1, 0, 0, 5, 10, 0, u"寸法 " + n);
  }
}

// Where the stored text is taken from.
enum class Source { Line, Text, Font, Dimension };

const String& Stored(TJGdata& jg, Source source, int index) {
  const auto i = static_cast<size_t>(index);
  switch (source) {
    case Source::Line:
      return jg.t_Mem[i];
    case Source::Text:
      return jg.EntText[i].st;
    case Source::Font:
      return jg.EntText[i].fo;
    case Source::Dimension:
      return jg.EntDim[i].txt.st;
  }
  return jg.t_Mem[i];
}

struct AliasCase {
  const char* name;
  Source source;
  int index;
  // The operation under test, given the text to pass.
  std::function<void(TJGdata&, const String&)> call;
};

void PrintTo(const AliasCase& c, std::ostream* os) { *os << c.name; }

class StateAliasing : public ::testing::TestWithParam<AliasCase> {};

TEST_P(StateAliasing, StoredTextGivesWhatACopyGives) {
  const AliasCase& c = GetParam();
  TJGdata aliased;
  TJGdata copied;
  FillOneBlock(aliased);
  FillOneBlock(copied);
  const String copy = Stored(copied, c.source, c.index);
  c.call(aliased, Stored(aliased, c.source, c.index));
  c.call(copied, copy);
  // The call again, now that the list has room: a last-written value that the first call lost
  // would show here as a line written twice.
  c.call(aliased, Stored(aliased, c.source, c.index));
  c.call(copied, copy);
  EXPECT_EQ(Fingerprint(aliased), Fingerprint(copied));
  // The first call really crossed into the next block of the list it grows.
  EXPECT_GT(aliased.t_MemN + aliased.EntTextN + aliased.EntDimN, 3 * kBlock);
}

INSTANTIATE_TEST_SUITE_P(
    EveryOperationThatTakesAText, StateAliasing,
    ::testing::Values(
        AliasCase{"SendMem first line", Source::Line, 0,
                  [](TJGdata& jg, const String& s) { jg.SendMem(s); }},
        AliasCase{"SendMem last line", Source::Line, kBlock - 1,
                  [](TJGdata& jg, const String& s) { jg.SendMem(s); }},
        AliasCase{"S_Comment", Source::Line, 0,
                  [](TJGdata& jg, const String& s) { jg.S_Comment(s); }},
        AliasCase{"S_Font", Source::Line, 0,
                  [](TJGdata& jg, const String& s) { jg.S_Font(s); }},
        AliasCase{"S_Text", Source::Line, 3,
                  [](TJGdata& jg, const String& s) { jg.S_Text(4, 1, 2, 10, 0, s); }},
        AliasCase{"S_Dim", Source::Line, 7,
                  [](TJGdata& jg, const String& s) { jg.S_Dim(0, 0, 5, 0, 0, 1, 10, 0, s); }},
        AliasCase{"A_Font then A_Text", Source::Font, kBlock - 1,
                  [](TJGdata& jg, const String& s) {
                    jg.A_Font(s);
                    jg.A_Text(0, 0, 0, 1, 0, s);
                  }},
        AliasCase{"A_Text", Source::Text, 0,
                  [](TJGdata& jg, const String& s) { jg.A_Text(1, 0, 10, 1, 0, s); }},
        AliasCase{"A_Dim", Source::Dimension, kBlock - 1,
                  [](TJGdata& jg, const String& s) { jg.A_Dim(0, 0, 5, 0, 0, 1, 10, 0, s); }},
        AliasCase{"A_Dim with a text's text", Source::Text, 5,
                  [](TJGdata& jg, const String& s) { jg.A_Dim(0, 0, 5, 0, 0, 1, 10, 0, s); }}),
    [](const ::testing::TestParamInfo<AliasCase>& info) {
      std::string out;
      for (const char* p = info.param.name; *p != '\0'; ++p) {
        if ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z') || (*p >= '0' && *p <= '9')) {
          out += *p;
        }
      }
      return out;
    });

// The transform that found the fault: every text of a drawing duplicated ten units higher, the
// stored text passed straight back in, over two block boundaries.
TEST(StateAliasingLoop, DuplicatingEveryTextKeepsEveryText) {
  TJGdata jg;
  jg.S_Init();
  constexpr int kTexts = 1500;
  for (int i = 0; i < kTexts; ++i) jg.A_Text(0, i, 0, 10, 0, u"文字 " + IntToText(i));
  for (int i = 0; i < kTexts; ++i) {
    const TJwwEntText& t = jg.EntText[static_cast<size_t>(i)];
    jg.A_Text(t.no, t.x1, t.y1 + 10, t.x2, t.y2, t.st);
  }
  ASSERT_EQ(jg.EntTextN, 2 * kTexts);
  for (int i = 0; i < kTexts; ++i) {
    const TJwwEntText& copy = jg.EntText[static_cast<size_t>(kTexts + i)];
    EXPECT_EQ(copy.st, u"文字 " + IntToText(i));
    EXPECT_EQ(copy.y1, 10.0);
  }
}

}  // namespace
