// Drafting sessions end to end: the host stand-in runs the launcher m726.bat, the command
// batch files and the program m726 in a fresh tool folder, as the host CAD program would, and
// the bytes of every file written (JWC_TEMP.TXT, the drawing, m726.dat, m726a.bat) are
// compared.
#include <gtest/gtest.h>

#include "tests/support/PosixOnly.h"

#if M726_POSIX
#include <unistd.h>
#endif

#include <filesystem>
#include <string>
#include <vector>

#include "common/MyFunc.h"
#include "platform/Encoding.h"
#include "platform/TextFile.h"
#include "tests/support/PosixOnly.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Cp932;
using testing_support::CrLf;
using testing_support::ReadBytes;
using testing_support::RunOptions;
using testing_support::RunResult;
using testing_support::WriteBytes;

const std::string kBom = "\xEF\xBB\xBF";
const std::vector<std::string> kHeader = {"hk 0", "lg0", "ly0", "lc1", "lt1", "lw0"};
// What the stand-in writes into JWC_TEMP.TXT before the drawing's body: the header with the
// host's character kinds and current font after the axis angle.
const std::vector<std::string> kHandedOver = {"hk 0",
                                              "hcw 2 2.5 3 4 5 6 7 8 10 12",
                                              "hch 2 2.5 3 4 5 6 7 8 10 12",
                                              "hcd 0 0 0 0 0 0 0 0 0 0",
                                              "hcc 2 2 2 2 2 2 2 2 2 2",
                                              "cn\"$<ＭＳ ゴシック>",
                                              "lg0", "ly0", "lc1", "lt1", "lw0"};
const std::vector<std::string> kAttributes = {"lg0", "ly0", "lc1", "lt1", "lw0"};

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The settings file m726.dat for the default window position and a last point.
std::string Settings(const std::string& x, const std::string& y) {
  return kBom + CrLf({"50", "50", x, y});
}

class DrawingSession : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef M726_HOST_EXE
    M726_POSIX_ONLY("the host stand-in m726host starts the tool with fork and exec");
#else
    fs::copy_file(M726_EXE, dir_.file("m726"));
    fs::copy_file(M726_BAT, dir_.file("m726.bat"));
#endif
  }

  // Runs the stand-in on the tool folder and its drawing.txt with further arguments.
  RunResult Host(const std::vector<std::string>& args, RunOptions options = {}) {
#ifdef M726_HOST_EXE
    std::vector<std::string> argv = {M726_HOST_EXE, "--tool-dir", dir_.path(), "--drawing",
                                     dir_.file("drawing.txt")};
    argv.insert(argv.end(), args.begin(), args.end());
    return testing_support::RunProgram(argv, options);
#else
    (void)args;
    (void)options;
    return {};
#endif
  }

  std::string Read(const std::string& name) const { return ReadBytes(dir_.file(name)); }

  // What the host's exchange file holds after a run that answered `lines` in code page 932.
  static std::string Answer(const std::vector<std::string>& lines) { return Cp932(CrLf(lines)); }

  // The drawing file holding the default header and `body`.
  static std::string DrawingWith(const std::vector<std::string>& body) {
    return kBom + CrLf(Concat(kHeader, body));
  }

  // The launcher's one prompt, as the user sees it.
  static std::string LauncherPrompt() {
    std::vector<String> lines;
    platform::TextEncoding encoding;
    platform::LoadTextLines(platform::U16(M726_BAT), lines, encoding);
    for (const String& line : lines) {
      if (line.rfind(u"REM #c ", 0) == 0) return platform::U8(line.substr(7));
    }
    return "";
  }

  // A program of the tool folder, as a shell script.
  void Script(const std::string& name, const std::string& body) {
    WriteBytes(dir_.file(name), "#!/bin/sh\n" + body + "\n");
    fs::permissions(dir_.file(name), fs::perms::owner_all);
  }

  testing_support::TempDir dir_;
};

