// The window platform's splitting of a whole command line, which the Windows program uses on
// the string that Windows hands it; its rules differ from the C runtime's.
#include "platform/CommandLineSplit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Words = std::vector<std::u16string>;

// One row of the table: a whole command line and the exact words, in order, that it must split
// into.
struct SplitCase {
  const char* what;
  // A counted string, not a pointer, so that a row can hold a NUL: the five units of "a b\0c"
  // reach the splitter, which must stop after b.
  std::u16string line;
  Words words;
};

// Quotes toggle grouping even after a backslash: in "a\" b" c the second quote closes the group,
// giving a\, and the third opens one that runs to the end, giving b c.
TEST(SplitCommandLine, FollowsThePlatformsParameterRules) {
  // Literals are broken after \x01 and \x1F because a following d or e would be read as another
  // hex digit.
  const SplitCase cases[] = {
      {"empty line", u"", {}},
      {"blanks only", u"  \t ", {}},
      {"program and arguments", u"m726.exe /C L", {u"m726.exe", u"/C", u"L"}},
      {"runs of blanks, tabs and control characters separate",
       u"  a \t b\r\nc\x01" u"d\x1F" u"e  ", {u"a", u"b", u"c", u"d", u"e"}},
      {"quotes group blanks and are removed",
       u"\"C:\\Program Files\\m726.exe\" \"two words\" x", {u"C:\\Program Files\\m726.exe",
                                                              u"two words", u"x"}},
      {"quotes inside a word are removed too", u"a\"b c\"d e", {u"ab cd", u"e"}},
      {"a backslash escapes nothing", u"\"a\\\" b\" c", {u"a\\", u"b c"}},
      {"an open quote runs to the end", u"a \"b c", {u"a", u"b c"}},
      {"empty quoted pairs before a word are skipped", u"a \"\" \"\"b c", {u"a", u"b", u"c"}},
      {"a lone quote at the end ends the list", u"a b \"", {u"a", u"b"}},
      {"after a skipped pair a third quote opens a group", u"a \"\"\" c", {u"a", u" c"}},
      {"a quoted blank is a word", u"a \" \" b", {u"a", u" ", u"b"}},
      {"a NUL ends the line", std::u16string(u"a b\0c", 5), {u"a", u"b"}},
      {"non-ASCII text stays as it is", u"/R5 0 0 0 \u65E5\u672C\u3000\u8A9E",
       {u"/R5", u"0", u"0", u"0", u"\u65E5\u672C\u3000\u8A9E"}},
  };
  for (const SplitCase& c : cases) {
    // EXPECT lets the remaining rows run after a mismatch, and the label tells which row failed.
    EXPECT_EQ(platform::detail::SplitCommandLine(c.line), c.words) << c.what;
  }
}

}  // namespace
