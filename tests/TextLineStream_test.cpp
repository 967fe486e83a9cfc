// Lines read a piece at a time (ForEachTextLineStreamed) against the whole-file loader
// (LoadTextLines) on files whose breaks, characters and NULs fall where the pieces meet, and on
// files that do not decode, which must hand over nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Encoding.h"
#include "platform/FileChunks.h"
#include "platform/TextLineStream.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace std::string_literals;
using platform::TextEncoding;
using platform::detail::kFileChunkSize;
using testing_support::TempDir;

struct StreamCase {
  const char* name;
  std::string bytes;
};

std::ostream& operator<<(std::ostream& os, const StreamCase& c) { return os << c.name; }

// ASCII filler lines, so that what follows starts `offset` bytes before the end of a piece.
std::string UpTo(std::size_t offset) {
  std::string s;
  while (s.size() + 40 < kFileChunkSize - offset) s += "0.125 2.5 -3.75 1234.5678\r\n";
  s += std::string(kFileChunkSize - offset - s.size() - 2, 'x');
  s += "\r\n";
  return s;
}

std::vector<StreamCase> Cases() {
  const std::string kana = testing_support::Cp932("文字");  // four bytes, two of them lead bytes
  return {
      {"Empty", ""},
      {"OnlyTheMark", "\xEF\xBB\xBF"},
      {"NoBreakAtTheEnd", "a\r\nb"},
      {"BreaksOfEveryKind", "a\r\nb\rc\nd\r\n\r\n\n\re"},
      {"NulEndsTheText", "a\r\nb\0c\r\nd"s},
      {"BreakBeforeNul", "a\r\n\0b"s},
      {"CrLfAcrossPieces", UpTo(1) + "\r\nnext"},
      {"CrAtPieceEnd", UpTo(1) + "\rnext\r\n"},
      {"LineAcrossPieces", UpTo(10) + "0123456789abcdef\r\nz"},
      {"CodePageLineAcrossPieces", UpTo(3) + "ch 1 2 \"" + kana + kana + "\r\n" + kana},
      {"CodePageCharacterCutByPieces", UpTo(1) + kana + kana + "\r\n"},
      {"Utf8AcrossPieces", "\xEF\xBB\xBF" + UpTo(2) + "ab\xE6\x96\x87\xE5\xAD\x97\r\nc"},
      {"NulInSecondPiece", UpTo(0) + "a\r\nb\0\r\nc"s},
      {"InvalidUtf8", "\xEF\xBB\xBFgood\r\nbad\xFF\r\n"},
      {"InvalidUtf8InSecondPiece", "\xEF\xBB\xBF" + UpTo(0) + "bad\xC3\r\n"},
      {"Utf16Mark", std::string("\xFF\xFE" "a\0\r\0\n\0b\0", 10)},
      {"BigFileOfNumbers", UpTo(0) + UpTo(0) + UpTo(7)},
  };
}

class StreamedLines : public ::testing::TestWithParam<StreamCase> {};

TEST_P(StreamedLines, SameAsTheWholeFile) {
  TempDir dir;
  testing_support::WriteBytes(dir.file("f.txt"), GetParam().bytes);
  const String name = dir.u16file("f.txt");

  std::vector<String> whole;
  TextEncoding wholeEncoding = TextEncoding::Ansi;
  const bool wholeRead = platform::LoadTextLines(name, whole, wholeEncoding);

  std::vector<String> streamed;
  TextEncoding streamedEncoding = TextEncoding::Ansi;
  const bool streamedRead = platform::ForEachTextLineStreamed(
      name, streamedEncoding, [&](std::u16string_view line) { streamed.emplace_back(line); });

  EXPECT_EQ(streamedRead, wholeRead);
  // Also where the file does not decode: the mark that was found.
  EXPECT_EQ(streamedEncoding, wholeEncoding);
  ASSERT_EQ(streamed.size(), whole.size());
  for (std::size_t k = 0; k < whole.size(); ++k) {
    ASSERT_EQ(streamed[k], whole[k]) << "line " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Files, StreamedLines, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StreamedLinesFailures, MissingFileAndFolderHandOverNothing) {
  TempDir dir;
  int lines = 0;
  TextEncoding encoding = TextEncoding::Utf8;
  EXPECT_FALSE(platform::ForEachTextLineStreamed(dir.u16file("missing.txt"), encoding,
                                                 [&](std::u16string_view) { ++lines; }));
  EXPECT_FALSE(platform::ForEachTextLineStreamed(platform::U16(dir.path()), encoding,
                                                 [&](std::u16string_view) { ++lines; }));
  EXPECT_FALSE(platform::ForEachTextLineStreamed(u"", encoding,
                                                 [&](std::u16string_view) { ++lines; }));
  EXPECT_EQ(lines, 0);
  EXPECT_EQ(encoding, TextEncoding::Ansi) << "nothing was found";
}

}  // namespace
