// The writable views of exchange/EntViews.h: on a non-const state they span the entries in use
// and change the stored records in place; on a const state they stay read-only.
#include <span>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/EntViews.h"
#include "exchange/JwwGaibu.h"
#include "tests/support/TestSupport.h"

namespace {

using A = TJGdataTestAccess;

static_assert(
    std::is_same_v<decltype(jwwgaibu::Lines(std::declval<TJGdata&>())), std::span<TJwwEntLine>>);
static_assert(std::is_same_v<decltype(jwwgaibu::Lines(std::declval<const TJGdata&>())),
                             std::span<const TJwwEntLine>>);
static_assert(
    std::is_same_v<decltype(jwwgaibu::SolidsE(std::declval<TJGdata&>())), std::span<TJwwEntSldC>>);
static_assert(
    std::is_same_v<decltype(jwwgaibu::OutputLines(std::declval<TJGdata&>())), std::span<String>>);
// What compiled against the read-only views still does.
static_assert(std::is_convertible_v<std::span<TJwwEntLine>, std::span<const TJwwEntLine>>);

TEST(WritableViews, ChangeTheStoredRecordsInPlace) {
  TJGdata jg;
  A::ReadLines(jg, {u"ci 0 0 1", u"ci 1 1 2", u"se 0 0 5 1 0 0 360 100", u"ch 0 0 1 0 \"a"});
  for (TJwwEntCircle& c : jwwgaibu::Circles(jg)) c.cr *= 10;
  for (TJwwEntSldC& s : jwwgaibu::SolidsE(jg)) s.cx = 4;
  jwwgaibu::Texts(jg)[0].st = u"b";
  jg.S_Init();
  jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  const auto out = jwwgaibu::OutputLines(static_cast<const TJGdata&>(jg));
  const std::vector<String> lines(out.begin(), out.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), u"ci 0 0 10"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), u"ci 1 1 20"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), u"se 4 0 5 1 0 0 360 100"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), u"ch 0 0 1 0 \"b"), lines.end());
}

TEST(WritableViews, SpanTheEntriesInUseOnly) {
  TJGdata jg;
  A::ReadLines(jg, {u"0 0 1 1", u"1 1 2 2"});
  EXPECT_EQ(jg.EntLine.size(), 1000u);
  EXPECT_EQ(jwwgaibu::Lines(jg).size(), 2u);
  EXPECT_EQ(jwwgaibu::EntOrder(jg).size(), 2u);
  EXPECT_EQ(jwwgaibu::Lines(jg).data(), jg.EntLine.data());
  jg.EntLineN = -3;  // the counts are public
  EXPECT_TRUE(jwwgaibu::Lines(jg).empty());
  jg.EntLineN = 5000;  // beyond the list: clipped to its length
  EXPECT_EQ(jwwgaibu::Lines(jg).size(), 1000u);
  jg.SendMem(u"hr");
  jwwgaibu::OutputLines(jg)[0] = u"hq";
  EXPECT_EQ(jg.t_Mem[0], u"hq");
  EXPECT_TRUE(jwwgaibu::PolylineSegments(jg).empty());
}

}  // namespace
