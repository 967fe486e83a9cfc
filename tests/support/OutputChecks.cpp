/*
 * Turns the output lines of a TJGdata into UTF-8 text and checks its lines and cached attributes
 * with EXPECT macros, so a mismatch is recorded and the test goes on.
 */
#include "tests/support/OutputChecks.h"

#include <gtest/gtest.h>

#include "platform/Encoding.h"
#include "tests/support/TestSupport.h"

namespace testing_support {

std::vector<std::string> OutputLines(const TJGdata& jg) {
  std::vector<std::string> lines;
  for (int i = 0; i < jg.t_MemN; ++i) {
    lines.push_back(platform::U8(jg.t_Mem[static_cast<size_t>(i)]));
  }
  return lines;
}

void ExpectSequences(const std::vector<SequenceCase>& cases,
                     const std::function<void(TJGdata&)>& setUp) {
  for (const SequenceCase& c : cases) {
    // Puts the case's name into failure messages, since the cases share one EXPECT line.
    SCOPED_TRACE(c.name);
    TJGdata jg;
    if (setUp) setUp(jg);
    // S_Init comes after setUp, so whatever it resets is lost from setUp, and a case starts from
    // the state it leaves.
    jg.S_Init();
    c.calls(jg);
    EXPECT_EQ(OutputLines(jg), c.expected);
  }
}

void ExpectAttributeCacheAtStart(TJGdata& jg) {
  using A = TJGdataTestAccess;
  for (bool flag : {A::FlgLGrp(jg), A::FlgLay(jg), A::FlgCol(jg), A::FlgLtp(jg), A::FlgWid(jg),
                    A::FlgMjs(jg), A::FlgMbs(jg), A::FlgFont(jg), A::FlgPCol(jg),
                    A::FlgSCol(jg)}) {
    EXPECT_TRUE(flag);
  }
  EXPECT_EQ(A::LGrp(jg), 0);
  EXPECT_EQ(A::Lay(jg), 0);
  EXPECT_EQ(A::Col(jg), 1);
  EXPECT_EQ(A::Ltp(jg), 1);
  EXPECT_EQ(A::Wid(jg), 0);
  EXPECT_EQ(A::Mjs(jg), 1);
  EXPECT_EQ(A::MjsW(jg), 2.0);
  EXPECT_EQ(A::MjsH(jg), 2.0);
  EXPECT_EQ(A::MjsD(jg), 0.0);
  EXPECT_EQ(A::MjsC(jg), 1);
  EXPECT_EQ(A::Mbs(jg), 0);
  EXPECT_EQ(A::Font(jg), platform::U16("<ＭＳ ゴシック>"));
  // Nine UTF-16 units: two brackets, two full-width letters, a space and four katakana.
  EXPECT_EQ(A::Font(jg).size(), 9u);
  EXPECT_EQ(A::PtCol(jg), 1);
  EXPECT_EQ(A::SlCol(jg), 0);
}

}  // namespace testing_support
