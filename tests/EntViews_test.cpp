// The additions for transform writers beside TJGdata: the kind enumeration, the views of the
// entries in use of each list, and the walk over the entities in drawing order.
#include <iterator>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/EntKind.h"
#include "exchange/EntViews.h"
#include "exchange/EntWalk.h"
#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
#include "tests/support/TestSupport.h"

namespace {

// One entity of every kind, in this order of kinds: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13,
// 14, 15, then a second line.
const std::vector<String> kEveryKind = {
    u"0 0 100 0",
    u"ci 5 5 3",
    u"ci 5 5 3 0 90 1 0",
    u"ch 0 0 10 0 \"AB",
    u"pt 1 2",
    u"pt 3 4 2 45 5",
    u"msg",
    u"0 0 50 0",
    u"cs 25 5 10 0 \"50",
    u"BL 10 20 door",
    u"sl 0 0 5 5",
    u"sl 0 0 1 0 1 1",
    u"sl 0 0 1 0 1 1 0 1",
    u"sc 0 0 5 1 0 0 360 5",
    u"se 0 0 5 1 0 0 360 100",
    u"so 0 0 5 1 0 0 360 4",
    u"sg 0 0 5 1 0 0 360 4",
    u"1 1 2 2",
};

TEST(EntKind, CodesAreTheOnesTheReaderStores) {
  TJGdata jg;
  TJGdataTestAccess::ReadLines(jg, kEveryKind);
  ASSERT_EQ(jg.EntN, 16);
  for (int yn = 1; yn <= 15; ++yn) {
    SCOPED_TRACE(yn);
    EXPECT_EQ(jg.EntNo[static_cast<size_t>(yn) - 1].yn, yn);
    EXPECT_TRUE(IsEntKind(yn));
    EXPECT_FALSE(EntKindName(static_cast<TJwwEntKind>(yn)).empty());
  }
  EXPECT_EQ(static_cast<int>(TJwwEntKind::Block), 8);
  EXPECT_EQ(static_cast<int>(TJwwEntKind::SolidG), 15);
  for (int yn : {0, -1, 16, 1000}) {
    EXPECT_FALSE(IsEntKind(yn)) << yn;
    EXPECT_EQ(EntKindName(static_cast<TJwwEntKind>(yn)), "") << yn;
  }
}

TEST(EntViews, SpanTheCountNotTheBlockLength) {
  TJGdata jg;
  TJGdataTestAccess::ReadLines(jg, kEveryKind);
  ASSERT_EQ(jg.EntLine.size(), 1000u);  // a whole block for two lines
  ASSERT_EQ(jg.EntLineN, 2);
  const auto lines = jwwgaibu::Lines(jg);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].x2, 100);
  EXPECT_EQ(lines[1].y2, 2);
  EXPECT_EQ(lines.data(), jg.EntLine.data());  // a view, not a copy

  const std::pair<size_t, size_t> sizes[] = {
      {jwwgaibu::EntOrder(jg).size(), 16},  {jwwgaibu::Circles(jg).size(), 1},
      {jwwgaibu::Arcs(jg).size(), 1},       {jwwgaibu::Texts(jg).size(), 1},
      {jwwgaibu::Points(jg).size(), 1},     {jwwgaibu::Marks(jg).size(), 1},
      {jwwgaibu::Dimensions(jg).size(), 1}, {jwwgaibu::Blocks(jg).size(), 1},
      {jwwgaibu::Solids2(jg).size(), 1},    {jwwgaibu::Solids3(jg).size(), 1},
      {jwwgaibu::Solids4(jg).size(), 1},    {jwwgaibu::SolidsC(jg).size(), 1},
      {jwwgaibu::SolidsE(jg).size(), 1},    {jwwgaibu::SolidsO(jg).size(), 1},
      {jwwgaibu::SolidsG(jg).size(), 1},    {jwwgaibu::OutputLines(jg).size(), 0},
      {jwwgaibu::PolylineSegments(jg).size(), 0},
  };
  for (size_t i = 0; i < std::size(sizes); ++i) EXPECT_EQ(sizes[i].first, sizes[i].second) << i;
  EXPECT_EQ(jwwgaibu::Blocks(jg)[0].nam, u"door");
  EXPECT_EQ(jwwgaibu::Dimensions(jg)[0].txt.st, u"50");

  jg.SendMem(u"hr");
  ASSERT_EQ(jwwgaibu::OutputLines(jg).size(), 1u);
  EXPECT_EQ(jwwgaibu::OutputLines(jg)[0], u"hr");
}

