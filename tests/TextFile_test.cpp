// Loading text files by their byte-order mark and line rules, and saving them whole or not at
// all: the faults are real (missing folders, a folder in the way, a file-size limit).
#include "platform/TextFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/Encoding.h"
#include "platform/TextDecoding.h"
#include "tests/support/TestSupport.h"

namespace {

using platform::LoadTextLines;
using platform::SaveTextLines;
using platform::TextEncoding;
using platform::U16;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

using Lines = std::vector<std::u16string>;

const std::u16string kJapanese = u"REM m726a\uFF0D\u30B3\u30DE\u30F3\u30C9\u30E9\u30A4\u30F3";

std::string Utf16Bytes(const std::u16string& text, bool bigEndian) {
  std::string bytes;
  for (char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

class TextFileTest : public testing::Test {
 protected:
  void SetUp() override { unsetenv("M726_CODEPAGE"); }

  // Loads `bytes` written to a file; `lines` starts non-empty so that a failure must clear it.
  bool Load(const std::string& bytes, Lines& lines, TextEncoding& encoding) {
    WriteBytes(dir_.file("in.txt"), bytes);
    lines = {u"stale"};
    return LoadTextLines(dir_.u16file("in.txt"), lines, encoding);
  }

  TempDir dir_;
};

TEST_F(TextFileTest, TellsTheEncodingByTheMark) {
  const std::u16string text = kJapanese + u"\r\nx\r\n";
  struct Case {
    const char* name;
    std::string bytes;
    TextEncoding encoding;
  };
  const Case cases[] = {
      {"utf-8", "\xEF\xBB\xBF" + platform::Utf16ToUtf8(text), TextEncoding::Utf8},
      {"utf-16le", "\xFF\xFE" + Utf16Bytes(text, false), TextEncoding::Utf16LE},
      {"utf-16be", "\xFE\xFF" + Utf16Bytes(text, true), TextEncoding::Utf16BE},
      {"cp932", platform::Utf16ToAnsi(text), TextEncoding::Ansi},
  };
  for (const Case& c : cases) {
    Lines lines;
    TextEncoding encoding = TextEncoding::Ansi;
    ASSERT_TRUE(Load(c.bytes, lines, encoding)) << c.name;
    EXPECT_EQ(lines, (Lines{kJapanese, u"x"})) << c.name;
    EXPECT_EQ(encoding, c.encoding) << c.name;
  }
}

TEST_F(TextFileTest, SplitsLinesAtEveryKindOfBreak) {
  struct Case {
    std::u16string text;
    Lines lines;
  };
  const Case cases[] = {
      {u"a\r\nb", {u"a", u"b"}},
      {u"a\rb", {u"a", u"b"}},
      {u"a\nb", {u"a", u"b"}},
      {u"a\r\n\rb\n\r\nc\n\rd", {u"a", u"", u"b", u"", u"c", u"", u"d"}},
      {u"a\r\n", {u"a"}},
      {u"a\r\n\r\n", {u"a", u""}},
      {u"\r\n", {u""}},
      {std::u16string(u"a\r\nb\0c\r\nd", 9), {u"a", u"b"}},
      {std::u16string(u"\0a", 2), {}},
      {u"", {}},
  };
  for (const Case& c : cases) {
    // Through UTF-8 and UTF-16, so that the NUL is a decoded character in either.
    for (const std::string& bytes : {"\xEF\xBB\xBF" + platform::Utf16ToUtf8(c.text),
                                     "\xFF\xFE" + Utf16Bytes(c.text, false)}) {
      Lines lines;
      TextEncoding encoding;
      ASSERT_TRUE(Load(bytes, lines, encoding)) << testing::PrintToString(bytes);
      EXPECT_EQ(lines, c.lines) << testing::PrintToString(bytes);
    }
  }
}

// Line breaks and NULs at every offset of the four code units that the splitter tests at once,
// against the rule written out plainly.
TEST(SplitLines, BreaksAndNulsAtEveryOffset) {
  auto plainSplit = [](std::u16string text) {
    text = text.substr(0, text.find(u'\0'));
    Lines lines;
    std::u16string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != u'\r' && text[i] != u'\n') {
        line += text[i];
        continue;
      }
      lines.push_back(line);
      line.clear();
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
  };
  const std::u16string pieces[] = {u"a",    u"hk 0", u"\r\n",  u"\r", u"\n", u"\u30B3",
                                   u"\uFF71", u"\t",   u"\x0E", u"\x0C", std::u16string(1, u'\0')};
  std::mt19937 random(726);
  for (int round = 0; round < 5000; ++round) {
    std::u16string text;
    const int count = static_cast<int>(random() % 20);
    for (int k = 0; k < count; ++k) {
      // NULs are rare, so that most texts are split to their end.
      const std::size_t pick = random() % std::size(pieces);
      if (pick == std::size(pieces) - 1 && random() % 4 != 0) continue;
      text += pieces[pick];
    }
    EXPECT_EQ(platform::detail::SplitLines(text), plainSplit(text))
        << testing::PrintToString(platform::U8(text));
  }
}

TEST_F(TextFileTest, EmptyFileHasNoLines) {
  Lines lines;
  TextEncoding encoding = TextEncoding::Utf8;
  ASSERT_TRUE(Load("", lines, encoding));
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(encoding, TextEncoding::Ansi);
}

TEST_F(TextFileTest, UndecodableBytesLoadNothing) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"utf-8 mark, then not utf-8", "\xEF\xBB\xBF" "ok\r\n\xC3\x28\r\n"},
      {"utf-8 mark, then code page 932", "\xEF\xBB\xBF\x83\x52"},
      {"utf-16le, odd byte count", "\xFF\xFE" "a\0b"},
      {"utf-16be, odd byte count", std::string("\xFE\xFF\0", 3)},
      {"cp932, undefined byte", "REM\r\n\x80\r\n"},
      {"cp932, lead byte cut off", "REM \x83"},
  };
  for (const Case& c : cases) {
    Lines lines;
    TextEncoding encoding;
    EXPECT_FALSE(Load(c.bytes, lines, encoding)) << c.name;
    EXPECT_TRUE(lines.empty()) << c.name;
  }
}