TEST_F(DrawingSession, LineFromTheLauncherWritesEveryFile) {
  const RunResult r = Host({"m726.bat", "L", "0,0", "100,0"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "m726.bat\n"
                   "  " + LauncherPrompt() + " > L\n"
                   "  start /w m726.exe /C L\n"
                   "  <- h/m726a.bat\n"
                   "m726a.bat\n"
                   "  始点座標を入力して下さい。（Ｘ座標,Ｙ座標） > 0,0\n"
                   "  終点座標を入力して下さい。（Ｘ座標,Ｙ座標） > 100,0\n"
                   "  start /w m726.exe /R1 0 0 100 0\n"
                   "  <- lg0\n  <- ly0\n  <- lc1\n  <- lt1\n  <- lw0\n"
                   "  <- 0 0 100 0\n"
                   "  <- hr\n"
                   "  drawn: 1 line\n");
  EXPECT_EQ(Read("JWC_TEMP.TXT"), Answer(Concat(kAttributes, {"0 0 100 0", "hr"})));
  EXPECT_EQ(Read("drawing.txt"), DrawingWith(Concat(kAttributes, {"0 0 100 0"})));
  EXPECT_EQ(Read("m726.dat"), Settings("100", "0"));
  EXPECT_EQ(Read("m726a.bat"),
            Answer({"REM m726a－コマンドライン", "@echo off", "REM #jww", "REM #cd", "REM #hf",
                    "REM #zs", "REM #zc", "REM #zz", "REM #zw", "REM #gn",
                    "REM #c 始点座標を入力して下さい。（Ｘ座標,Ｙ座標）",
                    "REM #c 終点座標を入力して下さい。（Ｘ座標,Ｙ座標）", "REM #e",
                    "start /w m726.exe /R1 %1 %2 %3 %4"}));
}

struct ModeCase {
  std::vector<std::string> values;
  std::string shape;   // the entity line returned
  std::string lastX, lastY;
  std::string drawn;   // the stand-in's account of it
};

TEST_F(DrawingSession, EveryModeDrawsItsShape) {
  const ModeCase cases[] = {
      {{"L", "1.5,-2", "3,4"}, "1.5 -2 3 4", "3", "4", "1 line"},
      {{"c", "10,20", "5"}, "ci 10 20 5", "10", "20", "1 circle"},
      {{"A", "0,0", "5", "-90", "90"}, "ci 0 0 5 270 90 1 0", "0", "0", "1 arc"},
      {{"P", "3,4", "0"}, "pt 3 4", "3", "4", "1 point"},
      {{"P", "3,4", "7"}, "pt 3 4 1 0 -7", "3", "4", "1 point mark"},
      {{"T", "1,2", "0", "ABC"}, "ch 1 2 10 0 \"ABC", "1", "2", "1 text"},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.shape);
    fs::remove(dir_.file("drawing.txt"));
    fs::remove(dir_.file("m726.dat"));
    std::vector<std::string> args = Concat({"m726.bat"}, c.values);
    const RunResult r = Host(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("  <- hr\n  drawn: " + c.drawn + "\n"), std::string::npos) << r.out;
    EXPECT_EQ(Read("JWC_TEMP.TXT"), Answer(Concat(kAttributes, {c.shape, "hr"})));
    EXPECT_EQ(Read("drawing.txt"), DrawingWith(Concat(kAttributes, {c.shape})));
    EXPECT_EQ(Read("m726.dat"), Settings(c.lastX, c.lastY));
  }
}

struct RejectionCase {
  std::vector<std::string> values;
  const char* why;
};

