// Loading text files by their byte-order mark and line rules, and saving them whole or not at
// all: the faults are real (missing folders, a folder in the way, a file-size limit).
#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include "tests/support/PosixOnly.h"
#if M726_POSIX
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <grp.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Encoding.h"
#include "platform/FileBytes.h"
#include "platform/TextDecoding.h"
#include "tests/support/TestSupport.h"

namespace {

using platform::LoadTextLines;
using platform::SaveTextLines;
using platform::TextEncoding;
using platform::U16;
using platform::Utf16ToAnsi;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

namespace fs = std::filesystem;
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
  void SetUp() override { testing_support::UnsetEnv("M726_CODEPAGE"); }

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

// The line-by-line loader hands over exactly the lines of the list loader, in every encoding a
// NUL can be a decoded character in, and the encoding is known by the first line.
TEST_F(TextFileTest, ForEachTextLineHandsOverTheLinesOfLoadTextLines) {
  const std::u16string cases[] = {
      u"a\r\nb",
      u"a\rb",
      u"a\nb",
      u"a\r\n\rb\n\r\nc\n\rd",
      u"a\r\n",
      u"a\r\n\r\n",
      u"\r\n",
      u"\r",
      u"\n\n",
      u"a\r",
      std::u16string(u"a\r\nb\0c\r\nd", 9),
      std::u16string(u"\0a", 2),
      std::u16string(u"a\r\0\nb", 5),
      std::u16string(u"a\r\n\0", 4),
      kJapanese + u"\r\n" + kJapanese,
      u"",
  };
  for (const std::u16string& text : cases) {
    const struct {
      std::string bytes;
      TextEncoding encoding;
    } files[] = {
        {"\xEF\xBB\xBF" + platform::Utf16ToUtf8(text), TextEncoding::Utf8},
        {"\xFF\xFE" + Utf16Bytes(text, false), TextEncoding::Utf16LE},
        {"\xFE\xFF" + Utf16Bytes(text, true), TextEncoding::Utf16BE},
    };
    for (const auto& file : files) {
      SCOPED_TRACE(testing::PrintToString(file.bytes));
      Lines listed;
      TextEncoding listedEncoding;
      ASSERT_TRUE(Load(file.bytes, listed, listedEncoding));
      Lines handed;
      TextEncoding encoding = TextEncoding::Ansi;
      bool encodingKnown = true;
      ASSERT_TRUE(platform::ForEachTextLine(dir_.u16file("in.txt"), encoding,
                                            [&](std::u16string_view line) {
                                              encodingKnown &= encoding == file.encoding;
                                              handed.emplace_back(line);
                                            }));
      EXPECT_EQ(handed, listed);
      EXPECT_EQ(encoding, listedEncoding);
      EXPECT_EQ(encoding, file.encoding);
      EXPECT_TRUE(encodingKnown);
    }
  }
}

// A file that cannot be opened or decoded hands over no line at all, not even the lines before
// the bad bytes.
TEST_F(TextFileTest, ForEachTextLineHandsOverNothingOnFailure) {
  fs::create_directory(dir_.file("folder"));
  WriteBytes(dir_.file("bad-utf8.txt"), "\xEF\xBB\xBF" "ok\r\n\xC3\x28\r\n");
  for (const std::u16string& name :
       {std::u16string(), dir_.u16file("missing.txt"), dir_.u16file("folder"),
        dir_.u16file("bad-utf8.txt")}) {
    int handed = 0;
    TextEncoding encoding;
    EXPECT_FALSE(platform::ForEachTextLine(name, encoding,
                                           [&handed](std::u16string_view) { ++handed; }))
        << platform::U8(name);
    EXPECT_EQ(handed, 0) << platform::U8(name);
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
    Lines handed;
    platform::detail::ForEachLine(text,
                                  [&handed](std::u16string_view line) { handed.emplace_back(line); });
    EXPECT_EQ(handed, plainSplit(text)) << testing::PrintToString(platform::U8(text));
  }
}

// The whole file is read at the size the system reports, then read on to the end: sizes around
// the pieces that the reading on takes must lose and repeat nothing.
TEST_F(TextFileTest, LoadsEveryByteWhateverTheSize) {
  for (const std::size_t size : {1, 3, 65535, 65536, 65537, 131072, 200003}) {
    std::string bytes;
    Lines expected;
    for (std::size_t line = 0; bytes.size() < size; ++line) {
      std::string text = "hk " + std::to_string(line);
      text.resize(std::min(text.size(), size - bytes.size()));
      bytes += text;
      expected.push_back(U16(text));
      if (bytes.size() < size) bytes += "\n";
    }
    Lines lines;
    TextEncoding encoding;
    ASSERT_TRUE(Load(bytes, lines, encoding)) << size;
    EXPECT_EQ(lines, expected) << size;
  }
}

// A file whose size is not known before it ends (a pipe) is read to its end all the same.
TEST_F(TextFileTest, LoadsAFileThatTellsNoSize) {
  M726_POSIX_ONLY("a named pipe (mkfifo) fed by a forked child");
#if M726_POSIX
  const std::string fifo = dir_.file("pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string bytes;
  for (int line = 0; line < 20000; ++line) bytes += "ln " + std::to_string(line) + "\r\n";
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const int fd = open(fifo.c_str(), O_WRONLY);
    std::string_view rest = bytes;
    while (fd >= 0 && !rest.empty()) {
      const ssize_t count = write(fd, rest.data(), rest.size());
      if (count <= 0) _exit(1);
      rest.remove_prefix(static_cast<std::size_t>(count));
    }
    _exit(fd >= 0 ? 0 : 1);
  }
  Lines lines;
  TextEncoding encoding;
  const bool loaded = LoadTextLines(dir_.u16file("pipe"), lines, encoding);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(loaded);
  ASSERT_EQ(lines.size(), 20000u);
  EXPECT_EQ(lines.front(), u"ln 0");
  EXPECT_EQ(lines.back(), u"ln 19999");
#endif
}

TEST_F(TextFileTest, EmptyFileHasNoLines) {
  Lines lines;
  TextEncoding encoding = TextEncoding::Utf8;
  ASSERT_TRUE(Load("", lines, encoding));
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(encoding, TextEncoding::Ansi);
}

TEST_F(TextFileTest, BytesThatAreNotUtf8AfterItsMarkLoadNothing) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"utf-8 mark, then not utf-8", "\xEF\xBB\xBF" "ok\r\n\xC3\x28\r\n"},
      {"utf-8 mark, then code page 932", "\xEF\xBB\xBF\x83\x52"},
  };
  for (const Case& c : cases) {
    Lines lines;
    TextEncoding encoding;
    EXPECT_FALSE(Load(c.bytes, lines, encoding)) << c.name;
    EXPECT_TRUE(lines.empty()) << c.name;
  }
}