TEST_F(TextFileTest, WhatCannotBeOpenedLoadsNothing) {
  mkdir(dir_.file("folder").c_str(), 0755);
  for (const std::u16string& name :
       {std::u16string(), dir_.u16file("missing.txt"), dir_.u16file("folder")}) {
    Lines lines{u"stale"};
    TextEncoding encoding;
    EXPECT_FALSE(LoadTextLines(name, lines, encoding)) << platform::U8(name);
    EXPECT_TRUE(lines.empty());
  }
}

TEST_F(TextFileTest, SavesExactBytesAndReadsThemBack) {
  const Lines lines{kJapanese, u"", u"REM \u00E9"};
  struct Case {
    TextEncoding encoding;
    std::string bytes;
    Lines readBack;
  };
  const Case cases[] = {
      {TextEncoding::Utf8,
       "\xEF\xBB\xBF" + testing_support::CrLf({platform::Utf16ToUtf8(kJapanese), "",
                                               "REM \xC3\xA9"}),
       lines},
      {TextEncoding::Ansi, testing_support::CrLf({testing_support::Cp932(
                                                      platform::Utf16ToUtf8(kJapanese)),
                                                  "", "REM ?"}),
       {kJapanese, u"", u"REM ?"}},
      {TextEncoding::Utf16BE, "\xFE\xFF" + Utf16Bytes(kJapanese + u"\r\n\r\nREM \u00E9\r\n", true),
       lines},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(SaveTextLines(dir_.u16file("out.txt"), lines, c.encoding));
    EXPECT_EQ(ReadBytes(dir_.file("out.txt")), c.bytes);
    Lines read;
    TextEncoding encoding;
    ASSERT_TRUE(LoadTextLines(dir_.u16file("out.txt"), read, encoding));
    EXPECT_EQ(read, c.readBack);
    EXPECT_EQ(encoding, c.encoding);
    EXPECT_EQ(dir_.entries(), std::vector<std::string>{"out.txt"});
  }
}