TEST_F(DrawingSession, EveryRejectionLeadsBackToTheLauncher) {
  const RejectionCase cases[] = {
      {{"L", "5,5", "5,5"}, "a line of two equal points"},
      {{"L", "1,1", "@"}, "a line whose end is the start"},
      {{"C", "0,0", "0"}, "a radius of 0"},
      {{"C", "0,0", "abc"}, "a radius that is no number"},
      {{"A", "0,0", "5", "0", "360"}, "an arc that starts where it ends"},
      {{"P", "0,0", "8"}, "a mark kind above 7"},
      {{"P", "0,0", ""}, "no mark kind"},
      {{"T", "0,0", "0", "\xE3\x80\x80"}, "a text of an ideographic space"},
  };
  for (const RejectionCase& c : cases) {
    SCOPED_TRACE(c.why);
    fs::remove(dir_.file("drawing.txt"));
    fs::remove(dir_.file("m726.dat"));
    const RunResult r = Host(Concat({"m726.bat"}, c.values));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("  <- h/m726.bat\nm726.bat\n  " + LauncherPrompt() +
                         " > (nothing typed: cancelled)\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(Read("JWC_TEMP.TXT"), Answer(Concat(kAttributes, {"h/m726.bat"})));
    EXPECT_EQ(Read("drawing.txt"), DrawingWith(kAttributes));
    EXPECT_EQ(Read("m726.dat"), Settings("0", "0"));
  }
}

TEST_F(DrawingSession, RejectedCommandIsTypedAgainAtTheLauncher) {
  const RunResult r = Host({"--show", "m726.bat", "L", "5,5", "5,5", "C", "0,0", "5"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Read("JWC_TEMP.TXT"), Answer(Concat(kAttributes, {"ci 0 0 5", "hr"})));
  EXPECT_EQ(Read("drawing.txt"),
            DrawingWith(Concat(kAttributes, Concat(kAttributes, {"ci 0 0 5"}))));
  EXPECT_EQ(Read("m726.dat"), Settings("0", "0"));
  EXPECT_NE(r.out.find("\nentities 1, circles 1\n"), std::string::npos) << r.out;
}

TEST_F(DrawingSession, RelativePointsFollowTheLastPointFromRunToRun) {
  struct Step {
    std::vector<std::string> values;
    std::string answer;  // the shape, or the rejection
    std::string lastX, lastY;
  };
  const Step steps[] = {
      {{"L", "0,0", "10,20"}, "0 0 10 20", "10", "20"},
      {{"L", "@", "50,0"}, "10 20 50 0", "50", "0"},
      {{"L", "@10,0", "@0,5"}, "60 0 60 5", "60", "5"},
      {{"L", "1,1", "@"}, "h/m726.bat", "60", "5"},
      {{"C", "@-60,-5", "2"}, "ci 0 0 2", "0", "0"},
      {{"P", "@", ""}, "pt 0 0", "0", "0"},
      {{"P", "@3,4", "2"}, "pt 3 4 1 0 -2", "3", "4"},
  };
  std::vector<std::string> body;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.answer);
    const RunResult r = Host(Concat({"m726.bat"}, s.values));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const bool rejected = s.answer == "h/m726.bat";
    EXPECT_EQ(Read("JWC_TEMP.TXT"), rejected ? Answer(Concat(kAttributes, {s.answer}))
                                             : Answer(Concat(kAttributes, {s.answer, "hr"})));
    EXPECT_EQ(Read("m726.dat"), Settings(s.lastX, s.lastY));
    body = Concat(body, kAttributes);
    if (!rejected) body.push_back(s.answer);
  }
  EXPECT_EQ(Read("drawing.txt"), DrawingWith(body));
  const RunResult shown = Host({"--show"});
  ASSERT_EQ(shown.exitCode, 0) << shown.err;
  EXPECT_NE(shown.out.find("\nentities 6, lines 3, circles 1, points 1, point marks 1\n"),
            std::string::npos)
      << shown.out;
}