// Windows reads these files whole: a byte or pair that code page 932 does not define becomes
// its stand-in, a UTF-16 file loses only its stray last byte. Every other line stays.
TEST_F(TextFileTest, WhatWindowsReadsLenientlyLoadsEveryLine) {
  struct Case {
    const char* name;
    std::string bytes;
    Lines lines;
    TextEncoding encoding;
  };
  const Case cases[] = {
      {"utf-16le, odd byte count", std::string("\xFF\xFE" "a\0\r\0\n\0b\0c", 11),
       {u"a", u"b"}, TextEncoding::Utf16LE},
      {"utf-16be, odd byte count", std::string("\xFE\xFF\0", 3), {}, TextEncoding::Utf16BE},
      {"cp932, undefined byte", "REM\r\n\x80\r\nhk 5\r\n", {u"REM", u"\u0080", u"hk 5"},
       TextEncoding::Ansi},
      {"cp932, undefined pair", "ch 0 0 1 0 \"\x85\x40\r\nhk 5\r\n",
       {u"ch 0 0 1 0 \"\u30FB", u"hk 5"}, TextEncoding::Ansi},
      {"cp932, lead byte cut off", "hk 5\r\nREM \x83", {u"hk 5", u"REM \u30FB"},
       TextEncoding::Ansi},
      {"utf-8 without its mark", "hk 5\r\nREM \xE3\x82\xB3\r\n", {u"hk 5", u"REM \u7E67\uFF73"},
       TextEncoding::Ansi},
  };
  for (const Case& c : cases) {
    Lines lines;
    TextEncoding encoding;
    EXPECT_TRUE(Load(c.bytes, lines, encoding)) << c.name;
    EXPECT_EQ(lines, c.lines) << c.name;
    EXPECT_EQ(encoding, c.encoding) << c.name;
  }
}

TEST_F(TextFileTest, WhatCannotBeOpenedLoadsNothing) {
  fs::create_directory(dir_.file("folder"));
  for (const std::u16string& name :
       {std::u16string(), dir_.u16file("missing.txt"), dir_.u16file("folder")}) {
    Lines lines{u"stale"};
    TextEncoding encoding;
    EXPECT_FALSE(LoadTextLines(name, lines, encoding)) << platform::U8(name);
    EXPECT_TRUE(lines.empty());
  }
}

