// The host stand-in's own rules: batch parameters, their substitution into the start line,
// the program's argument split, batch-file parsing, the drawing file and the command line.
#include <gtest/gtest.h>

#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>

#include "platform/Encoding.h"
#include "tests/support/PosixOnly.h"
#include "tests/support/TestSupport.h"
#include "tools/host/BatchFile.h"
#include "tools/host/BatchParameters.h"
#include "tools/host/CmdQuoting.h"
#include "tools/host/CodePageLoss.h"
#include "tools/host/DrawingFile.h"
#include "tools/host/ExchangeRun.h"
#include "tools/host/HostCommandLine.h"
#include "tools/host/HostSession.h"
#include "tools/host/HostSettings.h"
#include "tools/host/ProgramRun.h"
#include "tools/host/TypedValues.h"
#include "tools/host/WindowsStatus.h"

namespace {

using platform::U16;
using platform::U8;

std::vector<std::string> Utf8(const std::vector<String>& words) {
  std::vector<std::string> out;
  for (const String& w : words) out.push_back(U8(w));
  return out;
}

struct SplitCase {
  const char* tail;
  std::vector<std::string> parameters;
};

TEST(BatchParameters, SplitAsTheCommandInterpreterDoes) {
  const SplitCase cases[] = {
      {"", {}},
      {"   ", {}},
      {"L", {"L"}},
      {"10,20 30,40", {"10", "20", "30", "40"}},
      {"@ 50,0", {"@", "50", "0"}},
      {"@10,0 @0,5", {"@10", "0", "@0", "5"}},
      {"a;b=c\td", {"a", "b", "c", "d"}},
      {",,a,, ,b,", {"a", "b"}},
      {"0,0 0 \"AB CD\"", {"0", "0", "0", "\"AB CD\""}},
      {"x\"a,b\"y z", {"x\"a,b\"y", "z"}},
      {"\"open, never closed", {"\"open, never closed"}},
      {"日本,語", {"日本", "語"}},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(Utf8(host::SplitBatchParameters(U16(c.tail))), c.parameters) << c.tail;
  }
}

struct SubstituteCase {
  const char* line;
  std::vector<std::string> parameters;
  const char* expected;
};

TEST(BatchParameters, SubstitutesPercentParameters) {
  const SubstituteCase cases[] = {
      {"start /w m726.exe /R1 %1 %2 %3 %4", {"0", "0", "100", "0"},
       "start /w m726.exe /R1 0 0 100 0"},
      {"start /w m726.exe /R2 %1 %2 %3", {"1"}, "start /w m726.exe /R2 1  "},
      {"echo %0 %* 100%% %x %", {"a", "b"}, "echo m726a.bat a b 100% %x %"},
      {"%9%1", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, "91"},
  };
  for (const SubstituteCase& c : cases) {
    std::vector<String> parameters;
    for (const std::string& p : c.parameters) parameters.push_back(U16(p));
    EXPECT_EQ(U8(host::SubstituteBatchParameters(U16(c.line), u"m726a.bat", parameters)),
              c.expected)
        << c.line;
  }
}

TEST(BatchParameters, ProgramArgumentsDropQuotesAndKeepGroups) {
  EXPECT_EQ(Utf8(host::SplitProgramArguments(u"m726.exe /R5 0 0 0 \"AB CD\"")),
            (std::vector<std::string>{"m726.exe", "/R5", "0", "0", "0", "AB CD"}));
  EXPECT_EQ(Utf8(host::SplitProgramArguments(u"a\"b c\"d \"\" \t e")),
            (std::vector<std::string>{"ab cd", "", "e"}));
}

TEST(BatchParameters, StartCommandNamesProgramAndArguments) {
  host::StartCommand command;
  ASSERT_TRUE(host::ParseStartCommand(u"@START /W /min m726.exe /R4 1 2 3", command));
  EXPECT_EQ(U8(command.program), "m726.exe");
  EXPECT_EQ(Utf8(command.arguments), (std::vector<std::string>{"/R4", "1", "2", "3"}));
  EXPECT_FALSE(host::ParseStartCommand(u"start /w", command));
  EXPECT_FALSE(host::ParseStartCommand(u"starter m726.exe", command));
  EXPECT_FALSE(host::ParseStartCommand(u"", command));

  const std::pair<const char*, const char*> names[] = {
      {"m726.exe", "m726"}, {"C:\\jww\\M726.EXE", "M726"}, {"dir/tool", "tool"},
      {"..", ""},           {"a\\..", ""},                 {".exe", ""},
  };
  for (const auto& [program, base] : names) {
    EXPECT_EQ(U8(host::ProgramBaseName(U16(program))), base) << program;
  }
}

TEST(BatchParameters, TypedValuesTravelInTheAnsiCodePage) {
  const std::pair<const char*, const char*> carried[] = {
      {"10,20", "10,20"},
      {"日本語", "日本語"},
      {"A\xED\x95\x9C", "A?"},  // Hangul: not in code page 932
      {"\x82\xA0", "あ"},         // not UTF-8, but code page 932
      {"\xFF", "?"},  // neither: read as Windows reads it, a stand-in that goes back as "?"
  };
  for (const auto& [typed, expected] : carried) {
    std::string out;
    ASSERT_TRUE(host::ThroughAnsiCodePage(typed, out)) << typed;
    EXPECT_EQ(out, expected);
  }
}

TEST(BatchFile, TakesPromptsAndTheFirstStartLine) {
  const std::vector<String> lines = {
      u"REM m726a－コマンドライン", u"@echo off",   u"REM #jww", u"REM #cd",
      u"rem #c 始点座標を入力して下さい。（Ｘ座標,Ｙ座標）",  u"REM #cx not a prompt",
      u"REM #c",                    u"REM #e",      u"start /w m726.exe /R1 %1 %2",
      u"start /w other.exe",
  };
  const host::BatchFile batch = host::ParseBatchLines(lines);
  EXPECT_EQ(Utf8(batch.prompts),
            (std::vector<std::string>{"始点座標を入力して下さい。（Ｘ座標,Ｙ座標）", ""}));
  EXPECT_EQ(U8(batch.startLine), "start /w m726.exe /R1 %1 %2");
}

TEST(BatchFile, LoadsTheAnsiCodePageAndFailsOnAMissingFile) {
  testing_support::TempDir dir;
  testing_support::WriteBytes(
      dir.file("a.bat"),
      testing_support::Cp932("REM #c 半径を入力して下さい。\r\nstart /w m726.exe /R2 %1\r\n"));
  host::BatchFile batch;
  ASSERT_TRUE(host::LoadBatchFile(dir.u16file("a.bat"), batch));
  ASSERT_EQ(batch.prompts.size(), 1u);
  EXPECT_EQ(U8(batch.prompts[0]), "半径を入力して下さい。");
  EXPECT_FALSE(host::LoadBatchFile(dir.u16file("missing.bat"), batch));
}

TEST(DrawingFile, RoundTripsHeaderAndBody) {
  testing_support::TempDir dir;
  host::Drawing drawing;
  std::string error;
  ASSERT_TRUE(host::LoadDrawing(dir.u16file("new.txt"), drawing, error));
  EXPECT_EQ(Utf8(host::HeaderLines(drawing.header)),
            (std::vector<std::string>{"hk 0", "lg0", "ly0", "lc1", "lt1", "lw0"}));

  drawing.header = {30.5, 10, 15, 5, 2, 3};
  drawing.body = {u"lg0", u"0 0 100 0", u"ch 0 0 10 0 \"日本"};
  ASSERT_TRUE(host::SaveDrawing(dir.u16file("d.txt"), drawing));
  EXPECT_EQ(testing_support::ReadBytes(dir.file("d.txt")),
            "\xEF\xBB\xBF" + testing_support::CrLf({"hk 30.5", "lgA", "lyF", "lc5", "lt2",
                                                   "lw3", "lg0", "0 0 100 0",
                                                   "ch 0 0 10 0 \"日本"}));
  host::Drawing back;
  ASSERT_TRUE(host::LoadDrawing(dir.u16file("d.txt"), back, error));
  EXPECT_EQ(Utf8(host::HeaderLines(back.header)), Utf8(host::HeaderLines(drawing.header)));
  EXPECT_EQ(back.body, drawing.body);
  EXPECT_EQ(Utf8(host::DrawingLines(back)),
            (std::vector<std::string>{"hk 30.5", "lgA", "lyF", "lc5", "lt2", "lw3", "lg0",
                                      "0 0 100 0", "ch 0 0 10 0 \"日本"}));

  std::string text;
  ASSERT_TRUE(host::ShowDrawing(dir.u16file("d.txt"), text, error));
  EXPECT_NE(text.find("entities 2, lines 1, texts 1\n"), std::string::npos) << text;
}

TEST(DrawingFile, ForeignFileKeepsAllLinesAndUnreadableFileFails) {
  testing_support::TempDir dir;
  testing_support::WriteBytes(dir.file("f.txt"), "lc3\r\nci 0 0 5\r\n");
  host::Drawing drawing;
  std::string error;
  ASSERT_TRUE(host::LoadDrawing(dir.u16file("f.txt"), drawing, error));
  EXPECT_EQ(drawing.header.colour, 3);
  EXPECT_EQ(Utf8(drawing.body), (std::vector<std::string>{"lc3", "ci 0 0 5"}));

  testing_support::WriteBytes(dir.file("bad.txt"), "\xEF\xBB\xBFhk \xFF\r\n");
  EXPECT_FALSE(host::LoadDrawing(dir.u16file("bad.txt"), drawing, error));
  EXPECT_NE(error.find("bad.txt"), std::string::npos);
  // A drawing in a "folder" that is a regular file cannot be written, root or not.
  EXPECT_FALSE(host::SaveDrawing(dir.u16file("f.txt/d.txt"), drawing));
}

struct HeaderCase {
  const char* name;
  std::vector<std::string> lines;  // the drawing file's lines
  bool header;                     // the first six are its header, not part of the body
};

// Six lines in the form of the header lines are the header, replaced when the drawing is saved;
// anything else at the top of a file, even a line of the same key, is part of the drawing and is
// kept: a layer-group name (lgn), a state after the layer group, a colour with its RGB value.
TEST(DrawingFile, OpensWithTheHeaderOnlyWhenTheSixLinesHaveItsForm) {
  const HeaderCase cases[] = {
      {"the_header_alone", {"hk 30.5", "lgA", "lyB", "lc3", "lt2", "lw4"}, true},
      {"the_header_and_a_circle", {"hk 0", "lg0", "ly0", "lc1", "lt1", "lw0", "ci 0 0 5"}, true},
      {"five_header_lines", {"hk 0", "lg0", "ly0", "lc1", "lt1", "ci 0 0 5"}, false},
      {"five_header_lines_alone", {"hk 0", "lg0", "ly0", "lc1", "lt1"}, false},
      {"keys_in_another_order", {"lg0", "hk 0", "ly0", "lc1", "lt1", "lw0"}, false},
      {"a_layer_group_name", {"hk 0", "lgn壁", "ly0", "lc1", "lt1", "lw0", "ci 0 0 5"}, false},
      {"a_layer_name", {"hk 0", "lg0", "lyn通り芯", "lc1", "lt1", "lw0"}, false},
      {"a_layer_group_with_its_state", {"hk 0", "lg3 2", "ly0", "lc1", "lt1", "lw0"}, false},
      {"a_colour_with_its_rgb_value", {"hk 0", "lg0", "ly0", "lc10 255", "lt1", "lw0"}, false},
      {"an_axis_that_is_no_number", {"hk x", "lg0", "ly0", "lc1", "lt1", "lw0"}, false},
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    testing_support::WriteBytes(dir.file("d.txt"), testing_support::CrLf(c.lines));
    host::Drawing drawing;
    std::string error;
    ASSERT_TRUE(host::LoadDrawing(dir.u16file("d.txt"), drawing, error)) << error;
    const std::vector<std::string> body(c.lines.begin() + (c.header ? 6 : 0), c.lines.end());
    EXPECT_EQ(Utf8(drawing.body), body);
    // Saved again, every line of the drawing is still there.
    ASSERT_TRUE(host::SaveDrawing(dir.u16file("d.txt"), drawing));
    host::Drawing again;
    ASSERT_TRUE(host::LoadDrawing(dir.u16file("d.txt"), again, error)) << error;
    EXPECT_EQ(Utf8(again.body), body);
  }
  testing_support::TempDir dir;
  testing_support::WriteBytes(dir.file("d.txt"),
                              testing_support::CrLf({"hk 30.5", "lgA", "lyB", "lc3", "lt2", "lw4"}));
  host::Drawing drawing;
  std::string error;
  ASSERT_TRUE(host::LoadDrawing(dir.u16file("d.txt"), drawing, error)) << error;
  EXPECT_EQ(Utf8(host::HeaderLines(drawing.header)),
            (std::vector<std::string>{"hk 30.5", "lgA", "lyB", "lc3", "lt2", "lw4"}));
}

// A drawing written by hand in UTF-8 without a byte-order mark: its texts and names come back
// byte for byte, and the line after a name is still a line of its own.
TEST(DrawingFile, Utf8WithoutMarkKeepsItsTextByteForByte) {
  testing_support::TempDir dir;
  const std::vector<std::string> lines = {"lg2", "lgn壁", "ly1", "ch 0 0 10 0 \"壁"};
  testing_support::WriteBytes(dir.file("d.txt"), "lg2\nlgn壁\nly1\nch 0 0 10 0 \"壁\n");
  host::Drawing drawing;
  std::string error;
  ASSERT_TRUE(host::LoadDrawing(dir.u16file("d.txt"), drawing, error)) << error;
  EXPECT_EQ(Utf8(drawing.body), lines);
  EXPECT_EQ(drawing.header.layerGroup, 2);
  EXPECT_EQ(drawing.header.layer, 1);
  ASSERT_TRUE(host::SaveDrawing(dir.u16file("d.txt"), drawing));
  EXPECT_EQ(testing_support::ReadBytes(dir.file("d.txt")),
            "\xEF\xBB\xBF" + testing_support::CrLf({"hk 0", "lg2", "ly1", "lc1", "lt1", "lw0",
                                                   "lg2", "lgn壁", "ly1", "ch 0 0 10 0 \"壁"}));

  // The state that the picture and the summary are made from reads the same text, through a
  // copy in the temporary folder that is gone afterwards.
  testing_support::WriteBytes(dir.file("d.txt"), "lg2\nlgn壁\nly1\nch 0 0 10 0 \"壁\n");
  testing_support::TempDir temporary;
  const char* const tmpdir = std::getenv("TMPDIR");
  const std::optional<std::string> saved =
      tmpdir ? std::optional<std::string>(tmpdir) : std::nullopt;
  testing_support::SetEnv("TMPDIR", temporary.path());
  TJGdata jg;
  const bool read = host::ReadDrawingState(dir.u16file("d.txt"), jg, error);
  if (saved) testing_support::SetEnv("TMPDIR", *saved);
  else testing_support::UnsetEnv("TMPDIR");
  EXPECT_EQ(temporary.entries(), std::vector<std::string>{});
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(U8(jg.LGrpName[2]), "壁");
  ASSERT_EQ(jg.EntTextN, 1);
  EXPECT_EQ(U8(jg.EntText[0].st), "壁");
  EXPECT_EQ(jg.CurLay, 1);
  std::string text;
  ASSERT_TRUE(host::ShowDrawing(dir.u16file("d.txt"), text, error)) << error;
  EXPECT_NE(text.find("  lgn壁\n  ly1\n  ch 0 0 10 0 \"壁\n"), std::string::npos) << text;
  EXPECT_NE(text.find("layer group 2, layer 1,"), std::string::npos) << text;
  // The state's copy of an unmarked drawing is gone again.
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"d.txt"});
}

