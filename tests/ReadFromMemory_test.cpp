// Reading the exchange file from memory (OpenTempText) against reading a file of the same bytes
// (OpenTempFile), on every input of the fuzz corpus and on a few made here: the same result, the
// same encoding flag, the same header values and the same lines when everything read is written
// back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
#include "tests/support/TestSupport.h"

namespace {

using testing_support::TempDir;

// What a read left in the state, as text, so that two readings compare in one assertion.
std::vector<String> Summary(TJGdata& jg, bool read) {
  std::vector<String> s = {read ? u"read" : u"not read", jg.MojiCode ? u"UTF-8" : u"ANSI",
                           u"file=" + jg.ZumenFile, u"hk " + FloatToText(jg.Jikukaku),
                           u"EntN " + IntToText(jg.EntN), u"IPointN " + IntToText(jg.IPointN),
                           u"CurLGrp " + IntToText(jg.CurLGrp), u"CurCol " + IntToText(jg.CurCol),
                           jg.Zusun ? u"bz" : u"no bz", u"font " + jg.CurFont};
  for (const String& name : jg.LGrpName) s.push_back(u"lgn " + name);
  for (const String& name : jg.LayName) s.push_back(u"lyn " + name);
  jg.S_Init();
  jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0);
  s.insert(s.end(), jg.t_Mem.begin(), jg.t_Mem.begin() + jg.t_MemN);
  return s;
}

void ExpectSameReading(const TempDir& dir, const std::string& bytes, const std::string& what) {
  testing_support::WriteBytes(dir.file("JWC_TEMP.TXT"), bytes);
  // Both start with the flag of an earlier UTF-8 file, which a read must not keep by mistake.
  TJGdata fromFile;
  fromFile.MojiCode = true;
  const bool fileRead = fromFile.OpenTempFile(dir.u16file("JWC_TEMP.TXT"));
  TJGdata fromMemory;
  fromMemory.MojiCode = true;
  const bool memoryRead = fromMemory.OpenTempText(bytes);
  EXPECT_EQ(Summary(fromMemory, memoryRead), Summary(fromFile, fileRead)) << what;
}

std::string ReadFile(const std::filesystem::path& path) {
  return testing_support::ReadBytes(path.string());
}

TEST(ReadFromMemory, EveryFuzzCorpusInputReadsAsItsFile) {
  const std::filesystem::path corpus = std::filesystem::path(M726_SOURCE_DIR) / "tests" / "fuzz" /
                                       "corpus";
  std::vector<std::filesystem::path> inputs;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
    if (entry.is_regular_file()) inputs.push_back(entry.path());
  }
  std::sort(inputs.begin(), inputs.end());
  ASSERT_GE(inputs.size(), 20u);
  // The exchange-file target puts a byte-order mark chosen by the first byte in front.
  static const char* const kMarks[] = {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
  TempDir dir;
  for (const auto& input : inputs) {
    const std::string bytes = ReadFile(input);
    ExpectSameReading(dir, bytes, input.string());
    if (!bytes.empty()) {
      ExpectSameReading(dir, kMarks[static_cast<unsigned char>(bytes[0]) % 4] + bytes.substr(1),
                        input.string() + " as the exchange-file target reads it");
    }
  }
}

TEST(ReadFromMemory, MadeInputsReadAsTheirFiles) {
  using namespace std::string_literals;
  const std::string kana = testing_support::Cp932("ｶﾅ漢字");
  const std::string cases[] = {
      "",
      "\xEF\xBB\xBF",
      "hk 30\r\nlgn" + kana + "\r\nch 0 0 1 0 \"" + kana + "\r\n",
      "\xEF\xBB\xBFhk 30\r\nch 0 0 1 0 \"\xE6\x96\x87\r\n",
      "\xEF\xBB\xBF" "0 0 1 1\r\nbad\xFF\r\n",  // does not decode: nothing is read
      "0 0 1 1\r\n2 2 3 3\x82\0" "4 4 5 5\r\n"s,  // a lead byte before the NUL that ends it
      "\xFF\xFE" "0\0 \0" "0\0 \0" "1\0 \0" "1\0"s,
      "\xFE\xFF\0" "0\0 \0" "0\0 \0" "1\0 \0" "1"s,
  };
  TempDir dir;
  for (const std::string& bytes : cases) {
    ExpectSameReading(dir, bytes, testing::PrintToString(bytes));
  }
}

// A text of more than one piece of the file reader, with a Japanese line across the seam.
TEST(ReadFromMemory, BigTextReadsAsItsFile) {
  std::string bytes;
  while (bytes.size() < (std::size_t{5} << 19)) bytes += "1.5 2.5 3.5 4.5\r\n";
  bytes += "ch 0 0 1 0 \"" + testing_support::Cp932("文字") + "\r\n";
  TempDir dir;
  ExpectSameReading(dir, bytes, "big");
}

}  // namespace
