// Tests of the output line list, the attribute-cache reset and the writer of the exchange file:
// growth of the list, the exact bytes in both encodings, and what is left when writing fails.
#include <gtest/gtest.h>

#include "tests/support/PosixOnly.h"
#if M726_POSIX
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
#include "tests/support/OutputChecks.h"
#include "tests/support/TestSupport.h"

namespace {

using platform::U16;
using testing_support::OutputLines;
using testing_support::TempDir;

// U+FEFF encoded in UTF-8. Expected bytes begin with it in the UTF-8 cases and omit it in the code
// page 932 cases.
const std::string kBom = "\xEF\xBB\xBF";

TEST(SendMemTest, ListGrowsInBlocksOfAThousandAndKeepsEarlierLines) {
  struct Case {
    int lines;
    size_t length;
  };
  const Case cases[] = {{1, 1000}, {999, 1000}, {1000, 1000}, {1001, 2000}, {2000, 2000},
                        {2001, 3000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    TJGdata jg;
    for (int i = 0; i < c.lines; ++i) jg.SendMem(IntToText(i));
    EXPECT_EQ(jg.t_MemN, c.lines);
    // Asserted rather than expected, because the checks below index t_Mem up to this length.
    ASSERT_EQ(jg.t_Mem.size(), c.length);
    EXPECT_EQ(jg.t_Mem[0], u"0");
    EXPECT_EQ(jg.t_Mem[c.lines - 1], IntToText(c.lines - 1));
    // Entries past the count must be empty strings.
    for (size_t i = c.lines; i < c.length; ++i) ASSERT_TRUE(jg.t_Mem[i].empty()) << i;
  }
}

TEST(SendMemTest, StoresLinesExactlyAsHandedOver) {
  TJGdata jg;
  // The third entry holds a line break and still has to come back as one entry, so SendMem may
  // neither split nor trim.
  const std::vector<std::string> lines = {"", "  padded  ", "a\r\nb", "日本語"};
  for (const std::string& s : lines) jg.SendMem(U16(s));
  EXPECT_EQ(OutputLines(jg), lines);
}

TEST(SendMemTest, ListReleasedBehindItsCountGrowsAgainInsteadOfWritingOutside) {
  TJGdata jg;
  jg.SendMem(u"a");
  jg.SendMem(u"b");
  // The next line belongs at index 2 of a list that now has no entries. Growing only when the
  // count reaches a multiple of 1000 would miss this case, so the list length has to be considered
  // too.
  jg.DataFree();  // releases t_Mem, keeps t_MemN at 2
  jg.SendMem(u"c");
  EXPECT_EQ(jg.t_MemN, 3);
  ASSERT_EQ(jg.t_Mem.size(), 1000u);
  EXPECT_EQ(jg.t_Mem[2], u"c");
}

TEST(SmallHostLinesTest, CommentAndArea) {
  TJGdata jg;
  jg.S_Comment(u"");
  jg.S_Comment(u" m726 コメント ");
  // Called before any corner is set, so this line shows the area's initial zeros.
  jg.S_Area();
  jg.AreaX1 = -1.5;
  jg.AreaY1 = 2;
  // Large enough to need an exponent, which is written as a capital E without a plus sign: 1.5E20.
  jg.AreaX2 = 1.5e20;
  jg.AreaY2 = 0.001;
  jg.S_Area();
  EXPECT_EQ(OutputLines(jg), (std::vector<std::string>{"h#", "h# m726 コメント ",
                                                       "hn 0 0 0 0", "hn -1.5 2 1.5E20 0.001"}));
}

TEST(SInitTest, ResetsExactlyTheAttributeCache) {
  using A = TJGdataTestAccess;
  // A new object already holds the starting values, so every cached field is first moved away from
  // them; otherwise an S_Init that did nothing could pass.
  TJGdata jg;
  for (bool* flag : {&A::FlgLGrp(jg), &A::FlgLay(jg), &A::FlgCol(jg), &A::FlgLtp(jg),
                     &A::FlgWid(jg), &A::FlgMjs(jg), &A::FlgMbs(jg), &A::FlgFont(jg),
                     &A::FlgPCol(jg), &A::FlgSCol(jg)}) {
    *flag = false;
  }
  for (int* value : {&A::LGrp(jg), &A::Lay(jg), &A::Col(jg), &A::Ltp(jg), &A::Wid(jg),
                     &A::Mjs(jg), &A::MjsC(jg), &A::Mbs(jg), &A::PtCol(jg), &A::SlCol(jg)}) {
    *value = 77;
  }
  A::MjsW(jg) = A::MjsH(jg) = A::MjsD(jg) = 7.5;
  A::Font(jg) = String(u"x");
  // Fields outside the cache that must survive.
  A::IPNo(jg) = 3;
  A::Attr(jg) = 9;
  A::CrvNo(jg) = 4;
  A::CrvFl(jg) = true;
  A::DimFl(jg) = true;
  jg.CurCol = 6;
  jg.SendMem(u"kept");
  // Leaves one pending entry, counted by t_PLineN, and sends no output line, so the list still
  // holds just "kept" below.
  jg.S_PLineSet(0, 0, 1, 1);

  // The second round starts from a cache that is already reset, showing that a repeated call
  // changes nothing more.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    jg.S_Init();
    testing_support::ExpectAttributeCacheAtStart(jg);
    EXPECT_EQ(A::IPNo(jg), 3);
    EXPECT_EQ(A::Attr(jg), 9);
    EXPECT_EQ(A::CrvNo(jg), 4);
    EXPECT_TRUE(A::CrvFl(jg));
    EXPECT_TRUE(A::DimFl(jg));
    EXPECT_EQ(jg.CurCol, 6);
    EXPECT_EQ(OutputLines(jg), std::vector<std::string>{"kept"});
    EXPECT_EQ(jg.t_PLineN, 1);
  }
}

TEST(SInitTest, ColourLeftByTheReaderIsWrittenAgain) {
  using A = TJGdataTestAccess;
  TJGdata jg;
  A::Col(jg) = 5;  // as a colour line read from the exchange file leaves it
  A::FlgCol(jg) = false;
  jg.S_Init();
  // Without the reset, colour 5 and its cleared flag would still be in the cache when S_Col
  // decides whether a line is needed.
  jg.S_Col(1, 0);
  EXPECT_EQ(OutputLines(jg), std::vector<std::string>{"lc1"});
}

// ---- SaveTempFile ----

struct EncodingCase {
  const char* name;
  // Copied to MojiCode: true expects the mark and UTF-8, false expects code page 932 without a
  // mark.
  bool mojiCode;
  std::vector<std::string> lines;  // UTF-8
  std::string bytes;
};

TEST(SaveTempFileTest, WritesEveryLineWithCrLfInTheHostsEncoding) {
  // Mixes full-width and half-width characters, whose lengths differ by encoding: the five
  // Japanese characters take 15 bytes in UTF-8 but 3 * 2 + 2 * 1 = 8 in code page 932.
  const std::string text = "ch 0 0 10 0 \"日本語ｶﾅ";
  const EncodingCase cases[] = {
      {"empty list, ANSI", false, {}, "hq\r\n"},
      {"empty list, UTF-8", true, {}, kBom + "hq\r\n"},
      {"UTF-8", true, {"lg0", text, "hr"}, kBom + "lg0\r\n" + text + "\r\nhr\r\n"},
      {"code page 932", false, {"lg0", text, "hr"},
       "lg0\r\n" + testing_support::Cp932(text) + "\r\nhr\r\n"},
      {"empty line", false, {"a", "", "b"}, "a\r\n\r\nb\r\n"},
      {"line holding a break", true, {"cs 0 0 1 0 \"a\r\nb"}, kBom + "cs 0 0 1 0 \"a\r\nb\r\n"},
  };
  for (const EncodingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so the entries check below sees only what this save left.
    TempDir dir;
    TJGdata jg;
    jg.MojiCode = c.mojiCode;
    for (const std::string& s : c.lines) jg.SendMem(U16(s));
    EXPECT_TRUE(jg.SaveTempFile(dir.u16file("JWC_TEMP.TXT")));
    EXPECT_EQ(testing_support::ReadBytes(dir.file("JWC_TEMP.TXT")), c.bytes);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"JWC_TEMP.TXT"});
    // Saving must not alter the list; the "hq" written for an empty list goes to the file alone.
    EXPECT_EQ(OutputLines(jg), c.lines);
  }
}