TEST_F(DrawingSession, AxisAngleTurnsTypedOffsets) {
  const RunResult r = Host({"--axis", "90", "m726.bat", "L", "10,0", "@10,0"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  double rx = 0.0, ry = 0.0;
  RotatePoint(10.0, 0.0, 0.0, 0.0, 90.0, rx, ry);
  EXPECT_NEAR(rx, 0.0, 1e-9);
  EXPECT_EQ(ry, 10.0);
  const std::string line = platform::U8(FloatToText(rx) + u" " + FloatToText(ry) + u" " +
                                        FloatToText(2 * rx) + u" " + FloatToText(2 * ry));
  EXPECT_EQ(Read("JWC_TEMP.TXT"), Answer(Concat(kAttributes, {line, "hr"})));
  EXPECT_EQ(Read("drawing.txt"),
            kBom + CrLf(Concat({"hk 90", "lg0", "ly0", "lc1", "lt1", "lw0"},
                               Concat(kAttributes, {line}))));
  EXPECT_EQ(Read("m726.dat"), Settings(platform::U8(FloatToText(2 * rx)), "20"));
}

TEST_F(DrawingSession, CurrentAttributesComeBackBeforeTheShape) {
  const RunResult r = Host({"--layer-group", "10", "--layer", "15", "--colour", "5",
                            "--line-type", "2", "--width", "3", "m726.bat", "C", "0,0", "1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Read("JWC_TEMP.TXT"), Answer({"lgA", "lyF", "lc5", "lt2", "lw3", "ci 0 0 1", "hr"}));
}

TEST_F(DrawingSession, Utf8ExchangeIsAnsweredInUtf8) {
  const RunResult r = Host({"--utf8", "m726.bat", "T", "0,0", "0", "日本語"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Read("JWC_TEMP.TXT"), kBom + CrLf(Concat(kAttributes, {"ch 0 0 10 0 \"日本語", "hr"})));
  EXPECT_EQ(Read("drawing.txt"), DrawingWith(Concat(kAttributes, {"ch 0 0 10 0 \"日本語"})));
}

TEST_F(DrawingSession, TypedTextPassesTheBatchParametersAndTheCodePage) {
  struct TextCase {
    std::string typed, text, argument;
  };
  const TextCase cases[] = {
      {"日本語", "日本語", "日本語"},
      {"A\xED\x95\x9C", "A?", "A?"},  // a Hangul syllable that code page 932 cannot hold
      {"\"AB CD\"", "AB CD", "\"AB CD\""},
      {"AB CD", "AB", "AB"},  // the blank ends the parameter
  };
  for (const auto& [typed, text, argument] : cases) {
    SCOPED_TRACE(typed);
    fs::remove(dir_.file("drawing.txt"));
    const RunResult r = Host({"m726.bat", "T", "0,0", "0", typed});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("  start /w m726.exe /R5 0 0 0 " + argument + "\n"), std::string::npos)
        << r.out;
    EXPECT_EQ(Read("JWC_TEMP.TXT"), Answer(Concat(kAttributes, {"ch 0 0 10 0 \"" + text, "hr"})));
    EXPECT_EQ(Read("drawing.txt"), DrawingWith(Concat(kAttributes, {"ch 0 0 10 0 \"" + text})));
  }
}

TEST_F(DrawingSession, FirstArgumentThatIsNoModeDrawsNothing) {
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"/r1 %1 %2", kAttributes}, {"/R6 %1 %2", kAttributes}, {"/R1x %1 %2", kAttributes},
      {"/c %1", kAttributes},     {"L %1 %2", kAttributes},   {"", {"hq"}},
  };
  for (const auto& [tail, answer] : cases) {
    SCOPED_TRACE(tail);
    WriteBytes(dir_.file("t.bat"), Cp932(CrLf({"@echo off", "REM #c 値", "REM #e",
                                               "start /w m726.exe " + tail})));
    const RunResult r = Host({"t.bat", "0,0"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Read("JWC_TEMP.TXT"), Answer(answer));
    EXPECT_FALSE(testing_support::PathExists(dir_.file("m726a.bat")));
    EXPECT_EQ(Read("m726.dat"), Settings("0", "0"));
    if (answer.size() > 1) {
      EXPECT_NE(r.out.find("  (no response line: the host goes on)\n"), std::string::npos);
    }
  }
}

TEST_F(DrawingSession, InterpreterGetsTheBatchFileAndTheTypedValues) {
  Script("fakecmd", "cp JWC_TEMP.TXT seen.txt\nprintf '%s|' \"$@\" > args.txt\n"
                    "printf 'ci 0 0 1\\r\\nhr\\r\\n' > JWC_TEMP.TXT");
  WriteBytes(dir_.file("two.bat"), CrLf({"REM #c A", "REM #c B", "REM #e", "whatever %1 %2"}));
  for (const bool utf8 : {false, true}) {
    SCOPED_TRACE(utf8);
    std::vector<std::string> args = {"--interpreter", dir_.file("fakecmd") + " -x",
                                     "two.bat", "L", "a b"};
    if (utf8) args.insert(args.begin(), "--utf8");
    const RunResult r = Host(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The batch file in the current folder; the values as cmd splits them, as the Windows
    // build hands them over.
    EXPECT_EQ(Read("args.txt"), "-x|/c|.\\two.bat|L|a|b|");
    EXPECT_EQ(Read("seen.txt"), utf8 ? kBom + CrLf(kHandedOver) : Answer(kHandedOver));
    EXPECT_NE(r.out.find("  <- hr\n  drawn: 1 circle\n"), std::string::npos) << r.out;
  }
}

struct HandOverCase {
  std::vector<std::string> answer;  // what the transform leaves in JWC_TEMP.TXT
  std::vector<std::string> body;    // the drawing's body afterwards
  const char* why;
};

TEST_F(DrawingSession, HandedOverDrawingIsReplacedByWhatComesBack) {
  const std::vector<std::string> held = {"lg1", "0 0 10 0", "ci 0 0 5", "ch 0 0 10 0 \"日本"};
  const HandOverCase cases[] = {
      {{"lc2", "ci 1 1 1", "hr"}, {"lc2", "ci 1 1 1"}, "a rewritten drawing"},
      {{"hr"}, {}, "a transform that keeps nothing"},
      {{"hq"}, held, "a transform that gives up"},
      {{"ci 1 1 1", "hq"}, {"ci 1 1 1"}, "lines before hq still come back"},
      {{"ci 1 1 1"}, {"ci 1 1 1"}, "no response line"},
      {{"h#moved 2", "lc2", "h#", "ci 1 1 1", "hn 0 0 1 1", "", "hr"},
       {"lc2", "ci 1 1 1"},
       "comment and other h lines are shown, not kept"},
      {{"h#nothing to do", "hq"}, held, "a comment before hq: the transform still gave up"},
  };
  Script("fake", "cp JWC_TEMP.TXT seen.txt && cp answer.txt JWC_TEMP.TXT");
  WriteBytes(dir_.file("f.bat"), CrLf({"start /w fake.exe"}));
  for (const HandOverCase& c : cases) {
    SCOPED_TRACE(c.why);
    WriteBytes(dir_.file("drawing.txt"), DrawingWith(held));
    WriteBytes(dir_.file("answer.txt"), Answer(c.answer));
    const RunResult r = Host({"--hand-over", "f.bat"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("f.bat\n  handed over: 1 line, 1 circle, 1 text\n  start /w fake.exe\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(Read("seen.txt"), Answer(Concat(kHandedOver, held)));
    EXPECT_EQ(Read("drawing.txt"), DrawingWith(c.body));
    for (const std::string& line : c.answer) {
      EXPECT_NE(r.out.find("  <- " + line + "\n"), std::string::npos) << line << "\n" << r.out;
    }
  }

  // Without the option the transform sees the header only and its lines are added.
  WriteBytes(dir_.file("drawing.txt"), DrawingWith(held));
  WriteBytes(dir_.file("answer.txt"), Answer({"h#one circle", "ci 1 1 1", "hr"}));
  const RunResult r = Host({"f.bat"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out.find("handed over"), std::string::npos) << r.out;
  EXPECT_EQ(Read("seen.txt"), Answer(kHandedOver));
  EXPECT_EQ(Read("drawing.txt"), DrawingWith(Concat(held, {"ci 1 1 1"})));
}

TEST_F(DrawingSession, NextBatchFileIsHandedTheDrawingThatCameBack) {
  Script("first", "cp JWC_TEMP.TXT seen1.txt\nprintf 'ci 1 1 1\\r\\nh/g.bat\\r\\n' > JWC_TEMP.TXT");
  Script("second",
         "cp JWC_TEMP.TXT seen2.txt\nprintf 'lc2\\r\\nci 2 2 2\\r\\nhr\\r\\n' > JWC_TEMP.TXT");
  WriteBytes(dir_.file("f.bat"), CrLf({"start /w first.exe"}));
  WriteBytes(dir_.file("g.bat"), CrLf({"start /w second.exe"}));
  WriteBytes(dir_.file("drawing.txt"), DrawingWith({"0 0 10 0"}));
  const RunResult r = Host({"--hand-over", "f.bat"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Read("seen1.txt"), Answer(Concat(kHandedOver, {"0 0 10 0"})));
  EXPECT_EQ(Read("seen2.txt"), Answer(Concat(kHandedOver, {"ci 1 1 1"})));
  EXPECT_EQ(Read("drawing.txt"), DrawingWith({"lc2", "ci 2 2 2"}));
}

struct FailureCase {
  const char* script;   // body of the program fake; nullptr: no program at all
  const char* message;  // part of the report on standard error
  bool executable = true;  // false: the program is there but may not be executed
};

TEST_F(DrawingSession, FailingExchangesAreReported) {
  const FailureCase cases[] = {
      {nullptr, "is missing"},
      {"kill -SEGV $$", "crashed"},
      {"exit 3", "exit status 3"},
      {"rm JWC_TEMP.TXT", "no JWC_TEMP.TXT came back"},
      {"exit 0", "unanswered"},
      {"exec sleep 600", "did not end in time and was stopped"},
      // A program that ignores the polite request to end is ended all the same: it never gets
      // to leave its mark (a bound sleep, so that a stand-in that only asks fails in seconds).
      {"trap '' TERM\nsleep 3\ntouch finished", "did not end in time and was stopped"},
      {"printf 'hr\\r\\n' > JWC_TEMP.TXT", "could not be started", false},
      {"printf 'h/../f.bat\\r\\n' > JWC_TEMP.TXT", "is not a name in the tool folder"},
      {"printf 'h/f.bat\\r\\n' > JWC_TEMP.TXT", "stopped after 3 exchanges"},
      {"printf 'hr\\r\\n' > JWC_TEMP.TXT", ""},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.message);
    fs::remove(dir_.file("fake"));
    if (c.script != nullptr) Script("fake", c.script);
    if (!c.executable) fs::permissions(dir_.file("fake"), fs::perms::owner_read | fs::perms::owner_write);
    WriteBytes(dir_.file("f.bat"), CrLf({"start /w fake.exe %1"}));
    const RunResult r = Host({"--max-exchanges", "3", "--timeout", "2", "f.bat"});
    if (*c.message == '\0') {
      EXPECT_EQ(r.exitCode, 0) << r.err;  // a control: the fake answers properly
      continue;
    }
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(Read("drawing.txt"), DrawingWith({}));
    EXPECT_FALSE(testing_support::PathExists(dir_.file("finished")));
  }
}

// What the stand-in prints before it starts a program comes before what the program prints, and
// what it prints about the answer comes after, also when its output goes to a pipe, where it is
// not written line by line.
TEST_F(DrawingSession, OutputKeepsItsOrderAroundTheProgram) {
  Script("fake", "echo 'from the program'\necho 'to its errors' >&2\n"
                 "printf 'ci 0 0 1\\r\\nhr\\r\\n' > JWC_TEMP.TXT");
  WriteBytes(dir_.file("f.bat"), Cp932(CrLf({"REM #c 値", "start /w fake.exe %1"})));
  const RunResult r = Host({"f.bat", "7"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // What the program prints, on either stream, is shown where it ran: after the command, before
  // the answer.
  EXPECT_NE(r.out.find("f.bat\n  値 > 7\n  start /w fake.exe 7\n  | from the program\n"
                       "  | to its errors\n  <- ci 0 0 1\n"),
            std::string::npos)
      << r.out;
}

TEST_F(DrawingSession, DrawingThatCannotBeWrittenIsReported) {
  WriteBytes(dir_.file("plain"), "");
  const RunResult blocked = Host({"--drawing", dir_.file("plain/drawing.txt"), "m726.bat", "L"});
  EXPECT_EQ(blocked.exitCode, 1);
  EXPECT_NE(blocked.err.find("cannot write the drawing file"), std::string::npos) << blocked.err;

  RunOptions full;
  full.fileSizeLimit = 8;
  const RunResult diskFull = Host({"m726.bat", "L"}, full);
  EXPECT_EQ(diskFull.exitCode, 1);
  EXPECT_NE(diskFull.err.find("cannot write the drawing file " + dir_.file("drawing.txt") +
                              ": File too large; no file was made"),
            std::string::npos)
      << diskFull.err;
  EXPECT_FALSE(testing_support::PathExists(dir_.file("drawing.txt")));

#if M726_POSIX
  // A drawing that nobody may write is refused before anything runs, root's run too, and stays.
  WriteBytes(dir_.file("drawing.txt"), DrawingWith({"0 0 1 1"}));
  fs::permissions(dir_.file("drawing.txt"), fs::perms::owner_read | fs::perms::group_read);
  const RunResult readOnly = Host({"m726.bat", "L", "0,0", "5,5"});
  EXPECT_EQ(readOnly.exitCode, 1);
  EXPECT_EQ(readOnly.err, "m726host: cannot write the drawing file " + dir_.file("drawing.txt") +
                              (geteuid() == 0 ? ": it is read-only" : ": permission denied") +
                              "; the file is unchanged\n");
  EXPECT_EQ(Read("drawing.txt"), DrawingWith({"0 0 1 1"}));
  EXPECT_FALSE(testing_support::PathExists(dir_.file("JWC_TEMP.TXT")));
#endif
}

// An exchange file that a full disk (a file-size limit) cuts off, with SIGXFSZ at its default
// action, which would end the stand-in in the middle of its write: it says so, runs nothing and
// keeps the drawing.
TEST_F(DrawingSession, ExchangeFileCutOffByAFullDiskIsReported) {
  // The exchange file's header of character sizes and font makes it the larger of the two.
  const std::vector<std::string> body = {"0 0 1 1"};
  WriteBytes(dir_.file("drawing.txt"), DrawingWith(body));
  Script("fake", "touch ran.txt");
  WriteBytes(dir_.file("f.bat"), CrLf({"start /w fake.exe"}));
  RunOptions full;
  full.fileSizeLimit = static_cast<long long>(Read("drawing.txt").size()) + 16;
  full.fileSizeLimitKills = true;
  const RunResult r = Host({"--hand-over", "f.bat"}, full);
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("m726host: cannot write " + dir_.file("JWC_TEMP.TXT") + "\n"),
            std::string::npos)
      << r.out << r.err;
  EXPECT_EQ(Read("drawing.txt"), DrawingWith(body));
  EXPECT_FALSE(testing_support::PathExists(dir_.file("ran.txt")));
}


// An answer that holds a byte that code page 932 does not define (a transform that wrote one)
// is read as Windows reads it: the byte becomes its stand-in and every line is applied.
TEST_F(DrawingSession, AnswerWithAStrayByteIsReadWhole) {
  Script("fake", "printf 'lc3\\r\\nch 0 0 1 0 \"a\\200b\\r\\nci 0 0 5\\r\\nhr\\r\\n' > JWC_TEMP.TXT");
  WriteBytes(dir_.file("f.bat"), CrLf({"start /w fake.exe"}));
  const RunResult r = Host({"f.bat"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("  <- hr\n  drawn: 1 circle, 1 text\n"), std::string::npos) << r.out;
  EXPECT_NE(Read("drawing.txt").find("ci 0 0 5\r\n"), std::string::npos) << Read("drawing.txt");
  EXPECT_NE(Read("drawing.txt").find("\"a\xC2\x80" "b\r\n"), std::string::npos)
      << Read("drawing.txt");
}

// Windows skips an empty quoted argument of a command line, so the program must not see one on
// POSIX either: "/R4 1 "" 3" is "/R4 1 3" on both (the 3 is the Y, the mark's kind is missing,
// and the command is refused).
TEST_F(DrawingSession, EmptyQuotedArgumentIsSkipped) {
  const std::string head = "@echo off\r\nREM #jww\r\nREM #e\r\n";
  WriteBytes(dir_.file("empty.bat"), head + "start /w m726.exe /R4 1 \"\" 3\r\n");
  WriteBytes(dir_.file("plain.bat"), head + "start /w m726.exe /R4 1 3\r\n");
  const RunResult empty = Host({"empty.bat"});
  ASSERT_EQ(empty.exitCode, 0) << empty.err;
  const std::string emptyAnswer = Read("JWC_TEMP.TXT");
  const RunResult plain = Host({"plain.bat"});
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  EXPECT_EQ(emptyAnswer, Read("JWC_TEMP.TXT"));
  EXPECT_EQ(emptyAnswer, Answer(Concat(kAttributes, {"h/m726.bat"})));
  EXPECT_NE(empty.out.find("start /w m726.exe /R4 1 \"\" 3\n  <- lg0"), std::string::npos)
      << empty.out;
}

// A relative tool folder is taken from the current folder, as every command-line tool takes a
// relative name: the program of the folder still starts although it runs inside that folder.
TEST_F(DrawingSession, RelativeToolFolderIsTakenFromTheCurrentFolder) {
#ifdef M726_HOST_EXE
  fs::create_directory(dir_.file("tools"));
  fs::copy_file(M726_EXE, dir_.file("tools/m726"));
  fs::copy_file(M726_BAT, dir_.file("tools/m726.bat"));
  RunOptions options;
  options.cwd = dir_.path();
  const RunResult r = testing_support::RunProgram(
      {M726_HOST_EXE, "--tool-dir", "tools", "--drawing", "d.txt", "m726.bat", "L", "0,0",
       "10,0"},
      options);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(Read("d.txt"), DrawingWith(Concat(kAttributes, {"0 0 10 0"})));
  EXPECT_EQ(Read("tools/JWC_TEMP.TXT"), Answer(Concat(kAttributes, {"0 0 10 0", "hr"})));
#endif
}

// A drawing written by hand in UTF-8 without a byte-order mark keeps its texts byte for byte
// through a session, and its header comes from its own lines.
TEST_F(DrawingSession, Utf8DrawingKeepsItsTextsByteForByte) {
  WriteBytes(dir_.file("drawing.txt"), "lg2\nlgn壁\nly1\nch 0 0 10 0 \"壁\n");
  const RunResult r = Host({"m726.bat", "L", "0,0", "10,0"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Read("drawing.txt"),
            kBom + CrLf({"hk 0", "lg2", "ly1", "lc1", "lt1", "lw0", "lg2", "lgn壁", "ly1",
                         "ch 0 0 10 0 \"壁", "lg2", "ly1", "lc1", "lt1", "lw0", "0 0 10 0"}));
}

// A drawing that is not what its help says (here code page 932 without a mark) is refused
// before anything runs: an error, exit status 1, and the file as it was.
TEST_F(DrawingSession, DrawingThatDoesNotDecodeIsRefusedAndKept) {
  const std::string bytes = "lg0\r\nch 0 0 10 0 \"" + Cp932("壁") + "\r\n";
  WriteBytes(dir_.file("drawing.txt"), bytes);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"m726.bat", "L", "0,0", "10,0"},
        std::vector<std::string>{"--show", "--svg", dir_.file("d.svg")}}) {
    const RunResult r = Host(args);
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.err.find("m726host: cannot read the drawing file"), std::string::npos) << r.err;
    EXPECT_EQ(Read("drawing.txt"), bytes);
    EXPECT_FALSE(testing_support::PathExists(dir_.file("JWC_TEMP.TXT")));
    EXPECT_FALSE(testing_support::PathExists(dir_.file("d.svg")));
  }
}

}  // namespace
