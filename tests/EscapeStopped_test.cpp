// TJGdata::EscapeStopped: whether the last S_EntAll or S_EntAllp stopped on Escape; and, end to
// end through the host stand-in with the drawing handed over, that the answer documented for
// that case (StopJwwGaibu, nothing more: "hq" alone) keeps the host's drawing, where "hr" after
// the stop empties it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/EntViews.h"
#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
#include "platform/System.h"
#include "tests/support/PosixOnly.h"
#include "tests/support/TestSupport.h"

#if M726_POSIX
#include <unistd.h>
#endif

namespace {

using A = TJGdataTestAccess;

// Escape held down from the `from`-th question on (0: from the first).
class EscapeKey {
 public:
  explicit EscapeKey(int from) {
    platform::SetEscapeKeyHook([this, from] { return asked_++ >= from; });
  }
  ~EscapeKey() { platform::SetEscapeKeyHook(nullptr); }
  EscapeKey(const EscapeKey&) = delete;
  EscapeKey& operator=(const EscapeKey&) = delete;

 private:
  int asked_ = 0;
};

// 150 circles (two questions in the first pass, at 0 and 100) and two curves (one question
// each in the second pass of S_EntAllp).
std::vector<String> Drawing() {
  std::vector<String> lines;
  for (int i = 0; i < 150; ++i) lines.push_back(u"ci 0 0 " + IntToText(i + 1));
  for (const char16_t* l : {u"pl", u"0 0 1 0", u"1 0 1 1", u"#", u"pl", u"5 5 6 6", u"#"}) {
    lines.push_back(l);
  }
  return lines;
}

struct EscapeCase {
  const char* name;
  bool curves;      // S_EntAllp, else S_EntAll
  int pressedFrom;  // the question from which Escape is down; -1: never
  bool stopped;
};
void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }

class EscapeStoppedTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeStoppedTest, TellsWhetherTheLastReemissionStopped) {
  const EscapeCase& c = GetParam();
  TJGdata jg;
  A::ReadLines(jg, Drawing());
  EXPECT_FALSE(jg.EscapeStopped()) << "before any re-emission";
  {
    EscapeKey key(c.pressedFrom < 0 ? 1 << 30 : c.pressedFrom);
    jg.S_Init();
    if (c.curves) {
      jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
    } else {
      jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    }
  }
  EXPECT_EQ(jg.EscapeStopped(), c.stopped);
  // What stopped leaves at most the closing layer lines (here the start values, written again
  // after S_Init); what ran through holds every entity.
  if (c.stopped) {
    EXPECT_LE(jg.t_MemN, 2);
  } else {
    EXPECT_GT(jg.t_MemN, 150);
  }
  // The next re-emission without Escape clears it; DataInit does too.
  jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_FALSE(jg.EscapeStopped());
  if (c.stopped) {
    EscapeKey key(0);
    jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
    ASSERT_TRUE(jg.EscapeStopped());
    jg.DataInit();
    EXPECT_FALSE(jg.EscapeStopped());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, EscapeStoppedTest,
                         ::testing::Values(EscapeCase{"all_not_pressed", false, -1, false},
                                           EscapeCase{"all_at_the_first_check", false, 0, true},
                                           EscapeCase{"all_at_position_100", false, 1, true},
                                           EscapeCase{"curves_not_pressed", true, -1, false},
                                           EscapeCase{"curves_in_the_first_pass", true, 1, true},
                                           EscapeCase{"curves_at_the_first_curve", true, 2, true},
                                           EscapeCase{"curves_at_the_second_curve", true, 3, true},
                                           // Two questions in the first pass and two in the second:
                                           // a fifth never comes.
                                           EscapeCase{"curves_after_the_last_check", true, 4,
                                                      false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EscapeStopped, AnEmptyDrawingStopsOnlyWhereThereIsACheck) {
  TJGdata jg;
  EscapeKey key(0);
  jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_FALSE(jg.EscapeStopped()) << "no entity, no check";
}

#if M726_POSIX
const char kChildVariable[] = "M726_ESCAPE_TEST_CHILD";

// The child side of the end-to-end test: a transform that writes the handed-over drawing back
// with Escape held down, then answers as the variable says: "documented" (StopJwwGaibu and
// nothing more) or "hr" (the answer of a transform that does not look). It runs only in the
// copy that the host stand-in starts, before any test, and ends the process itself.
class EscapeTransformChild : public ::testing::Environment {
 public:
  void SetUp() override {
    const char* answer = ::getenv(kChildVariable);
    if (answer == nullptr) return;
    const std::string self = testing_support::OwnProgramFile();
    const String exchange =
        platform::U16(std::filesystem::path(self).parent_path().string() + "/JWC_TEMP.TXT");
    TJGdata jg;
    jg.OpenTempFile(exchange);
    platform::SetEscapeKeyHook([] { return true; });
    jg.S_Init();
    jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
    if (jg.EscapeStopped() && std::string(answer) == "documented") {
      jg.StopJwwGaibu();
    } else {
      jg.SendMem(u"hr");
    }
    const bool saved = jg.SaveTempFile(exchange);
    std::fflush(nullptr);
    ::_exit(saved ? 0 : 1);
  }
};
const auto* const kChild = ::testing::AddGlobalTestEnvironment(new EscapeTransformChild);
#endif

struct HandOverCase {
  const char* name;
  const char* answer;
  bool kept;
};
void PrintTo(const HandOverCase& c, std::ostream* os) { *os << c.name; }

class EscapeHandOver : public ::testing::TestWithParam<HandOverCase> {};

TEST_P(EscapeHandOver, TheDocumentedAnswerKeepsTheDrawing) {
  M726_POSIX_ONLY("the host stand-in is a POSIX tool");
#if M726_POSIX && defined(M726_HOST_EXE)
  using testing_support::CrLf;
  using testing_support::ReadBytes;
  using testing_support::WriteBytes;
  testing_support::TempDir dir;
  std::filesystem::create_directory(dir.file("tool"));
  std::filesystem::copy_file(testing_support::OwnProgramFile(), dir.file("tool/escape"));
  WriteBytes(dir.file("tool/escape.bat"),
             CrLf({"@echo off", "REM #jww", "REM #e", "start /w escape.exe"}));
  // With the mark, as the stand-in saves its drawing.
  const std::string drawing = "\xEF\xBB\xBF" + CrLf({"hk 0", "lg0", "ly0", "lc1", "lt1", "lw0",
                                                     "lg1", "ly2", "ci 5 5 3", "0 0 10 0"});
  WriteBytes(dir.file("drawing.txt"), drawing);
  testing_support::RunOptions options;
  options.env = {{kChildVariable, GetParam().answer}};
  const auto r =
      testing_support::RunProgram({M726_HOST_EXE, "--tool-dir", dir.file("tool"), "--drawing",
                                   dir.file("drawing.txt"), "--hand-over", "escape.bat"},
                                  options);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string after = ReadBytes(dir.file("drawing.txt"));
  if (GetParam().kept) {
    EXPECT_NE(r.out.find("  <- hq\n"), std::string::npos) << r.out;
    EXPECT_EQ(after, drawing) << r.out;
  } else {
    EXPECT_EQ(after.find("ci 5 5 3"), std::string::npos) << "the drawing was emptied\n" << after;
  }
#endif
}

INSTANTIATE_TEST_SUITE_P(Answers, EscapeHandOver,
                         ::testing::Values(HandOverCase{"documented", "documented", true},
                                           HandOverCase{"hr_after_the_stop", "hr", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