// The strict loader of one's own files: whatever it refuses leaves no line behind, not even one
// that the list held before.
TEST_F(TextFileTest, LoadUtf8TextLinesLoadsNothingOnFailure) {
  struct Case {
    const char* name;
    std::string bytes;  // empty: no file at all
    TextEncoding encoding;
  };
  const Case cases[] = {
      {"no file", "", TextEncoding::Ansi},
      {"not utf-8", "lg0\r\nch 0 0 1 0 \"\x95\xC7\r\n", TextEncoding::Ansi},
      {"not utf-8 after its mark", "\xEF\xBB\xBFok\r\n\xC3\x28\r\n", TextEncoding::Utf8},
      {"an odd number of utf-16 bytes", std::string("\xFF\xFEl\0g\0\x30", 7),
       TextEncoding::Utf16LE},
      {"a lone utf-16 surrogate", std::string("\xFE\xFF\0l\xD8\0", 6), TextEncoding::Utf16BE},
      {"a NUL", std::string("lg0\r\n\0ci 0 0 5\r\n", 16), TextEncoding::Ansi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = c.bytes.empty() ? "missing.txt" : "own.txt";
    if (!c.bytes.empty()) WriteBytes(dir_.file(name), c.bytes);
    Lines lines{u"stale"};
    TextEncoding encoding = TextEncoding::Utf16BE;
    EXPECT_FALSE(platform::LoadUtf8TextLines(dir_.u16file(name), lines, encoding));
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(encoding, c.encoding);
  }
  // What it takes replaces what the list held.
  WriteBytes(dir_.file("own.txt"), "lg0\n\xE5\xA3\x81");
  Lines lines{u"stale"};
  TextEncoding encoding;
  ASSERT_TRUE(platform::LoadUtf8TextLines(dir_.u16file("own.txt"), lines, encoding));
  EXPECT_EQ(lines, (Lines{u"lg0", u"\u58C1"}));
  EXPECT_EQ(encoding, TextEncoding::Ansi);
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
  M726_POSIX_ONLY("permission bits and the umask");
#if M726_POSIX
  const mode_t old = umask(022);
  const Lines lines{u"x"};
  const bool saved = SaveTextLines(dir_.u16file("out.txt"), lines, TextEncoding::Utf8);
  umask(old);
  ASSERT_TRUE(saved);
  struct stat status {};
  ASSERT_EQ(stat(dir_.file("out.txt").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0644u);
#endif
}

TEST_F(TextFileTest, SaveFaultsLeaveNothingBehind) {
  WriteBytes(dir_.file("plain"), "keep");
  fs::create_directory(dir_.file("target"));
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

TEST(SaveTemporaryName, IsTheTargetsNameHiddenBesideIt) {
  struct Case {
    std::u16string fileName;
    std::u16string delimiters;
    std::u16string temporary;
  };
  const Case cases[] = {
      {u"/tool/JWC_TEMP.TXT", u"/", u"/tool/.JWC_TEMP.TXT.m726-tmp"},
      {u"m726.dat", u"/", u".m726.dat.m726-tmp"},
      {u"dir/a\\b.txt", u"/", u"dir/.a\\b.txt.m726-tmp"},  // a backslash is part of a name
      {u"C:\\\u4F5C\u56F3\\JWC_TEMP.TXT", u"\\/:", u"C:\\\u4F5C\u56F3\\.JWC_TEMP.TXT.m726-tmp"},
      {u"C:\\tool/out.txt", u"\\/:", u"C:\\tool/.out.txt.m726-tmp"},
      {u"C:out.txt", u"\\/:", u"C:.out.txt.m726-tmp"},  // the drive's current folder
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::detail::SaveTemporaryName(c.fileName, c.delimiters), c.temporary)
        << platform::U8(c.fileName);
  }
}

// A save that a killed process left behind is taken over by the next save of the same file.
TEST_F(TextFileTest, SaveTakesOverALeftoverTemporaryFile) {
  WriteBytes(dir_.file(".out.txt.m726-tmp"), "half a file from a killed run");
  WriteBytes(dir_.file("out.txt"), "old\r\n");
  const Lines lines{u"new"};
  ASSERT_TRUE(SaveTextLines(dir_.u16file("out.txt"), lines, TextEncoding::Ansi));
  EXPECT_EQ(ReadBytes(dir_.file("out.txt")), "new\r\n");
  EXPECT_EQ(dir_.entries(), std::vector<std::string>{"out.txt"});
}

// A link under the temporary name is removed, never written through.
TEST_F(TextFileTest, LeftoverLinkIsRemovedNotFollowed) {
  M726_POSIX_ONLY("symbolic links (create_symlink is not there on Windows)");
  TempDir elsewhere;
  WriteBytes(elsewhere.file("victim"), "keep");
  fs::create_symlink(elsewhere.file("victim"), dir_.file(".out.txt.m726-tmp"));
  const Lines lines{u"new"};
  ASSERT_TRUE(SaveTextLines(dir_.u16file("out.txt"), lines, TextEncoding::Ansi));
  EXPECT_EQ(ReadBytes(dir_.file("out.txt")), "new\r\n");
  EXPECT_EQ(ReadBytes(elsewhere.file("victim")), "keep");
  EXPECT_EQ(dir_.entries(), std::vector<std::string>{"out.txt"});
}

// A folder under the temporary name cannot be taken over: it is left alone, and the target is
// written in place instead.
TEST_F(TextFileTest, FolderUnderTheTemporaryNameGetsTheTargetWrittenInPlace) {
  WriteBytes(dir_.file("out.txt"), "old and longer\r\n");
  fs::create_directory(dir_.file(".out.txt.m726-tmp"));
  const Lines lines{u"new"};
  EXPECT_TRUE(SaveTextLines(dir_.u16file("out.txt"), lines, TextEncoding::Ansi));
  EXPECT_EQ(ReadBytes(dir_.file("out.txt")), "new\r\n");
  EXPECT_EQ(dir_.entries(), (std::vector<std::string>{".out.txt.m726-tmp", "out.txt"}));
}

#ifndef _WIN32
// Runs `save` in a child process as a user that permission bits stop (nobody when the tests
// run as root), under a file-size limit when `fileSizeLimit` is not negative (SIGXFSZ ignored,
// so that the write fails instead). True when the child's save reported success.
template <class Save>
bool SavedUnprivileged(Save save, long long fileSizeLimit = -1) {
  const pid_t pid = fork();
  if (pid == 0) {
    constexpr uid_t kNobody = 65534;
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
      _exit(125);
    }
    if (fileSizeLimit >= 0) {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    _exit(save() ? 0 : 1);
  }
  int status = 0;
  EXPECT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 125) << "could not become an unprivileged user";
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A folder that the user may not add to (root's, or the user's own without write permission):
// no temporary file can be made there, so the save goes to the target itself when the user may
// write that, and leaves it whole when not.
class UnprivilegedSaveTest : public TextFileTest {
 protected:
  void SetUp() override {
    chmod(dir_.path().c_str(), 0755);
    mkdir(dir_.file("ro").c_str(), 0755);
  }
  void TearDown() override { chmod(dir_.file("ro").c_str(), 0755); }

  // Puts `bytes` in ro/out.txt with `mode`, then closes the folder to additions.
  void Target(const std::string& bytes, mode_t mode) {
    WriteBytes(dir_.file("ro/out.txt"), bytes);
    chmod(dir_.file("ro/out.txt").c_str(), mode);
    chmod(dir_.file("ro").c_str(), 0555);
  }

  bool Save(const Lines& lines, long long fileSizeLimit = -1) {
    const std::u16string name = dir_.u16file("ro/out.txt");
    return SavedUnprivileged(
        [&] { return SaveTextLines(name, lines, TextEncoding::Ansi); }, fileSizeLimit);
  }

  std::vector<std::string> Entries() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.file("ro"))) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
};