TEST(DrawingFile, MarkedFilesAreReadAsTheirMarkSays) {
  testing_support::TempDir dir;
  const std::string le = std::string("\xFF\xFE", 2) + std::string("l\0g\0\x33\0\r\0\n\0", 10) +
                         std::string("\xC1\x58\r\0\n\0", 6);  // lg3, 壁
  const std::string be = std::string("\xFE\xFF", 2) + std::string("\0l\0g\0\x33\0\r\0\n", 10) +
                         std::string("\x58\xC1\0\r\0\n", 6);
  for (const std::string& bytes : {le, be, std::string("\xEF\xBB\xBFlg3\r\n壁\r\n")}) {
    testing_support::WriteBytes(dir.file("d.txt"), bytes);
    host::Drawing drawing;
    std::string error;
    ASSERT_TRUE(host::LoadDrawing(dir.u16file("d.txt"), drawing, error)) << error;
    EXPECT_EQ(Utf8(drawing.body), (std::vector<std::string>{"lg3", "壁"}));
    EXPECT_EQ(drawing.header.layerGroup, 3);
  }
}

struct UnreadableCase {
  const char* why;
  std::string bytes;
};

// A drawing that cannot be read faithfully is refused by every way in, and never written.
TEST(DrawingFile, UnreadableDrawingIsRefusedAndLeftAsItIs) {
  const UnreadableCase cases[] = {
      {"code page 932 without a mark", "lg0\r\nch 0 0 10 0 \"\x95\xC7\r\n"},
      {"not UTF-8 after the UTF-8 mark", "\xEF\xBB\xBFhk \xFF\r\n"},
      {"an odd number of UTF-16 bytes", std::string("\xFF\xFEl\0g\0\x30", 7)},
      {"a lone high UTF-16 surrogate", std::string("\xFF\xFEl\0g\0\x30\0\x00\xD8", 10)},
      {"a lone low UTF-16 surrogate", std::string("\xFF\xFE\x00\xDCl\0g\0\x30\0", 10)},
      {"a NUL, which would end the text", std::string("lg0\r\n\0ci 0 0 5\r\n", 16)},
  };
  testing_support::TempDir dir;
  for (const UnreadableCase& c : cases) {
    SCOPED_TRACE(c.why);
    testing_support::WriteBytes(dir.file("d.txt"), c.bytes);
    host::Drawing drawing;
    TJGdata jg;
    std::string error, text;
    EXPECT_FALSE(host::LoadDrawing(dir.u16file("d.txt"), drawing, error));
    EXPECT_NE(error.find("cannot read the drawing file"), std::string::npos) << error;
    EXPECT_FALSE(host::ReadDrawingState(dir.u16file("d.txt"), jg, error));
    EXPECT_FALSE(host::ShowDrawing(dir.u16file("d.txt"), text, error));

    // A session that would change the drawing, one that shows it, one that pictures it.
    for (const int run : {0, 1, 2}) {
      std::istringstream in;
      std::ostringstream out, err;
      host::HostOptions options;
      options.exchange.toolDir = dir.path();
      options.drawingFile = dir.file("d.txt");
      if (run == 0) options.colour = 5;
      options.show = run == 1;
      if (run == 2) options.svgFile = dir.file("d.svg");
      EXPECT_EQ(host::RunHostSession(options, in, out, err), 1);
      EXPECT_NE(err.str().find("cannot read the drawing file"), std::string::npos) << err.str();
      EXPECT_EQ(testing_support::ReadBytes(dir.file("d.txt")), c.bytes);
      EXPECT_EQ(dir.entries(), std::vector<std::string>{"d.txt"});
    }
  }
}

