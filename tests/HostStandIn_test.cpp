// The host stand-in's own rules: batch parameters, their substitution into the start line,
// the program's argument split, batch-file parsing, the drawing file and the command line.
#include <gtest/gtest.h>

#include <sstream>
#include <utility>

#include "platform/Encoding.h"
#include "tests/support/TestSupport.h"
#include "tools/host/BatchFile.h"
#include "tools/host/BatchParameters.h"
#include "tools/host/DrawingFile.h"
#include "tools/host/ExchangeRun.h"
#include "tools/host/HostCommandLine.h"
#include "tools/host/HostSession.h"
#include "tools/host/TypedValues.h"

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
                                        "--interpreter", " wine  cmd ", "m726.bat", "L",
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

  const std::vector<std::vector<std::string>> wrong = {
      {"--tool-dir", "/t", "m726.bat"},
      {"--tool-dir", "/t", "--drawing", "d"},
      {"--tool-dir", "/t", "--drawing", "d", "--layer", "16", "m726.bat"},
      {"--tool-dir", "/t", "--drawing", "d", "--axis", "1,5", "m726.bat"},
      {"--tool-dir", "/t", "--drawing", "d", "--bogus", "m726.bat"},
      {"--tool-dir", "/t", "--drawing"},
  };
  for (const auto& args : wrong) {
    host::HostOptions o;
    EXPECT_EQ(host::ParseHostCommandLine(args, o, error), host::ParseOutcome::Error)
        << args.back();
  }
}

}  // namespace
