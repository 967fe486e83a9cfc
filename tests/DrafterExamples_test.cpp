// The reading of the drafters' texts' worked examples and the comparison of answers that the
// release-text test and the Wine test share (tests/support/DrafterExamples.h): an example's prose
// is its own, not a later example's, and an answer passes only where it differs in the last
// digits that C libraries differ in.
#include "tests/support/DrafterExamples.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using testing_support::DrafterExample;

TEST(DrafterExamples, EachExampleKeepsItsOwnPromptsValuesAndProse) {
  const std::string text =
      "Lead-in.\n"
      "    Cmd? > L\n"
      "    Start? > 0,0\n"
      "    End? >\n"
      "draws the first line\n"
      "over two lines.\n"
      "\n"
      "    Cmd? > C 50,50\n"
      "    Centre? > 1,2\r\n"
      "draws the circle.\r\n";
  const std::vector<DrafterExample> examples = testing_support::DrafterExamples(text, "Cmd?");
  ASSERT_EQ(examples.size(), 2u);
  EXPECT_EQ(examples[0].command, "L");
  EXPECT_EQ(examples[0].prompts, (std::vector<std::string>{"Start?", "End?"}));
  EXPECT_EQ(examples[0].values, (std::vector<std::string>{"0,0", ""}));
  EXPECT_EQ(examples[0].prose, "draws the first line over two lines.");
  EXPECT_EQ(examples[1].command, "C 50,50");
  EXPECT_EQ(testing_support::CommandLetter(examples[1].command), "C");
  EXPECT_EQ(examples[1].values, (std::vector<std::string>{"1,2"}));
  EXPECT_EQ(examples[1].prose, "draws the circle.");
}

struct AnswerCase {
  const char* name;
  std::vector<std::string> got;
  std::vector<std::string> want;
  bool same;
  friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }
};

class SameAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(SameAnswer, AllowsOnlyTheLastDigits) {
  const AnswerCase& c = GetParam();
  EXPECT_EQ(testing_support::SameAnswer(c.got, c.want), c.same);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SameAnswer,
    ::testing::Values(
        AnswerCase{"SixthDigit",
                   {"pt 1.61923086181904E-14 10", "hr"},
                   {"pt 1.61922883955279E-14 10", "hr"},
                   true},
        AnswerCase{"FifthDigit", {"ci 0 0 12.001", "hr"}, {"ci 0 0 12", "hr"}, false},
        AnswerCase{"OtherNumber", {"ci 0 0 1820", "hr"}, {"ci 0 0 1", "hr"}, false},
        AnswerCase{"OtherText", {"ch 0 0 10 0 \"??田", "hr"}, {"ch 0 0 10 0 \"?田", "hr"}, false},
        AnswerCase{"MoreWords", {"ci 0 0 12 0 90 1 0", "hr"}, {"ci 0 0 12", "hr"}, false},
        AnswerCase{"ALineMore", {"0 0 10 0", "0 0 10 0", "hr"}, {"0 0 10 0", "hr"}, false},
        AnswerCase{"ALineLess", {"0 0 10 0"}, {"0 0 10 0", "hr"}, false},
        AnswerCase{"Refused", {"h/m726.bat"}, {"0 0 10 0", "hr"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