TEST(HostSession, DrawingKeepsOnlyAttributeAndEntityLines) {
  const std::pair<const char16_t*, bool> cases[] = {
      {u"lg1", true},        {u"lc10 255", true},      {u"z1", true},
      {u"0 0 10 0", true},   {u"ci 0 0 5", true},      {u"ch 0 0 1 0 \"h#", true},
      {u"pl", true},         {u"#", true},             {u"hhp12", true},
      {u"BL 1 2 door", true}, {u"h#a comment", false}, {u"h#", false},
      {u"hn 0 0 1 1", false}, {u"hr", false},          {u"h/next.bat", false},
      {u"", false},          {u"   ", false},
  };
  for (const auto& [line, kept] : cases) {
    EXPECT_EQ(host::IsDrawingLine(line), kept) << platform::U8(line);
  }
}

// The transform's processes under m726host: whatever the transform started ends with the
// exchange, at the time limit and when m726host itself is stopped, and a transform that failed
// is a failure even when m726host was started with SIGCHLD ignored (its children reaped by the
// system, so that waitpid cannot tell their end).
#if M726_POSIX && defined(M726_HOST_EXE)
class TransformProcesses : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each batch file starts a shell script as its program; "bg.pid" gets the process that
    // the script leaves running in the background.
    Script("hang", "sleep 1000 & echo $! > bg.pid; sleep 1000");
    Script("term", "sleep 1000 & echo $! > bg.pid; kill -TERM $PPID; sleep 1000");
    Script("int", "sleep 1000 & echo $! > bg.pid; kill -INT $PPID; sleep 1000");
    Script("fail3", "printf 'lc1\\r\\n0 0 1 1\\r\\nhr\\r\\n' > JWC_TEMP.TXT; exit 3");
    Script("leave", "sleep 1000 & echo $! > bg.pid; printf 'hr\\r\\n' > JWC_TEMP.TXT");
    Script("nohup", "kill -TERM $PPID; sleep 0.3; printf 'hr\\r\\n' > JWC_TEMP.TXT");
    Script("talk", "printf 'one\\r\\ntwo\\r\\n\\203A\\n'; printf 'hr\\r\\n' > JWC_TEMP.TXT");
    Script("fakecmd", "exit 1");
    Script("comment", "printf 'lc1\\r\\n0 0 1 1\\r\\nh#scale 2 0 0\\r\\nhr\\r\\n' > JWC_TEMP.TXT");
    Script("selfterm", "kill -TERM $$; printf 'hr\\r\\n' > JWC_TEMP.TXT");
    testing_support::WriteBytes(dir_.file("miss.bat"), "REM #e\r\nstart /w miss.exe\r\n");
  }
  void Script(const std::string& name, const std::string& body) {
    testing_support::WriteBytes(dir_.file(name + ".bat"),
                                "REM #e\r\nstart /w " + name + ".exe\r\n");
    testing_support::WriteBytes(dir_.file(name), "#!/bin/sh\n" + body + "\n");
    std::filesystem::permissions(dir_.file(name), std::filesystem::perms::owner_all);
  }
  std::vector<std::string> Host(const std::string& batch, const char* timeout = "1") {
    return {M726_HOST_EXE, "--tool-dir", dir_.path(), "--drawing", dir_.file("drawing.txt"),
            "--timeout", timeout, batch};
  }
  // Whether the process left in the background is gone (or a zombie about to be reaped).
  bool BackgroundEnded() {
    const std::string pid = testing_support::ReadBytes(dir_.file("bg.pid"));
    EXPECT_FALSE(pid.empty());
    for (int i = 0; i < 100; ++i) {
      const std::string stat =
          testing_support::ReadBytes("/proc/" + pid.substr(0, pid.size() - 1) + "/stat");
      const std::size_t close = stat.rfind(')');
      if (stat.empty() || (close != std::string::npos && stat.substr(close + 2, 1) == "Z")) {
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  testing_support::TempDir dir_;
};

TEST_F(TransformProcesses, TimeLimitEndsEveryProgramTheTransformStarted) {
  const testing_support::RunResult run = testing_support::RunProgram(Host("hang.bat"));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("did not end in time and was stopped"), std::string::npos) << run.err;
  EXPECT_TRUE(BackgroundEnded());
}

TEST_F(TransformProcesses, StoppedHostEndsTheTransformAndEndsByTheSignal) {
  for (const auto& [batch, signal] :
       {std::pair{"term.bat", SIGTERM}, std::pair{"int.bat", SIGINT}}) {
    SCOPED_TRACE(batch);
    // A time limit that the run never reaches: m726host ends by the signal, not by the limit.
    const testing_support::RunResult run = testing_support::RunProgram(Host(batch, "50"));
    EXPECT_EQ(run.signal, signal) << run.err;
    EXPECT_TRUE(BackgroundEnded());
  }
}

// What the transform leaves running ends with it also when it ends by itself.
TEST_F(TransformProcesses, ProgramsLeftBehindEndWithTheTransform) {
  const testing_support::RunResult run = testing_support::RunProgram(Host("leave.bat"));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(BackgroundEnded());
}

// A stop signal that whoever started m726host ignored (nohup) stays ignored: the exchange goes on.
TEST_F(TransformProcesses, IgnoredStopSignalStaysIgnored) {
  std::vector<std::string> argv = {"/usr/bin/perl", "-e",
                                   "$SIG{TERM} = 'IGNORE'; exec @ARGV or die"};
  const std::vector<std::string> host = Host("nohup.bat", "50");
  argv.insert(argv.end(), host.begin(), host.end());
  const testing_support::RunResult run = testing_support::RunProgram(argv);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitCode, 0) << run.err;
}