TEST_F(UnprivilegedSaveTest, WritableTargetIsWrittenInPlace) {
  Target("the host's own, longer lines\r\n", 0666);
  ASSERT_TRUE(Save({u"new", kJapanese}));
  EXPECT_EQ(ReadBytes(dir_.file("ro/out.txt")), "new\r\n" + Utf16ToAnsi(kJapanese) + "\r\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{"out.txt"});
}

TEST_F(UnprivilegedSaveTest, TargetThatTheUserMayNotWriteStaysAsItWas) {
  Target("old\r\n", 0644);
  EXPECT_FALSE(Save({u"new"}));
  EXPECT_EQ(ReadBytes(dir_.file("ro/out.txt")), "old\r\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{"out.txt"});
}

// The file-size limit stands between one and two copies of the answer: the in-place write
// replaces the old content instead of adding to it. Below one copy the write fails; the folder
// does not let the file be deleted, so it is left empty rather than holding part of an answer.
TEST_F(UnprivilegedSaveTest, InPlaceWriteUnderAFileSizeLimit) {
  const Lines lines(200, kJapanese);
  const std::string answer =
      platform::detail::EncodeLines(lines, TextEncoding::Ansi, Utf16ToAnsi);
  const auto size = static_cast<long long>(answer.size());
  Target(std::string(answer.size(), 'x'), 0666);
  ASSERT_TRUE(Save(lines, size + size / 2));
  EXPECT_EQ(ReadBytes(dir_.file("ro/out.txt")), answer);

  ASSERT_FALSE(Save(lines, size - 1));
  EXPECT_EQ(ReadBytes(dir_.file("ro/out.txt")), "");
  EXPECT_EQ(Entries(), std::vector<std::string>{"out.txt"});
}
#endif

// A full disk: the child saves past RLIMIT_FSIZE with SIGXFSZ ignored, so write() fails with
// EFBIG instead of the signal ending the process.
TEST_F(TextFileTest, FileSizeLimitFailsAndRemovesTargetAndTemporaryFile) {
  M726_POSIX_ONLY("a file-size limit (setrlimit) in a forked child stands for a full disk");
#if M726_POSIX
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
#endif
}

}  // namespace
