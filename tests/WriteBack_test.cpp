// The whole drawing written back: block insertions first, each after its own attributes, then
// every other entity where it stood; Escape leaves an empty answer. And the exchange file's
// place beside the running program.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/ExchangeFilePath.h"
#include "exchange/JwwGaibu.h"
#include "exchange/WriteBack.h"
#include "platform/Encoding.h"
#include "platform/System.h"
#include "tests/support/TestSupport.h"

namespace {

// Stops at t_MemN, not at the size of t_Mem: the list grows in whole blocks, so slots past the
// count are not output.
std::vector<std::string> Lines(const TJGdata& jg) {
  std::vector<std::string> lines;
  for (int i = 0; i < jg.t_MemN; ++i) lines.push_back(platform::Utf16ToUtf8(jg.t_Mem[static_cast<size_t>(i)]));
  return lines;
}

// Ends each line with CR LF, the last one too. A failed read is recorded but does not stop the
// calling test.
TJGdata& Load(TJGdata& jg, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  EXPECT_TRUE(jg.OpenTempText(text));
  return jg;
}

TEST(WriteBackDrawing, BlocksFirstWithTheirAttributesThenEachEntityWhereItStood) {
  TJGdata jg;
  Load(jg, {"lg1", "ly2", "lc3", "lt1", "lw1", "0 0 10 0", "lg4", "ly5", "lc6", "lt2", "lw2", "z2",
            "BL 5 6 door", "lg1", "ly2", "lc3", "lt1", "lw1", "ci 1 2 3"});
  ASSERT_TRUE(jwwgaibu::WriteBackDrawing(jg));
  // The line and the circle share their five attributes, so these are expected once, before the
  // line, and not again before the circle.
  EXPECT_EQ(Lines(jg),
            (std::vector<std::string>{"lg4", "ly5", "lc6", "lt2", "lw2", "z2", "BL 5 6 door", "lg1",
                                      "ly2", "lc3", "lt1", "lw1", "0 0 10 0", "ci 1 2 3"}));
}

// A block's colour and line type go back as the codes it was read with: 0 and the codes past
// the first nine are no serial numbers to translate.
TEST(WriteBackDrawing, BlocksKeepTheCodesOfTheirColourAndLineType) {
  TJGdata jg;
  Load(jg, {"lc105", "lt15", "BL 1 2 a", "lc0", "lt0", "BL 3 4 b"});
  ASSERT_TRUE(jwwgaibu::WriteBackDrawing(jg));
  const std::vector<std::string> lines = Lines(jg);
  // Gives the index of the first match, or lines.size() when the line is absent.
  const auto at = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) - lines.begin();
  };
  // Presence is checked first: a missing "lc0" would get the index lines.size() and still pass as
  // coming after "BL 1 2 a".
  for (const char* line : {"lc105", "lt15", "lc0", "lt0"}) {
    EXPECT_LT(at(line), static_cast<std::ptrdiff_t>(lines.size())) << line;
  }
  EXPECT_LT(at("lc105"), at("BL 1 2 a"));
  EXPECT_LT(at("lt15"), at("BL 1 2 a"));
  EXPECT_LT(at("BL 1 2 a"), at("lc0"));
  EXPECT_LT(at("lc0"), at("BL 3 4 b"));
  EXPECT_LT(at("lt0"), at("BL 3 4 b"));
}

TEST(WriteBackDrawing, EscapeEmptiesTheAnswer) {
  TJGdata jg;
  Load(jg, {"lg1", "BL 5 6 door", "0 0 10 0"});
  // Puts a line in the output beforehand, so that a count of 0 shows it was emptied and not merely
  // left unfilled.
  jg.SendMem(u"h#earlier");
  platform::SetEscapeKeyHook([] { return true; });
  const bool written = jwwgaibu::WriteBackDrawing(jg);
  // The hook is not tied to jg; left set, it would report Escape to later tests as well.
  platform::SetEscapeKeyHook(nullptr);
  EXPECT_FALSE(written);
  EXPECT_EQ(jg.t_MemN, 0);
  EXPECT_TRUE(jg.EscapeStopped());
}

TEST(WriteBackDrawing, SendBlockInsertionsWritesOnlyTheBlocks) {
  TJGdata jg;
  Load(jg, {"lg2", "ci 0 0 1", "BL 1 2 ab", "BL -3 4.5 c"});
  jg.S_Init();
  jwwgaibu::SendBlockInsertions(jg);
  const std::vector<std::string> lines = Lines(jg);
  // Stops here on a shorter list, where size() - 2 would wrap around to a huge index.
  ASSERT_GE(lines.size(), 2u);
  // Attribute lines may come first, so only the last two lines are compared.
  EXPECT_EQ(lines[lines.size() - 2], "BL 1 2 ab");
  EXPECT_EQ(lines.back(), "BL -3 4.5 c");
  for (const std::string& line : lines) EXPECT_NE(line, "ci 0 0 1");
}

TEST(ExchangeFileBesideProgram, IsJwcTempInTheProgramsFolder) {
  const std::string own = platform::Utf16ToUtf8(platform::ProgramFileName());
  const std::string path = platform::Utf16ToUtf8(jwwgaibu::ExchangeFileBesideProgram());
  const size_t cut = own.find_last_of(static_cast<char>(platform::PathDelimiter()));
  // Without a delimiter, cut + 1 would wrap to 0 and the expected path would lose its folder.
  ASSERT_NE(cut, std::string::npos);
  // cut + 1 keeps the delimiter: "/a/b/prog" has cut 4 and gives "/a/b/".
  EXPECT_EQ(path, own.substr(0, cut + 1) + "JWC_TEMP.TXT");
}

}  // namespace