// The transform starts with no signal blocked, whatever m726host was started with.
TEST_F(TransformProcesses, TransformStartsWithNoSignalBlocked) {
  std::vector<std::string> argv = {
      "/usr/bin/perl", "-e",
      "use POSIX; sigprocmask(SIG_BLOCK, POSIX::SigSet->new(SIGTERM)); exec @ARGV or die"};
  const std::vector<std::string> host = Host("selfterm.bat");
  argv.insert(argv.end(), host.begin(), host.end());
  const testing_support::RunResult run = testing_support::RunProgram(argv);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "m726host: selfterm.exe (started by selfterm.bat) crashed (signal 15)\n");
}

// Printed lines are shown without their carriage returns, and bytes that are not UTF-8 are read
// in the code page in which the command interpreter writes.
TEST_F(TransformProcesses, PrintedLinesAreShownInUtf8) {
  const testing_support::RunResult run = testing_support::RunProgram(Host("talk.bat"));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("  start /w talk.exe\n  | one\n  | two\n  | \xE3\x82\xA2\n  <- hr\n"),
            std::string::npos)
      << run.out;
}

// A comment of four words in the answer is shown, counted as no entity and kept out of the
// drawing.
TEST_F(TransformProcesses, CommentOfFourWordsIsNoEntity) {
  const testing_support::RunResult run = testing_support::RunProgram(Host("comment.bat"));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("  <- h#scale 2 0 0\n  <- hr\n  drawn: 1 line\n"), std::string::npos)
      << run.out;
  const std::string drawing = testing_support::ReadBytes(dir_.file("drawing.txt"));
  EXPECT_EQ(drawing.find("h#"), std::string::npos) << drawing;
}

// Through an interpreter, a failure says when the program of the start line is not in the tool
// folder.
TEST_F(TransformProcesses, InterpretersFailureNamesAProgramMissingFromTheToolFolder) {
  std::vector<std::string> argv = Host("miss.bat");
  argv.insert(argv.begin() + 1, {"--interpreter", dir_.file("fakecmd")});
  const testing_support::RunResult run = testing_support::RunProgram(argv);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "m726host: miss.exe (started by miss.bat) ended with exit status 1; miss.exe "
                     "is not in the tool folder " + dir_.path() + "\n");
}

TEST_F(TransformProcesses, FailureIsSeenWithSigchldIgnored) {
  std::vector<std::string> argv = {"/usr/bin/perl", "-e",
                                   "$SIG{CHLD} = 'IGNORE'; exec @ARGV or die"};
  const std::vector<std::string> host = Host("fail3.bat");
  argv.insert(argv.end(), host.begin(), host.end());
  const testing_support::RunResult run = testing_support::RunProgram(argv);
  EXPECT_EQ(run.exitCode, 1) << run.out;
  EXPECT_NE(run.err.find("fail3.exe (started by fail3.bat) ended with exit status 3"), std::string::npos) << run.err;
  EXPECT_EQ(run.out.find("drawn:"), std::string::npos) << run.out;
}
#endif

#if M726_POSIX
// The interpreter's command as shown: a word that is empty or holds a blank or a tab in quotes.
// The values are the words that cmd gets: split at blanks and tabs outside quotes (an empty
// value gives none), a value in quotes as its inside.
TEST(ProgramRun, ShownCommandQuotesEmptyAndBlankWords) {
  EXPECT_EQ(host::BatchCommandLine({"wine", "cmd"}, "a.bat", {"L", "", "\"a b\"", "c\td"}, "/t"),
            "wine cmd /c .\\a.bat L \"a b\" c d");
  EXPECT_EQ(host::BatchCommandLine({"wine", "", "cmd"}, "a b.bat", {"1,2"}, "/t"),
            "wine \"\" cmd /c \".\\a b.bat\" 1,2");
}
#endif

TEST(ProgramRun, FailedWaitIsAFailureThatSaysSo) {
  host::ProgramOutcome outcome;
  outcome.started = true;
  outcome.waitError = ECHILD;
  EXPECT_EQ(host::DescribeFailure("t.exe (started by t.bat)", outcome),
            std::string("t.exe (started by t.bat) was started, but how it ended cannot be told "
                        "(waiting for it failed: ") +
                std::strerror(ECHILD) + ")");
}

struct CmdEscapeCase {
  const char* typed;
  const char* escaped;
};

// Outside double quotes every character that would end cmd's command, redirect it or be eaten
// gets a caret; inside them nothing changes, and neither do the separators of the parameters.
TEST(CmdQuoting, CaretsOutsideQuotesOnly) {
  const CmdEscapeCase cases[] = {
      {"10,20", "10,20"},
      {"@100;5=6", "@100;5=6"},
      {"a&echo.>inj.txt", "a^&echo.^>inj.txt"},
      {"x^y", "x^^y"},
      {"a|b<c", "a^|b^<c"},
      {"(1)", "^(1^)"},
      {"\"a&b (c)\" d&e", "\"a&b (c)\" d^&e"},
      {"\"open&", "\"open&"},
      {"日本&語", "日本^&語"},
      {"", ""},
  };
  for (const CmdEscapeCase& c : cases) EXPECT_EQ(host::CmdEscaped(c.typed), c.escaped) << c.typed;
}

struct CmdArgumentsCase {
  std::string batch;
  std::vector<std::string> values;
  std::vector<std::string> arguments;  // empty: refused
  std::string refusal;                 // part of the message when refused
};

// What an interpreter started from an argument list (wine cmd) gets after /c: the batch file in
// the current folder, never a built-in of its name, and each word of the values with its
// carets; what cannot reach cmd whole from an argument list is refused with a message.
TEST(CmdQuoting, ArgumentsOfAnInterpreterStartedFromAnArgumentList) {
  const CmdArgumentsCase cases[] = {
      {"t.bat", {"a&echo.>inj.txt", "x^y"}, {".\\t.bat", "a^&echo.^>inj.txt", "x^^y"}, ""},
      {"a&b.bat", {}, {".\\a^&b.bat"}, ""},
      {"move.bat", {"10,20 30", "", "\t@"}, {".\\move.bat", "10,20", "30", "@"}, ""},
      {"t.bat", {"\"a b&c\"", "(1)"}, {".\\t.bat", "a b&c", "^(1^)"}, ""},
      {"my tool&.bat", {"1"}, {".\\my tool&.bat", "1"}, ""},
      {"my\ttool&.bat", {"1"}, {".\\my\ttool&.bat", "1"}, ""},
      {"50%.bat", {}, {}, "holds % or !, which cmd expands even in quotes"},
      {"x!y.bat", {}, {}, "holds % or !"},
      {"c,d.bat", {}, {}, "holds a double quote, comma, semicolon, equals sign or parenthesis"},
      {"e;f.bat", {}, {}, "comma, semicolon"},
      {"g=h.bat", {}, {}, "equals sign"},
      {"(p).bat", {}, {}, "parenthesis"},
      {"a\"b.bat", {}, {}, "holds a double quote"},
      {"t.bat", {"\"ab\""}, {}, "the typed value \"ab\" holds double quotes"},
      {"t.bat", {"a\"b c\""}, {}, "the typed value a\"b c\" holds double quotes"},
      {"t.bat", {"\"a b"}, {}, "the typed value \"a b holds double quotes"},
      {"t.bat", {"\"a b\"x\"c d\""}, {}, "the typed value \"a b\"x\"c d\" holds double"},
      {"my tool.bat", {"\"a b\""}, {}, "holds a blank and the typed value \"a b\" is in quotes"},
  };
  for (const CmdArgumentsCase& c : cases) {
    SCOPED_TRACE(c.batch + " " + (c.values.empty() ? "" : c.values[0]));
    std::vector<std::string> arguments = {"left as it was"};
    std::string error;
    const bool ok = host::CmdArguments(c.batch, c.values, arguments, error);
    EXPECT_EQ(ok, !c.arguments.empty()) << error;
    if (ok) {
      EXPECT_EQ(arguments, c.arguments);
      EXPECT_EQ(error, "");
    } else {
      EXPECT_EQ(arguments, std::vector<std::string>{"left as it was"});
      EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
    }
  }
}