TEST(EntViews, CountsThatDisagreeWithTheListGiveNoEntryOutside) {
  TJGdata jg;
  TJGdataTestAccess::ReadLines(jg, kEveryKind);
  jg.EntCircN = -3;
  EXPECT_TRUE(jwwgaibu::Circles(jg).empty());
  jg.EntArcN = 5000;  // more than the list holds
  EXPECT_EQ(jwwgaibu::Arcs(jg).size(), jg.EntArc.size());
  jg.DataFree();  // the counts stay, the storage goes
  EXPECT_EQ(jg.EntLineN, 2);
  EXPECT_TRUE(jwwgaibu::Lines(jg).empty());
  EXPECT_TRUE(jwwgaibu::EntOrder(jg).empty());
}

// What the walk handed: kind, and a field that tells the record apart.
std::vector<std::pair<int, std::string>> Walk(const TJGdata& jg) {
  std::vector<std::pair<int, std::string>> seen;
  jwwgaibu::ForEachEntity(jg, [&](TJwwEntKind kind, const auto& e) {
    using T = std::decay_t<decltype(e)>;
    std::string what;
    if constexpr (std::is_same_v<T, TJwwEntLine>) what = std::to_string(e.x2);
    if constexpr (std::is_same_v<T, TJwwEntText>) what = platform::U8(e.st);
    if constexpr (std::is_same_v<T, TJwwEntBlk>) what = platform::U8(e.nam);
    if constexpr (std::is_same_v<T, TJwwEntSldC>) what = std::to_string(e.fl);
    seen.emplace_back(static_cast<int>(kind), what);
  });
  return seen;
}

TEST(EntWalk, HandsEveryEntityInDrawingOrderWithItsKind) {
  TJGdata jg;
  TJGdataTestAccess::ReadLines(jg, kEveryKind);
  jg.S_Init();
  jg.A_Circle(0, 0, 9);  // appended entities follow those read
  const auto seen = Walk(jg);
  ASSERT_EQ(seen.size(), 17u);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(seen[static_cast<size_t>(i)].first, i + 1) << i;
  EXPECT_EQ(seen[0].second, std::to_string(100.0));
  EXPECT_EQ(seen[3].second, "AB");
  EXPECT_EQ(seen[7].second, "door");
  EXPECT_EQ(seen[11].second, "5");    // sc
  EXPECT_EQ(seen[12].second, "100");  // se, the same record type
  EXPECT_EQ(seen[15], (std::pair<int, std::string>{1, std::to_string(2.0)}));
  EXPECT_EQ(seen[16].first, 2);
}

TEST(EntWalk, SkipsOrderEntriesThatNameNoEntity) {
  TJGdata jg;
  TJGdataTestAccess::ReadLines(jg, {u"0 0 1 0", u"ci 0 0 1"});
  // Entries a caller may leave behind in the public order list: an unknown kind, an index past
  // the count, a negative index. None is handed, and nothing is read outside a list.
  TJGdataTestAccess::AddEntNo(jg, 0, 0);
  TJGdataTestAccess::AddEntNo(jg, 16, 0);
  TJGdataTestAccess::AddEntNo(jg, 2, 1);
  TJGdataTestAccess::AddEntNo(jg, 3, 0);
  TJGdataTestAccess::AddEntNo(jg, 1, -1);
  const auto seen = Walk(jg);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].first, 1);
  EXPECT_EQ(seen[1].first, 2);
  jg.EntN = 100000;  // past the order list's length
  EXPECT_EQ(Walk(jg).size(), 2u);
}

TEST(EntWalk, NonConstWalkChangesTheStoredRecords) {
  TJGdata jg;
  TJGdataTestAccess::ReadLines(jg, kEveryKind);
  int handed = 0;
  jwwgaibu::ForEachEntity(jg, [&](TJwwEntKind, auto& e) {
    ++handed;
    e.att.Lay = 7;
  });
  EXPECT_EQ(handed, 16);
  for (const auto& l : jwwgaibu::Lines(jg)) EXPECT_EQ(l.att.Lay, 7);
  EXPECT_EQ(jwwgaibu::SolidsG(jg)[0].att.Lay, 7);
  EXPECT_EQ(jg.EntLine[2].att.Lay, 0);  // the unused entries stay untouched
}

}  // namespace
