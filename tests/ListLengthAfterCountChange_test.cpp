// The length of a list whose count was changed from outside (the counts are public): the next
// entry lands at the new count, and when that count enters a new block of 1000 the length
// becomes the count rounded up to the block; a list left shorter than its count grows to the
// block that holds the entry. The output line list (by both ways of appending a line) and an
// entity list with the order list are checked alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/MyFunc.h"
#include "exchange/JwwGaibu.h"

namespace {

struct CountCase {
  const char* name;
  int setTo;          // the count set from outside, after 2500 entries (length 3000)
  int count;          // the count after one more entry
  std::size_t length; // the length after it
};

const CountCase kCases[] = {
    {"LoweredToZero", 0, 1, 1000},
    {"Negative", -7, 1, 1000},
    {"LoweredToABlockEnd", 1000, 1001, 2000},
    {"LoweredInsideABlock", 1499, 1500, 3000},
    {"LoweredToTheLastEntry", 2999, 3000, 3000},
    {"RaisedToTheListEnd", 3000, 3001, 4000},
    {"RaisedPastTheList", 3499, 3500, 4000},
    {"RaisedFarPastTheList", 10000, 10001, 11000},
};

enum class Way { SendMem, BuiltLine, Entity };

struct WayCase {
  Way way;
  CountCase count;
};

std::ostream& operator<<(std::ostream& os, const WayCase& c) { return os << c.count.name; }

std::vector<WayCase> Cases() {
  std::vector<WayCase> cases;
  for (Way way : {Way::SendMem, Way::BuiltLine, Way::Entity}) {
    for (const CountCase& c : kCases) cases.push_back({way, c});
  }
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<WayCase>& info) {
  static const char* const kWays[] = {"SendMem", "BuiltLine", "Entity"};
  return std::string(kWays[static_cast<int>(info.param.way)]) + "_" + info.param.count.name;
}

class ListLengthAfterCountChange : public ::testing::TestWithParam<WayCase> {};

TEST_P(ListLengthAfterCountChange, LengthIsTheCountRoundedUpToItsBlock) {
  const WayCase& c = GetParam();
  TJGdata jg;
  jg.S_Init();
  auto append = [&](int i) {
    switch (c.way) {
      case Way::SendMem:
        jg.SendMem(u"line " + IntToText(i));
        break;
      case Way::BuiltLine:
        jg.S_Line(i, 0, i, 1);
        break;
      case Way::Entity:
        jg.A_Line(i, 0, i, 1);
        break;
    }
  };
  for (int i = 0; i < 2500; ++i) append(i);

  if (c.way == Way::Entity) {
    ASSERT_EQ(jg.EntLine.size(), 3000u);
    jg.EntLineN = c.count.setTo;
    jg.EntN = c.count.setTo;
  } else {
    ASSERT_EQ(jg.t_Mem.size(), 3000u);
    jg.t_MemN = c.count.setTo;
  }
  append(77777);

  if (c.way == Way::Entity) {
    EXPECT_EQ(jg.EntLineN, c.count.count);
    EXPECT_EQ(jg.EntN, c.count.count);
    ASSERT_EQ(jg.EntLine.size(), c.count.length);
    ASSERT_EQ(jg.EntNo.size(), c.count.length);
    EXPECT_EQ(jg.EntLine[static_cast<std::size_t>(c.count.count) - 1].x1, 77777);
    EXPECT_EQ(jg.EntNo[static_cast<std::size_t>(c.count.count) - 1].no, c.count.count - 1);
    if (c.count.count > 1) {
      EXPECT_EQ(jg.EntLine[0].x1, 0);  // earlier entries stay
    }
  } else {
    EXPECT_EQ(jg.t_MemN, c.count.count);
    ASSERT_EQ(jg.t_Mem.size(), c.count.length);
    const String expected = c.way == Way::SendMem ? u"line 77777" : u"77777 0 77777 1";
    EXPECT_EQ(jg.t_Mem[static_cast<std::size_t>(c.count.count) - 1], expected);
    if (c.count.count > 1) {
      EXPECT_FALSE(jg.t_Mem[0].empty());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, ListLengthAfterCountChange, ::testing::ValuesIn(Cases()),
                         CaseName);

}  // namespace