TEST(TypedValues, GivenValuesFirstThenTerminalThenCancel) {
  std::istringstream terminal("typed\r\n");
  std::ostringstream shown;
  host::TypedValues values({"L"}, true, terminal, shown);
  EXPECT_EQ(values.Ask("コマンド"), "L");
  EXPECT_EQ(values.Ask("B"), "typed");
  EXPECT_EQ(values.Ask("C"), std::nullopt);
  EXPECT_EQ(shown.str(), "  コマンド > L\n  B >   C > \n(nothing typed: cancelled)\n");
}

TEST(HostCommandLine, ReadsOptionsBatchAndValues) {
  host::HostOptions options;
  std::string error;
  ASSERT_EQ(host::ParseHostCommandLine({"--tool-dir", "/t", "--drawing", "d", "--axis", "-30.5",
                                        "--layer-group", "15", "--utf8", "--hand-over",
                                        "--interpreter", " wine  cmd ", "m726.bat", "L", "--",
                                        "--show", "0,0"},
                                       options, error),
            host::ParseOutcome::Run)
      << error;
  EXPECT_EQ(options.exchange.toolDir, "/t");
  EXPECT_EQ(options.axis, -30.5);
  EXPECT_EQ(options.layerGroup, 15);
  EXPECT_TRUE(options.exchange.utf8);
  EXPECT_TRUE(options.exchange.handOver);
  EXPECT_EQ(options.exchange.interpreter, (std::vector<std::string>{"wine", "cmd"}));
  EXPECT_EQ(options.batch, "m726.bat");
  EXPECT_EQ(options.values, (std::vector<std::string>{"L", "--show", "0,0"}));
  EXPECT_FALSE(options.show);
  // After "--" even a second "--" is a typed value.
  host::HostOptions dashes;
  ASSERT_EQ(host::ParseHostCommandLine({"--tool-dir", "/t", "--drawing", "d", "a.bat", "--", "--",
                                        "--x"},
                                       dashes, error),
            host::ParseOutcome::Run)
      << error;
  EXPECT_EQ(dashes.values, (std::vector<std::string>{"--", "--x"}));

  // A relative tool folder is the folder of that name in the current folder.
  host::HostOptions relative;
  ASSERT_EQ(host::ParseHostCommandLine({"--tool-dir", "tools/t", "--drawing", "d", "a.bat"},
                                       relative, error),
            host::ParseOutcome::Run);
  const std::u8string full = (std::filesystem::current_path() / "tools" / "t").u8string();
  EXPECT_EQ(relative.exchange.toolDir, std::string(full.begin(), full.end()));

  const std::vector<std::vector<std::string>> wrong = {
      {"--tool-dir", "/t", "m726.bat"},
      {"--tool-dir", "/t", "--drawing", "d"},
      {"--tool-dir", "/t", "--drawing", "d", "--layer", "16", "m726.bat"},
      {"--tool-dir", "/t", "--drawing", "d", "--axis", "1,5", "m726.bat"},
      {"--tool-dir", "/t", "--drawing", "d", "--bogus", "m726.bat"},
      {"--tool-dir", "/t", "--drawing"},
      // Options after the batch file would pass as typed values.
      {"--tool-dir", "/t", "--drawing", "d", "offset.bat", "10", "-5", "--svg", "a.svg"},
      {"--tool-dir", "/t", "--drawing", "d", "offset.bat", "--show"},
      {"--tool-dir", "/t", "--drawing", "d", "--char-kind", "11=1,1,0,1", "a.bat"},
      {"--tool-dir", "/t", "--drawing", "d", "--char-kind", "0=1,1,0,1", "a.bat"},
      {"--tool-dir", "/t", "--drawing", "d", "--font", "IPA\nhr", "a.bat"},
      {"--tool-dir", "/t", "--drawing", "d", "offset.bat", "--x"},
      {"--tool-dir", "/t", "--drawing", "d", "--char-kind", "5=1,1,0", "a.bat"},
      {"--tool-dir", "/t", "--drawing", "d", "--settings", "/nowhere/host.txt", "a.bat"},
  };
  for (const auto& args : wrong) {
    host::HostOptions o;
    EXPECT_EQ(host::ParseHostCommandLine(args, o, error), host::ParseOutcome::Error)
        << args.back();
  }
}

TEST(HostCommandLine, OptionAfterTheBatchFileIsRefusedByName) {
  host::HostOptions options;
  std::string error;
  ASSERT_EQ(host::ParseHostCommandLine({"--tool-dir", "/t", "--drawing", "d", "offset.bat", "10",
                                        "-5", "--svg", "after.svg", "--show"},
                                       options, error),
            host::ParseOutcome::Error);
  EXPECT_EQ(error,
            "the option --svg comes after the batch file offset.bat: options go before it, and "
            "what follows it is typed at its prompts (write -- before a typed value that begins "
            "with --)");
}