TEST_F(TextFileTest, SavingEmptyListWritesOnlyTheMark) {
  ASSERT_TRUE(SaveTextLines(dir_.u16file("u.txt"), {}, TextEncoding::Utf8));
  ASSERT_TRUE(SaveTextLines(dir_.u16file("a.txt"), {}, TextEncoding::Ansi));
  EXPECT_EQ(ReadBytes(dir_.file("u.txt")), "\xEF\xBB\xBF");
  EXPECT_EQ(ReadBytes(dir_.file("a.txt")), "");
}

TEST_F(TextFileTest, SavedFileGetsTheModeOfAPlainCreate) {
  const mode_t old = umask(022);
  const Lines lines{u"x"};
  const bool saved = SaveTextLines(dir_.u16file("out.txt"), lines, TextEncoding::Utf8);
  umask(old);
  ASSERT_TRUE(saved);
  struct stat status {};
  ASSERT_EQ(stat(dir_.file("out.txt").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0644u);
}

TEST_F(TextFileTest, SaveFaultsLeaveNothingBehind) {
  WriteBytes(dir_.file("plain"), "keep");
  mkdir(dir_.file("target").c_str(), 0755);
  WriteBytes(dir_.file("target/inside"), "keep");
  const Lines lines{u"a", u"b"};
  struct Case {
    const char* name;
    std::string file;
  };
  const Case cases[] = {
      {"folder does not exist", "missing/out.txt"},
      {"parent is a file", "plain/out.txt"},
      {"name taken by a folder", "target"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(SaveTextLines(dir_.u16file(c.file), lines, TextEncoding::Utf8)) << c.name;
    EXPECT_EQ(dir_.entries(), (std::vector<std::string>{"plain", "target"})) << c.name;
  }
  EXPECT_EQ(ReadBytes(dir_.file("plain")), "keep");
  EXPECT_EQ(ReadBytes(dir_.file("target/inside")), "keep");
  EXPECT_FALSE(SaveTextLines(u"", lines, TextEncoding::Utf8));
}

TEST_F(TextFileTest, ReadOnlyFolderFailsWithoutTemporaryFile) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  mkdir(dir_.file("ro").c_str(), 0755);
  WriteBytes(dir_.file("ro/out.txt"), "old\r\n");
  chmod(dir_.file("ro").c_str(), 0555);
  const Lines lines{u"new"};
  EXPECT_FALSE(SaveTextLines(dir_.u16file("ro/out.txt"), lines, TextEncoding::Utf8));
  chmod(dir_.file("ro").c_str(), 0755);
  // The folder refuses the deletion too; the old file stays whole.
  EXPECT_EQ(ReadBytes(dir_.file("ro/out.txt")), "old\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.file("ro")),
                          std::filesystem::directory_iterator()),
            1);
  EXPECT_EQ(dir_.entries(), std::vector<std::string>{"ro"});
}

// A full disk: the child saves past RLIMIT_FSIZE with SIGXFSZ ignored, so write() fails with
// EFBIG instead of the signal ending the process.
TEST_F(TextFileTest, FileSizeLimitFailsAndRemovesTargetAndTemporaryFile) {
  WriteBytes(dir_.file("out.txt"), "old\r\n");
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    const Lines lines(2000, kJapanese);
    const bool saved = SaveTextLines(dir_.u16file("out.txt"), lines, TextEncoding::Ansi);
    _exit(saved ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the save reported success";
  EXPECT_TRUE(dir_.entries().empty());
}

}  // namespace