// Where the ANSI code page is UTF-8 itself, the file starts with the UTF-8 mark as well.
TEST(SaveTempFileTest, UtfEightCodePageWritesTheMark) {
  M726_POSIX_ONLY("M726_CODEPAGE picks the POSIX backend's code page; Windows has its own");
  const char* previous = std::getenv("M726_CODEPAGE");
  // Copied because changing the environment may invalidate the pointer from getenv. Afterwards the
  // pointer is used only to tell an unset variable from one set to an empty value.
  const std::string saved = previous ? previous : "";
  testing_support::SetEnv("M726_CODEPAGE", "65001");
  TempDir dir;
  TJGdata jg;
  jg.SendMem(U16("ch 0 0 10 0 \"図"));
  // The result is kept and checked after the environment is restored, so later tests don't inherit
  // this code page.
  const bool written = jg.SaveTempFile(dir.u16file("JWC_TEMP.TXT"));
  if (previous) {
    testing_support::SetEnv("M726_CODEPAGE", saved);
  } else {
    testing_support::UnsetEnv("M726_CODEPAGE");
  }
  EXPECT_TRUE(written);
  EXPECT_EQ(testing_support::ReadBytes(dir.file("JWC_TEMP.TXT")), kBom + "ch 0 0 10 0 \"図\r\n");
}