// What the host hands over before the drawing: the axis angle, the character kinds and the
// font, the current attributes; the table as the stand-in has it, then as a settings file and
// the command line change it (the command line last).
TEST(HostSettings, HeaderLinesFromDefaultsSettingsFileAndCommandLine) {
  testing_support::TempDir dir;
  testing_support::WriteBytes(dir.file("host.txt"),
                              "\xEF\xBB\xBF# the host of the office\r\n\r\n"
                              "hch 1 1 1 1 9 1 1 1 1 1\r\ncn\"$IPA ゴシック\r\n");
  host::HostOptions options;
  std::string error;
  ASSERT_EQ(host::ParseHostCommandLine({"--tool-dir", "/t", "--drawing", "d", "--char-kind",
                                        "5=6.5,7,0.5,4", "--settings", dir.file("host.txt"),
                                        "a.bat"},
                                       options, error),
            host::ParseOutcome::Run)
      << error;
  host::ExchangeSettings defaults;
  const std::vector<std::string> handed =
      Utf8(host::HandedOverHeader(defaults, host::DrawingHeader{}));
  EXPECT_EQ(handed, (std::vector<std::string>{
                        "hk 0", "hcw 2 2.5 3 4 5 6 7 8 10 12", "hch 2 2.5 3 4 5 6 7 8 10 12",
                        "hcd 0 0 0 0 0 0 0 0 0 0", "hcc 2 2 2 2 2 2 2 2 2 2",
                        "cn\"$<ＭＳ ゴシック>", "lg0", "ly0", "lc1", "lt1", "lw0"}));
  EXPECT_EQ(Utf8(host::HostSettingLines(options.exchange.host)),
            (std::vector<std::string>{"hcw 2 2.5 3 4 6.5 6 7 8 10 12", "hch 1 1 1 1 7 1 1 1 1 1",
                                      "hcd 0 0 0 0 0.5 0 0 0 0 0", "hcc 2 2 2 2 4 2 2 2 2 2",
                                      "cn\"$IPA ゴシック"}));

  // Every line the stand-in hands over is read by the library as the table it stands for.
  TJGdata jg;
  std::string text = "\xEF\xBB\xBF";
  for (const std::string& line : handed) text += line + "\r\n";
  ASSERT_TRUE(jg.OpenTempText(text));
  EXPECT_EQ(jg.Mojisyu[5].w, 5.0);
  EXPECT_EQ(jg.Mojisyu[10].h, 12.0);
  EXPECT_EQ(jg.Mojisyu[10].col, 2);
  EXPECT_EQ(U8(jg.CurFont), "<ＭＳ ゴシック>");

  // Words may be parted by tabs, ';' starts a comment as '#' does, each line fills its own
  // column of the table, and a font without the quote ends at its first blank.
  testing_support::WriteBytes(dir.file("tabs.txt"),
                              "; the plotter's kinds\r\nhcw\t1 2 3 4 5 6 7 8 9\t10\r\n"
                              "hcd 0 0 0 0 0 0 0 0 0 1.5\r\nhcc 1 2 3 4 5 6 7 8 9 10\r\n"
                              "cn$IPA Mincho\r\n");
  host::HostSettings read = host::DefaultHostSettings();
  ASSERT_TRUE(host::ReadHostSettingsFile(dir.file("tabs.txt"), read, error)) << error;
  EXPECT_EQ(Utf8(host::HostSettingLines(read)),
            (std::vector<std::string>{"hcw 1 2 3 4 5 6 7 8 9 10", "hch 2 2.5 3 4 5 6 7 8 10 12",
                                      "hcd 0 0 0 0 0 0 0 0 0 1.5", "hcc 1 2 3 4 5 6 7 8 9 10",
                                      "cn\"$IPA"}));
  // --font names the font; a host without a font hands over no font line.
  host::HostOptions fontOptions;
  ASSERT_EQ(host::ParseHostCommandLine({"--tool-dir", "/t", "--drawing", "d", "--font",
                                        "IPA Mincho", "a.bat"},
                                       fontOptions, error),
            host::ParseOutcome::Run)
      << error;
  EXPECT_EQ(U8(fontOptions.exchange.host.font), "IPA Mincho");
  read.font.clear();
  EXPECT_EQ(host::HostSettingLines(read).size(), 4u);

  const std::pair<const char*, const char*> wrong[] = {
      {"hcw 1 2 3", "three numbers"},
      {"hcw 1 2 3 4 5 6 7 8 9 10 11", "eleven numbers"},
      {"hch 1 1 1 1 1 1 1 1 1 inf", "a height that is not finite"},
      {"hcc 1 2 3 4 5 6 7 8 9 1.5", "a colour code that is no whole number"},
      {"hcd 0 0 0 0 0 0 0 0 0 x", "a word that is no number"},
      {"lg1", "another line of the exchange file"},
      {"cn$", "a font without a name"},
  };
  for (const auto& [line, why] : wrong) {
    SCOPED_TRACE(why);
    testing_support::WriteBytes(dir.file("bad.txt"), std::string("hcw 1 1 1 1 1 1 1 1 1 1\n") + line);
    host::HostSettings settings = host::DefaultHostSettings();
    EXPECT_FALSE(host::ReadHostSettingsFile(dir.file("bad.txt"), settings, error));
    EXPECT_NE(error.find("bad.txt line 2"), std::string::npos) << error;
    EXPECT_EQ(settings.kinds[0].width, 2.0);  // nothing of the file is taken
  }
}

TEST(WindowsStatus, CommonCrashesAreSaidInWords) {
  EXPECT_EQ(host::WindowsStatusText(0xC0000135),
            "0xC0000135, a DLL it needs is missing (for a MinGW program, link its runtime "
            "statically with -static, or put libgcc_s, libstdc++ and libwinpthread beside it)");
  EXPECT_EQ(host::WindowsStatusText(0xC0000005),
            "0xC0000005, an access violation: it read or wrote memory that is not its own");
  EXPECT_EQ(host::WindowsStatusText(0xC00000FD),
            "0xC00000FD, a stack overflow: too deep a recursion, or too large a local array");
  EXPECT_EQ(host::WindowsStatusText(0xC000013A), "0xC000013A, it was stopped with Ctrl+C");
  EXPECT_EQ(host::WindowsStatusText(0xC0001234), "0xC0001234");
}

// Sessions of the stand-in with the test transform in a tool folder of their own.
class HostSessionRun : public ::testing::Test {
 protected:
  void SetUp() override {
    tool_ = dir_.file("tool");
    std::filesystem::create_directories(tool_);
    std::filesystem::copy_file(M726_TEST_TRANSFORM, tool_ + "/t");
    testing_support::WriteBytes(tool_ + "/t.bat", "@echo off\r\nREM #c mode\r\nstart /w t.exe %1\r\n");
    testing_support::WriteBytes(tool_ + "/miss.bat", "@echo off\r\nstart /w miss.exe\r\n");
  }

  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--tool-dir", tool_, "--drawing", dir_.file("drawing.txt")});
    host::HostOptions options;
    std::string error;
    EXPECT_EQ(host::ParseHostCommandLine(args, options, error), host::ParseOutcome::Run) << error;
    std::istringstream in;
    std::ostringstream out, err;
    const int status = host::RunHostSession(options, in, out, err);
    out_ = out.str();
    err_ = err.str();
    return status;
  }

  testing_support::TempDir dir_;
  std::string tool_, out_, err_;
};

// A text of character kind 5 handed over, recoloured by the transform (so written back as kind 0
// with its own size): it keeps the size that the host's table gives kind 5, the stand-in's own
// or one set on the command line, never the library's 3 x 3 of a host that sent no table.
TEST_F(HostSessionRun, RecolouredKindFiveTextKeepsItsSize) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{}, "\r\ncn0 5 5 0 3\r\n"},
      {{"--char-kind", "5=4,6.5,0.25,7"}, "\r\ncn0 4 6.5 0.25 3\r\n"},
  };
  for (const auto& [options, kindZero] : cases) {
    SCOPED_TRACE(kindZero);
    testing_support::WriteBytes(dir_.file("drawing.txt"),
                                "hk 0\r\nlg0\r\nly0\r\nlc1\r\nlt1\r\nlw0\r\ncn5\r\nch 0 0 10 0 \"A\r\n");
    std::vector<std::string> args = options;
    for (const char* a : {"--hand-over", "t.bat", "recolour"}) args.push_back(a);
    ASSERT_EQ(Run(args), 0) << out_ << err_;
    const std::string drawing = testing_support::ReadBytes(dir_.file("drawing.txt"));
    EXPECT_NE(drawing.find(kindZero), std::string::npos) << drawing;
    EXPECT_NE(drawing.find("\r\nch 0 0 10 0 \"A\r\n"), std::string::npos) << drawing;
  }
}

TEST_F(HostSessionRun, TransformsOutputIsShownAndLeftoverValuesNamed) {
  ASSERT_EQ(Run({"t.bat", "print", "7", "@"}), 0) << err_;
  EXPECT_NE(out_.find("  start /w t.exe print\n  | printed on standard output\n"
                      "  | printed on standard error\n  <- hr\n"),
            std::string::npos)
      << out_;
  EXPECT_EQ(err_, "m726host: 2 typed values were left over, which no prompt asked for: 7 @\n");
  ASSERT_EQ(Run({"t.bat", "print", "7"}), 0) << err_;
  EXPECT_EQ(err_, "m726host: 1 typed value was left over, which no prompt asked for: 7\n");
}

TEST_F(HostSessionRun, EntityLeftOutOfThePictureIsCounted) {
  testing_support::WriteBytes(dir_.file("drawing.txt"),
                              "hk 0\r\nlg0\r\nly0\r\nlc1\r\nlt1\r\nlw0\r\n0 0 1e301 0\r\n0 0 10 0\r\n");
  ASSERT_EQ(Run({"--svg", dir_.file("d.svg")}), 0) << err_;
  EXPECT_EQ(err_, "m726host: 1 entity not drawn in the picture: values beyond 1e300 either way, "
                  "or not finite, which no picture can hold\n");
}

