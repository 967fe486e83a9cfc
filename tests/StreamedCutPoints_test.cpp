// The three ways of reading an exchange file's lines against each other: the whole-file loader
// (LoadTextLines), the streamed loader (ForEachTextLineStreamed) and the reading of the same
// bytes from memory (ForEachTextLineOfBytes). The files are texts cut off at every byte, then
// ended there, or followed by a NUL, by a lone lead byte and a NUL, or by a lone lead byte; and
// the same cuts where two pieces of a big file meet. All three must give the same lines, the same
// encoding and the same result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Encoding.h"
#include "platform/FileChunks.h"
#include "platform/TextFile.h"
#include "platform/TextLineStream.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace std::string_literals;
using platform::TextEncoding;
using platform::detail::kFileChunkSize;
using testing_support::TempDir;

struct Reading {
  bool ok = false;
  TextEncoding encoding = TextEncoding::Ansi;
  std::vector<std::u16string> lines;
};

// Compares the three readings of `bytes`; `what` names the case in a failure.
void ExpectAllAgree(const TempDir& dir, const std::string& bytes, const std::string& what) {
  testing_support::WriteBytes(dir.file("f.txt"), bytes);
  const std::u16string name = dir.u16file("f.txt");

  Reading whole;
  whole.ok = platform::LoadTextLines(name, whole.lines, whole.encoding);
  Reading streamed;
  streamed.ok = platform::ForEachTextLineStreamed(
      name, streamed.encoding, [&](std::u16string_view s) { streamed.lines.emplace_back(s); });
  Reading memory;
  memory.ok = platform::ForEachTextLineOfBytes(
      bytes, memory.encoding, [&](std::u16string_view s) { memory.lines.emplace_back(s); });

  for (const Reading* r : {&streamed, &memory}) {
    const char* which = r == &streamed ? "streamed" : "memory";
    ASSERT_EQ(r->ok, whole.ok) << which << ", " << what;
    if (whole.ok) {
      ASSERT_EQ(r->encoding, whole.encoding) << which << ", " << what;
    }
    ASSERT_EQ(r->lines, whole.lines) << which << ", " << what;
  }
}

struct CutCase {
  const char* name;
  std::string mark;  // put before the text
  std::string text;
};

std::ostream& operator<<(std::ostream& os, const CutCase& c) { return os << c.name; }

std::vector<CutCase> Cases() {
  const std::string kana = testing_support::Cp932("漢字ｶﾅ");
  const std::string lines = "ch 0 0 1 0 \"" + kana + "\r\nlc1\r\n" + kana + "\n\r" + kana;
  return {
      {"CodePage932", "", lines},
      {"CodePage932LeadByteBeforeBreak", "", "a\x82\r\nb\x82\n\x82"},
      {"Utf8", "\xEF\xBB\xBF", "ch 0 0 1 0 \"漢字\r\nlc1\r\n\xC3\xA9\n\r\xE2\x82\xAC"},
  };
}

// What follows a cut: nothing, a NUL, a lone lead byte and a NUL, a lone lead byte.
const std::string kEndings[] = {"", "\0"s, "\x82\0"s, "\x82"};

class StreamedCutPoints : public ::testing::TestWithParam<CutCase> {};

TEST_P(StreamedCutPoints, EveryCutReadsAlikeThreeWays) {
  const CutCase& c = GetParam();
  TempDir dir;
  for (std::size_t cut = 0; cut <= c.text.size(); ++cut) {
    for (const std::string& ending : kEndings) {
      const std::string bytes = c.mark + c.text.substr(0, cut) + ending + "z\r\n" +
                                c.text.substr(cut);
      ExpectAllAgree(dir, bytes, "cut " + std::to_string(cut) + " ending " +
                                     testing::PrintToString(ending));
      if (HasFatalFailure()) return;
    }
  }
}

// The cut where the first piece of a big file ends: the text ends `back` bytes before the end of
// the first piece, so the lead byte or the NUL after it falls on either side of the seam.
TEST_P(StreamedCutPoints, CutsWherePiecesMeetReadAlikeThreeWays) {
  const CutCase& c = GetParam();
  TempDir dir;
  std::string filler;
  while (filler.size() + 30 < kFileChunkSize) filler += "1.25 -2.5 3.75 4\r\n";
  for (std::size_t back = 0; back <= 3; ++back) {
    for (const std::string& ending : kEndings) {
      std::string bytes = c.mark + filler;
      bytes.resize(kFileChunkSize - back, 'x');
      bytes += ending + c.text;
      ExpectAllAgree(dir, bytes, "back " + std::to_string(back) + " ending " +
                                     testing::PrintToString(ending));
      if (HasFatalFailure()) return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, StreamedCutPoints, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