TEST(SaveTempFileTest, ReplacesTheHostsFileAndCanWriteAgain) {
  TempDir dir;
  const std::string fn = dir.file("JWC_TEMP.TXT");
  // Much longer than the 4 bytes that replace it, so a write without truncation would leave a
  // visible tail.
  testing_support::WriteBytes(fn, std::string(5000, 'x'));
  TJGdata jg;
  jg.SendMem(u"hr");  // one line in a list of length 1000: the unused entries are not written
  ASSERT_TRUE(jg.SaveTempFile(dir.u16file("JWC_TEMP.TXT")));
  EXPECT_EQ(testing_support::ReadBytes(fn), "hr\r\n");
  ASSERT_TRUE(jg.SaveTempFile(dir.u16file("JWC_TEMP.TXT")));
  EXPECT_EQ(testing_support::ReadBytes(fn), "hr\r\n");
  EXPECT_EQ(OutputLines(jg), std::vector<std::string>{"hr"});
}

TEST(SaveTempFileTest, UnwritableTargetsFailAndKeepTheList) {
  TempDir dir;
  testing_support::WriteBytes(dir.file("plain"), "x");
  ASSERT_TRUE(std::filesystem::create_directory(dir.file("JWC_TEMP.TXT")));
  struct Case {
    const char* name;
    std::string target;
  };
  const Case cases[] = {
      {"parent is a regular file", dir.file("plain/JWC_TEMP.TXT")},
      {"name taken by a directory", dir.file("JWC_TEMP.TXT")},
      {"missing folder", dir.file("missing/JWC_TEMP.TXT")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TJGdata jg;
    jg.SendMem(u"lc1");
    jg.SendMem(u"hr");
    EXPECT_FALSE(jg.SaveTempFile(U16(c.target)));
    EXPECT_EQ(OutputLines(jg), (std::vector<std::string>{"lc1", "hr"}));
  }
  // Nothing was added beside the targets, and the directory and the file are untouched.
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"JWC_TEMP.TXT", "plain"}));
  EXPECT_EQ(testing_support::ReadBytes(dir.file("plain")), "x");
}

// A full disk: in a child with a file-size limit (SIGXFSZ ignored, so writes fail with EFBIG),
// the old exchange file must be gone afterwards and no partial file may stay.
TEST(SaveTempFileTest, FullDiskLeavesNoFileOfThatName) {
  M726_POSIX_ONLY("a file-size limit (setrlimit) in a forked child stands for a full disk");
#if M726_POSIX
  TempDir dir;
  const std::string fn = dir.file("JWC_TEMP.TXT");
  testing_support::WriteBytes(fn, "host's lines\r\n");
  // The size limit and the ignored signal apply to the whole process, so they are confined to a
  // child.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{100, 100};
    // Each exit code names the step that failed: 10 the limit, 11 a save that reported success, 12
    // a changed list. _exit also skips destructors and exit handlers, so the child does not
    // destroy its copy of dir.
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
    TJGdata jg;
    // 100 lines of 15 characters plus CR LF make 1700 bytes, well past the limit of 100.
    for (int i = 0; i < 100; ++i) jg.SendMem(u"1.5 2.5 3.5 4.5");
    const bool written = jg.SaveTempFile(U16(fn));
    if (written) _exit(11);
    if (jg.t_MemN != 100 || jg.t_Mem[99] != u"1.5 2.5 3.5 4.5") _exit(12);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The exit code has meaning only if the child ended normally, so this is asserted first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(testing_support::PathExists(fn));
  EXPECT_TRUE(dir.entries().empty());
#endif
}

}  // namespace