TEST_F(HostSessionRun, FailuresNameTheProgramAndItsBatchFile) {
  EXPECT_EQ(Run({"t.bat", "crash"}), 1);
  EXPECT_EQ(err_, "m726host: t.exe (started by t.bat) crashed (signal 11)\n");
  EXPECT_EQ(Run({"miss.bat"}), 1);
  EXPECT_EQ(err_, "m726host: the program miss.exe that miss.bat starts is missing: there is no " +
                      tool_ + "/miss\n");
}

struct OptionCase {
  const char* option;
  const char* value;  // nullptr: the option is the last argument, without its value
  bool accepted;
};

// The value an option left in the options, as a double (every integer option fits one exactly).
double TakenValue(const std::string& option, const host::HostOptions& o) {
  if (option == "--axis") return o.axis.value_or(-1e300);
  if (option == "--layer-group") return o.layerGroup.value_or(-1);
  if (option == "--layer") return o.layer.value_or(-1);
  if (option == "--colour") return o.colour.value_or(-1);
  if (option == "--line-type") return o.lineType.value_or(-1);
  if (option == "--width") return o.width.value_or(-1);
  if (option == "--max-exchanges") return o.maxExchanges;
  if (option == "--timeout") return o.exchange.timeoutSeconds;
  return -1e300;
}

// Each number option at the ends of its range and one step beyond them; the axis must be a
// finite number.
TEST(HostCommandLine, NumberOptionsTakeTheEndsOfTheirRangesAndNothingBeyond) {
  const OptionCase cases[] = {
      {"--layer-group", "0", true},         {"--layer-group", "15", true},
      {"--layer-group", "-1", false},       {"--layer-group", "16", false},
      {"--layer", "0", true},               {"--layer", "15", true},
      {"--layer", "-1", false},             {"--layer", "16", false},
      {"--colour", "-2147483647", true},    {"--colour", "2147483647", true},
      {"--colour", "-2147483648", false},   {"--colour", "2147483648", false},
      {"--line-type", "-2147483647", true}, {"--line-type", "2147483647", true},
      {"--line-type", "-2147483648", false}, {"--line-type", "2147483648", false},
      {"--width", "-2147483647", true},     {"--width", "2147483647", true},
      {"--width", "-2147483648", false},    {"--width", "2147483648", false},
      {"--max-exchanges", "1", true},       {"--max-exchanges", "1000000", true},
      {"--max-exchanges", "0", false},      {"--max-exchanges", "1000001", false},
      {"--timeout", "1", true},             {"--timeout", "1000000", true},
      {"--timeout", "0", false},            {"--timeout", "1000001", false},
      {"--axis", "-30.5", true},            {"--axis", "1e308", true},
      {"--axis", "inf", false},             {"--axis", "-inf", false},
      {"--axis", "nan", false},             {"--axis", "1e999", false},
      {"--axis", nullptr, false},           {"--layer", nullptr, false},
      {"--timeout", nullptr, false},
  };
  for (const OptionCase& c : cases) {
    std::vector<std::string> args = {"--tool-dir", "/t", "--drawing", "d", "--show", c.option};
    if (c.value != nullptr) args.push_back(c.value);
    SCOPED_TRACE(std::string(c.option) + " " + (c.value ? c.value : "(no value)"));
    host::HostOptions options;
    std::string error;
    const host::ParseOutcome outcome = host::ParseHostCommandLine(args, options, error);
    if (c.accepted) {
      ASSERT_EQ(outcome, host::ParseOutcome::Run) << error;
      EXPECT_EQ(TakenValue(c.option, options), std::stod(c.value));
    } else {
      EXPECT_EQ(outcome, host::ParseOutcome::Error);
      EXPECT_NE(error.find(c.option), std::string::npos) << error;
    }
  }
}

// A header option alone is something to do (it changes the drawing file); the limits of a
// session alone are not.
TEST(HostCommandLine, AHeaderOptionAloneIsSomethingToDo) {
  const std::pair<std::vector<std::string>, bool> cases[] = {
      {{"--axis", "30"}, true},         {{"--layer-group", "2"}, true},
      {{"--layer", "3"}, true},         {{"--colour", "4"}, true},
      {{"--line-type", "5"}, true},     {{"--width", "6"}, true},
      {{"--max-exchanges", "5"}, false}, {{"--timeout", "5"}, false},
      {{"--utf8"}, false},              {{"--hand-over"}, false},
  };
  for (const auto& [option, run] : cases) {
    std::vector<std::string> args = {"--tool-dir", "/t", "--drawing", "d"};
    args.insert(args.end(), option.begin(), option.end());
    host::HostOptions options;
    std::string error;
    EXPECT_EQ(host::ParseHostCommandLine(args, options, error),
              run ? host::ParseOutcome::Run : host::ParseOutcome::Error)
        << option[0] << " " << error;
  }
}

const std::string kJapaneseDrawing =
    "\xEF\xBB\xBFhk 0\r\nlg0\r\nly0\r\nlc1\r\nlt1\r\nlw0\r\nci 0 0 5\r\nch 0 0 10 0 \"日本語\r\n";

// A drawing kept in the tool folder's exchange file would be written over by the first exchange,
// and left holding the exchange when the transform fails: it is refused by its name, by other
// spellings of it and through a link, before anything runs, whether the file exists or not.
TEST_F(HostSessionRun, DrawingThatIsTheExchangeFileIsRefused) {
  const std::string exchange = tool_ + "/JWC_TEMP.TXT";
  std::filesystem::create_symlink(exchange, dir_.file("link.txt"));
  for (const std::string& drawing :
       {exchange, tool_ + "/./JWC_TEMP.TXT", dir_.file("tool/../tool/JWC_TEMP.TXT"),
        dir_.file("link.txt")}) {
    for (const bool exists : {true, false}) {
      SCOPED_TRACE(drawing + (exists ? "" : ", not yet made"));
      if (exists) testing_support::WriteBytes(exchange, kJapaneseDrawing);
      else std::filesystem::remove(exchange);
      EXPECT_EQ(Run({"--drawing", drawing, "--hand-over", "t.bat", "crash"}), 2);
      EXPECT_EQ(err_, "m726host: the drawing file " + drawing +
                          " is the tool folder's exchange file, which every exchange writes over; "
                          "keep the drawing in a file of its own\n");
      EXPECT_EQ(out_, "");
      if (exists) EXPECT_EQ(testing_support::ReadBytes(exchange), kJapaneseDrawing);
      else EXPECT_FALSE(testing_support::PathExists(exchange));
    }
  }
  // A file of that name in another folder is a drawing like any other.
  testing_support::WriteBytes(dir_.file("JWC_TEMP.TXT"), kJapaneseDrawing);
  EXPECT_EQ(Run({"--drawing", dir_.file("JWC_TEMP.TXT"), "t.bat", "print"}), 0) << err_;
  EXPECT_EQ(err_, "");
}

// With --interpreter, a batch file name or a typed value that cmd could not be handed whole is
// refused with its reason before the exchange file is written or the interpreter started.
TEST_F(HostSessionRun, InterpreterIsNotStartedWithWhatCmdCannotBeHandedWhole) {
  const std::string interpreter = dir_.file("fakecmd");
  testing_support::WriteBytes(interpreter,
                              "#!/bin/sh\necho started > \"" + dir_.file("started.txt") + "\"\n");
  std::filesystem::permissions(interpreter, std::filesystem::perms::owner_all);
  testing_support::WriteBytes(tool_ + "/50%.bat",
                              "@echo off\r\nREM #c mode\r\nstart /w t.exe %1\r\n");
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"t.bat", "\"ab\""},
       "the typed value \"ab\" holds double quotes that cannot reach the command interpreter "
       "from here as they are"},
      {{"50%.bat", "print"},
       "the batch file name 50%.bat holds % or !, which cmd expands even in quotes"},
  };
  for (const auto& [args, said] : cases) {
    SCOPED_TRACE(args.front());
    std::vector<std::string> all = {"--interpreter", interpreter};
    all.insert(all.end(), args.begin(), args.end());
    EXPECT_EQ(Run(all), 1);
    EXPECT_EQ(err_.rfind("m726host: " + said, 0), 0u) << err_;
    EXPECT_FALSE(testing_support::PathExists(tool_ + "/JWC_TEMP.TXT"));
    EXPECT_FALSE(testing_support::PathExists(dir_.file("started.txt")));
  }
  // The same interpreter is started for what it can be handed.
  Run({"--interpreter", interpreter, "t.bat", "\"a b\""});
  EXPECT_TRUE(testing_support::PathExists(dir_.file("started.txt"))) << err_;
}

// --show of a drawing that was never made says that it does not exist (and makes none); one that
// exists but does not decode says that it cannot be read.
TEST_F(HostSessionRun, ShowingADrawingThatDoesNotExistSaysSo) {
  EXPECT_EQ(Run({"--show"}), 1);
  EXPECT_EQ(err_, "m726host: the drawing file " + dir_.file("drawing.txt") +
                      " does not exist: there is nothing to show\n");
  EXPECT_FALSE(testing_support::PathExists(dir_.file("drawing.txt")));
  testing_support::WriteBytes(dir_.file("drawing.txt"), "\xEF\xBB\xBFhk 0\r\n\xFF\r\n");
  EXPECT_EQ(Run({"--show"}), 1);
  EXPECT_NE(err_.find("cannot read the drawing file"), std::string::npos) << err_;
}

// The ANSI code page of the process for one test.
class CodePageForTest {
 public:
  explicit CodePageForTest(const char* codePage) {
    if (codePage != nullptr) testing_support::SetEnv("M726_CODEPAGE", codePage);
  }
  ~CodePageForTest() { testing_support::UnsetEnv("M726_CODEPAGE"); }
  CodePageForTest(const CodePageForTest&) = delete;
  CodePageForTest& operator=(const CodePageForTest&) = delete;
};

struct LostCharactersCase {
  const char* what;
  const char* codePage;  // nullptr: the default, 932
  std::vector<std::string> args;
  int status;
  std::string said;   // what m726host says on standard error ("" for nothing)
  std::string holds;  // after a session that ran: lines that the drawing file holds
};

void PrintTo(const LostCharactersCase& c, std::ostream* os) { *os << c.what; }

const std::string kLoss1252 =
    "m726host: the ANSI code page of this system is 1252, not 932 as on a Japanese Windows, and "
    "cannot carry every character of ";
const std::string kRefused =
    "; the transform was not run, and the drawing file is left as it is. Run under a Japanese "
    "locale (code page 932), hand the drawing over in UTF-8 (--utf8), or give "
    "--allow-lost-characters to let the characters become \"?\"\n";

class LostCharacters : public HostSessionRun,
                       public ::testing::WithParamInterface<LostCharactersCase> {};

// On a code page other than 932 the font name, a handed-over drawing line or a typed value that
// it cannot carry is said at the start, and the session is refused with the drawing as it was,
// unless the user allows the loss; what UTF-8 carries, and code page 932 itself, need nothing.
TEST_P(LostCharacters, AreSaidAndRefusedUnlessAllowed) {
  const LostCharactersCase& c = GetParam();
  const CodePageForTest codePage(c.codePage);
  testing_support::WriteBytes(dir_.file("drawing.txt"), kJapaneseDrawing);
  EXPECT_EQ(Run(c.args), c.status) << err_;
  EXPECT_EQ(err_, c.said);
  const std::string drawing = testing_support::ReadBytes(dir_.file("drawing.txt"));
  if (c.status != 0) {
    EXPECT_EQ(drawing, kJapaneseDrawing);
    EXPECT_EQ(out_.find("<-"), std::string::npos) << out_;  // no transform ran
  } else {
    EXPECT_NE(drawing.find("\r\n" + c.holds), std::string::npos) << drawing;
  }
}

INSTANTIATE_TEST_SUITE_P(
    HostSession, LostCharacters,
    ::testing::Values(
        LostCharactersCase{"the default font name",
                           "1252",
                           {"t.bat", "print"},
                           1,
                           kLoss1252 + "the font name \"<ＭＳ ゴシック>\": it would reach the "
                                       "transform as \"<?? ????\x3E\"" + kRefused,
                           ""},
        LostCharactersCase{"a drawing line handed over",
                           "1252",
                           {"--font", "Arial", "--hand-over", "t.bat", "recolour"},
                           1,
                           kLoss1252 + "the drawing line \"ch 0 0 10 0 \"日本語\": it would "
                                       "reach the transform as \"ch 0 0 10 0 \"???\"" + kRefused,
                           ""},
        LostCharactersCase{"a typed value",
                           "1252",
                           {"--font", "Arial", "t.bat", "日本"},
                           1,
                           kLoss1252 + "the typed value \"日本\": it would reach the transform "
                                       "as \"??\"" + kRefused,
                           ""},
        LostCharactersCase{"a full-width letter that the code page would make half-width",
                           "1252",
                           {"--font", "Ａ", "t.bat", "print"},
                           1,
                           kLoss1252 + "the font name \"Ａ\": it would reach the transform as "
                                       "\"?\"" + kRefused,
                           ""},
        LostCharactersCase{"the loss allowed",
                           "1252",
                           {"--allow-lost-characters", "--hand-over", "t.bat", "recolour"},
                           0,
                           kLoss1252 + "the font name \"<ＭＳ ゴシック>\": it would reach the "
                                       "transform as \"<?? ????\x3E\"; going on, as "
                                       "--allow-lost-characters asks\n",
                           "cn\"$<?? ????\x3E\r\nch 0 0 10 0 \"???\r\n"},
        LostCharactersCase{"the drawing handed over in UTF-8",
                           "1252",
                           {"--utf8", "--hand-over", "t.bat", "recolour"},
                           0,
                           "",
                           "cn\"$<ＭＳ ゴシック>\r\nch 0 0 10 0 \"日本語\r\n"},
        LostCharactersCase{"code page 932",
                           nullptr,
                           {"--hand-over", "t.bat", "recolour"},
                           0,
                           "",
                           "cn\"$<ＭＳ ゴシック>\r\nch 0 0 10 0 \"日本語\r\n"},
        LostCharactersCase{"code page 932, which loses what it lacks as the host does",
                           nullptr,
                           {"--font", "café", "t.bat", "print"},
                           0,
                           "",
                           "ci 0 0 5\r\n"},
        LostCharactersCase{"a header option of a session that is refused",
                           "1252",
                           {"--layer", "3", "t.bat", "print"},
                           1,
                           kLoss1252 + "the font name \"<ＭＳ ゴシック>\": it would reach the "
                                       "transform as \"<?? ????\x3E\"" + kRefused,
                           ""},
        LostCharactersCase{"a header option alone, which hands nothing over",
                           "1252",
                           {"--layer", "3"},
                           0,
                           "",
                           "ly3\r\nlc1\r\n"},
        LostCharactersCase{"code page 1252 and nothing it cannot carry",
                           "1252",
                           {"--font", "Arial café", "t.bat", "print"},
                           0,
                           "",
                           "ci 0 0 5\r\nch 0 0 10 0 \"日本語\r\n"}));

// The picture of a drawing that has no file yet is the picture of an empty drawing; the drawing
// file is not made by looking at it.
TEST(HostSession, PictureOfADrawingNotYetMadeIsEmptyAndMakesNoDrawing) {
  testing_support::TempDir dir;
  host::HostOptions options;
  options.exchange.toolDir = dir.path();
  options.drawingFile = dir.file("new.txt");
  options.svgFile = dir.file("new.svg");
  std::istringstream in;
  std::ostringstream out, err;
  EXPECT_EQ(host::RunHostSession(options, in, out, err), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"new.svg"});
  const std::string svg = testing_support::ReadBytes(dir.file("new.svg"));
  EXPECT_NE(svg.find("<svg"), std::string::npos) << svg;
  EXPECT_NE(svg.find("</svg>"), std::string::npos) << svg;
  EXPECT_EQ(svg.find("<line"), std::string::npos) << svg;
}

}  // namespace
