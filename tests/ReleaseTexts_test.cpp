// The texts that ship with a release, against the program and each other: the drafters' readme
// as the build makes it (code page 932, CR LF, the project's version) and its English text
// docs/drafters.md name the same command letters, prompts and files, and their worked examples
// type at exactly the prompts of the launcher and of each command's batch file and draw, typed
// at the host stand-in, what the prose after each says (the Windows program draws the same under
// Wine: WineEndToEnd_test), and the claims of their running prose hold when typed there; the
// change log names the current version first, in Keep a Changelog form.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/BatchFile.h"
#include "platform/Encoding.h"
#include "tests/support/DrafterExamples.h"
#include "tests/support/PosixOnly.h"
#include "tests/support/TestSupport.h"

namespace {

using testing_support::ReadBytes;
using testing_support::TextLines;

const std::string kSourceDir = M726_SOURCE_DIR;

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// The readme inside the zip, decoded from code page 932 ("" when it cannot be read).
std::string ShippedReadme() {
  std::u16string text;
  if (!platform::AnsiToUtf16(ReadBytes(M726_DRAFTER_README), text)) return "";
  return platform::U8(text);
}

std::string EnglishText() { return ReadBytes(kSourceDir + "/docs/drafters.md"); }

// The launcher's prompt for the command letter: its one "REM #c" line.
std::string LauncherPrompt() {
  return testing_support::LauncherPromptOf(ReadBytes(kSourceDir + "/app/m726.bat.in"));
}

// The prompts of the batch file that the command letter's command writes, in order.
std::vector<std::string> CommandPrompts(const std::string& letter) {
  std::vector<std::string> prompts;
  for (const String& line : CommandBatchLines(CommandNumberOfLetter(platform::U16(letter)))) {
    std::string text = platform::U8(line);
    if (text.rfind("REM #c ", 0) == 0) prompts.push_back(text.substr(7));
  }
  return prompts;
}

using testing_support::DrafterExample;
using testing_support::DrafterExampleRun;

std::vector<DrafterExample> Examples(const std::string& text) {
  return testing_support::DrafterExamples(text, LauncherPrompt());
}

std::set<std::string> Letters(const std::vector<DrafterExample>& examples) {
  std::set<std::string> letters;
  for (const DrafterExample& e : examples) letters.insert(testing_support::CommandLetter(e.command));
  return letters;
}

bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The files a text names (NAME.exe, .bat, .dat, .txt, .TXT): the program's own and those it
// writes beside itself.
std::set<std::string> FileNames(const std::string& text) {
  std::set<std::string> names;
  for (size_t i = 0; i < text.size();) {
    if (!IsNameChar(text[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && (IsNameChar(text[end]) || text[end] == '.')) ++end;
    std::string word = text.substr(i, end - i);
    const bool afterDash = i > 0 && text[i - 1] == '-';
    i = end;
    while (!word.empty() && word.back() == '.') word.pop_back();
    const size_t dot = word.find('.');
    if (afterDash || dot == std::string::npos || dot == 0 || dot != word.rfind('.')) continue;
    const std::string extension = word.substr(dot + 1);
    for (const char* known : {"exe", "bat", "dat", "txt", "TXT"}) {
      if (extension == known) names.insert(word);
    }
  }
  return names;
}

#ifdef M726_HOST_EXE
// Runs the host stand-in with `argv` on the tool folder `tool`: the answer it read back, without
// its attribute lines.
void RunHost(const std::vector<std::string>& argv, const testing_support::TempDir& tool,
             std::vector<std::string>& answerLines) {
  const testing_support::RunResult r = testing_support::RunProgram(argv);
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  std::u16string answer;
  ASSERT_TRUE(platform::AnsiToUtf16(ReadBytes(tool.file("JWC_TEMP.TXT")), answer));
  answerLines = testing_support::AnswerWithoutAttributes(platform::U8(answer));
}
#endif

TEST(DrafterReadme, IsTheUtf8SourceInCodePage932WithCrLfAndTheVersion) {
  const std::string bytes = ReadBytes(M726_DRAFTER_README);
  ASSERT_FALSE(bytes.empty()) << M726_DRAFTER_README;
  EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF") << "no byte-order mark";
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << "the last line ends with CR LF too";
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "LF without CR at byte " << i;
    } else if (bytes[i] == '\r') {
      ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "CR without LF at byte " << i;
    }
  }
  std::string source = ReadBytes(kSourceDir + "/docs/drafters-ja.txt");
  source = Replace(Replace(source, "@PROJECT_VERSION@", M726_VERSION), "\n", "\r\n");
  EXPECT_EQ(ShippedReadme(), source)
      << "decoded from code page 932, the readme is its source with the version filled in";
  EXPECT_NE(bytes, source) << "the shipped bytes are code page 932, not UTF-8";
  EXPECT_NE(ShippedReadme().find(std::string("m726 ") + M726_VERSION), std::string::npos);
  EXPECT_NE(ShippedReadme().find(std::string("m726-") + M726_VERSION + "-windows-x64.zip"),
            std::string::npos);
}

// Each text: its worked examples cover every command letter of the launcher, and each example
// answers exactly the prompts of that command's batch file, in order.
struct DrafterText {
  const char* name;
  std::string (*text)();
  bool japanese;
  friend void PrintTo(const DrafterText& t, std::ostream* os) { *os << t.name; }
};

class DrafterTexts : public ::testing::TestWithParam<DrafterText> {};

TEST_P(DrafterTexts, ExamplesTypeAtTheProgramsOwnPrompts) {
  const std::string text = GetParam().text();
  ASSERT_FALSE(text.empty());
  const std::string launcher = LauncherPrompt();
  ASSERT_FALSE(launcher.empty());
  EXPECT_NE(text.find(launcher), std::string::npos) << "the launcher's prompt as it shows";

  std::set<std::string> launcherLetters;  // "L:線 C:円 ..."
  for (size_t i = 0; i + 1 < launcher.size(); ++i) {
    if (launcher[i] >= 'A' && launcher[i] <= 'Z' && launcher[i + 1] == ':') {
      launcherLetters.insert(launcher.substr(i, 1));
    }
  }
  ASSERT_EQ(launcherLetters, (std::set<std::string>{"A", "C", "L", "P", "T"}));

  const std::vector<DrafterExample> examples = Examples(text);
  EXPECT_EQ(Letters(examples), launcherLetters);
  for (const DrafterExample& e : examples) {
    EXPECT_EQ(e.prompts, CommandPrompts(testing_support::CommandLetter(e.command)))
        << "the example of " << e.command;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DrafterTexts,
    ::testing::Values(DrafterText{"ShippedReadme", &ShippedReadme, true},
                      DrafterText{"EnglishText", &EnglishText, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Each example of a text types exactly the values of its run, in the text's order, and the prose
// after it says what the run draws. Then the examples are typed at the host stand-in, one
// session each, in one tool folder: the answer is the run's (the numbers of points turned by an
// axis angle to five significant digits).
TEST_P(DrafterTexts, ExamplesDrawWhatTheTextSays) {
  const std::vector<DrafterExample> examples = Examples(GetParam().text());
  const std::vector<DrafterExampleRun> runs =
      testing_support::DrafterExampleRunsOf(GetParam().japanese);
  ASSERT_EQ(examples.size(), runs.size()) << "an example without its run, or a run without its "
                                             "example";
  for (size_t i = 0; i < examples.size(); ++i) {
    SCOPED_TRACE("example " + std::to_string(i + 1) + ": " + examples[i].command);
    ASSERT_EQ(examples[i].command, runs[i].command);
    ASSERT_EQ(examples[i].values, runs[i].values);
    const std::string& said = GetParam().japanese ? runs[i].japanese : runs[i].english;
    EXPECT_NE(examples[i].prose.find(said), std::string::npos)
        << "the text after the example says: " << said << "\n" << examples[i].prose;
  }
  M726_POSIX_ONLY("the host stand-in m726host starts the tool with fork and exec");
#ifdef M726_HOST_EXE
  testing_support::TempDir tool;
  std::filesystem::copy_file(M726_EXE, tool.file("m726"));
  std::filesystem::copy_file(M726_BAT, tool.file("m726.bat"));
  for (size_t i = 0; i < examples.size(); ++i) {
    const DrafterExampleRun& run = runs[i];
    SCOPED_TRACE("example " + std::to_string(i + 1) + ": " + run.command);
    std::vector<std::string> argv = {M726_HOST_EXE, "--tool-dir", tool.path(), "--drawing",
                                     tool.file("drawing.txt")};
    argv.insert(argv.end(), {"--axis", *run.axis != '\0' ? run.axis : "0"});
    argv.push_back("m726.bat");
    argv.push_back(run.command);
    argv.insert(argv.end(), run.values.begin(), run.values.end());
    std::vector<std::string> got;
    ASSERT_NO_FATAL_FAILURE(RunHost(argv, tool, got));
    EXPECT_TRUE(testing_support::SameAnswer(got, testing_support::ExpectedAnswer(run)))
        << testing::PrintToString(got) << "\n" << run.shape;
    // The Wine runs start each example alone from the last point that the table says the ones
    // before it leave: it is the one the program kept.
    if (runs.size() == testing_support::DrafterExampleRuns().size()) {
      const std::vector<std::string> kept = TextLines(ReadBytes(tool.file("m726.dat")));
      ASSERT_EQ(kept.size(), 4u);
      const std::vector<std::string> last = testing_support::LastPointBefore(i + 1);
      EXPECT_TRUE(testing_support::SameAnswer({kept[2] + " " + kept[3]}, {last[0] + " " + last[1]}))
          << kept[2] << " " << kept[3] << "\n"
          << last[0] << " " << last[1];
    }
  }
#endif
}

// Claims that the two texts make in their running prose, away from any worked example, each with
// what a drafter would type to see it and what the host then gets ("" where nothing is drawn).
// Each is typed in a tool folder of its own, where no last point has been kept yet.
struct ProseClaim {
  const char* japanese;            // the words of the Japanese text that make the claim
  const char* english;             // the same in the English text
  std::vector<std::string> typed;  // the command, then the values
  std::string shape;
};

// Kept compact: a claim on one or two lines.
// clang-format off
const ProseClaim kProseClaims[] = {
    {"（10,,20 は 10,20 と", "(`10,,20` is the same as `10,20`)", {"L", "10,,20", "30,40"},
     "10 20 30 40"},
    {"セミコロン（;）・等号（=）で", "semicolons (`;`) and equals signs", {"L", "10;20", "30=40"},
     "10 20 30 40"},
    {"全角のカンマ（，）は区切りになりません", "A full-width comma (`，`) separates nothing",
     {"L", "10,10", "１２３，４５,50"}, "10 10 0 50"},
    {"X が 0 の絶対座標に", "an absolute one whose X is 0", {"L", "10,10", "＠100,50"},
     "10 10 0 50"},
    {"（小文字でも同じです。", "lower case works too", {"c", "50,50", "25"}, "ci 50 50 25"},
    {"文字は L と同じ線になります", "any other letter draws a line", {"X", "0,0", "10,0"},
     "0 0 10 0"},
    {"全角の Ｃ、円 のような日本語", "a full-width `Ｃ`", {"Ｃ", "0,0", "10,0"}, "0 0 10 0"},
    {"-90 度は 270 度と同じです", "−90 degrees is the same as 270", {"A", "0,0", "10", "-90", "0"},
     "ci 0 0 10 270 0 1 0"},
    {"（0 と 360 は同じ角度です）", "(0 and 360 are the same angle)",
     {"A", "0,0", "10", "0", "360"}, ""},
    {"半径が 0 以下、または数値でない", "the radius is 0 or less, or not a number",
     {"C", "0,0", "abc"}, ""},
    {"種類が空、または 0～7 の外", "the kind is empty or outside 0 to 7", {"P", "0,0", "8"}, ""},
    {"それぞれ ? の 1 文字に", "each become one `?`", {"T", "0,0", "0", "m²Ø⌀"},
     "ch 0 0 10 0 \"m???"},
    {"? にはならず、全角のチルダ ～ として書かれます", "does not become `?`: it is written as the",
     {"T", "0,0", "0", "1〜3"}, "ch 0 0 10 0 \"1～3"},
    {"m726.dat がないとき）も、直前の点は (0,0) です", "the last point is (0,0) too",
     {"L", "@", "@10,0"}, "0 0 10 0"},
};
// clang-format on

TEST(DrafterTextsProse, ClaimsHoldWhenTyped) {
  const std::string japanese = ShippedReadme();
  const std::string english = EnglishText();
  for (const ProseClaim& claim : kProseClaims) {
    SCOPED_TRACE(claim.english);
    EXPECT_NE(japanese.find(claim.japanese), std::string::npos) << claim.japanese;
    EXPECT_NE(english.find(claim.english), std::string::npos) << claim.english;
  }
  M726_POSIX_ONLY("the host stand-in m726host starts the tool with fork and exec");
#ifdef M726_HOST_EXE
  for (const ProseClaim& claim : kProseClaims) {
    SCOPED_TRACE(claim.english);
    testing_support::TempDir tool;
    std::filesystem::copy_file(M726_EXE, tool.file("m726"));
    std::filesystem::copy_file(M726_BAT, tool.file("m726.bat"));
    std::vector<std::string> argv = {
        M726_HOST_EXE, "--tool-dir", tool.path(), "--drawing", tool.file("drawing.txt"),
        "m726.bat"};
    argv.insert(argv.end(), claim.typed.begin(), claim.typed.end());
    std::vector<std::string> got;
    ASSERT_NO_FATAL_FAILURE(RunHost(argv, tool, got));
    const std::vector<std::string> want = claim.shape.empty()
                                              ? std::vector<std::string>{"h/m726.bat"}
                                              : std::vector<std::string>{claim.shape, "hr"};
    EXPECT_EQ(got, want);
  }
#endif
}

TEST(DrafterReadme, NamesTheSameLettersAndFilesAsTheEnglishText) {
  const std::string japanese = ShippedReadme();
  const std::string english = EnglishText();
  EXPECT_EQ(Letters(Examples(japanese)), Letters(Examples(english)));
  EXPECT_EQ(FileNames(japanese), FileNames(english));
  for (const char* file : {"m726.exe", "m726.bat", "m726.dat", "m726a.bat", "JWC_TEMP.TXT"}) {
    EXPECT_TRUE(FileNames(japanese).count(file)) << file;
  }
}

// The lead-in to the example of the axis angle 90 tells the tiny X of the point before the
// example shows it: both texts give the X of that example's answer, to two digits.
TEST(DrafterTextsProse, AxisAngleLeadInGivesTheXOfTheExamplesPoint) {
  std::string x;
  for (const DrafterExampleRun& run : testing_support::DrafterExampleRuns()) {
    if (run.command != "P" || std::string(run.axis) != "90") continue;
    std::istringstream words(run.shape);
    std::string kind;
    double value = 0.0;
    ASSERT_TRUE(words >> kind >> value) << run.shape;
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    char text[64];
    std::snprintf(text, sizeof text, "%.1f×10^%d", value / std::pow(10.0, exponent), exponent);
    x = text;
  }
  ASSERT_FALSE(x.empty()) << "no example of the axis angle 90";
  EXPECT_NE(ShippedReadme().find("約 " + x + " というごく小さな値"), std::string::npos);
  EXPECT_NE(EnglishText().find("about\n" + x + " (practically 0"), std::string::npos);
}

bool AllDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "## [x.y.z] - yyyy-mm-dd": the version's text and numbers, and the date.
bool ParseRelease(const std::string& line, std::string& text, std::vector<int>& number,
                  std::string& date) {
  const size_t close = line.find("] - ");
  if (line.rfind("## [", 0) != 0 || close == std::string::npos) return false;
  text = line.substr(4, close - 4);
  date = line.substr(close + 4);
  number.clear();
  std::istringstream parts(text);
  for (std::string part; std::getline(parts, part, '.');) {
    if (!AllDigits(part)) return false;
    number.push_back(std::stoi(part));
  }
  return number.size() == 3 && date.size() == 10 && date[4] == '-' && date[7] == '-' &&
         AllDigits(date.substr(0, 4) + date.substr(5, 2) + date.substr(8, 2));
}

// The change log: "## [x.y.z] - yyyy-mm-dd" per release, newest first, the current version at
// the top, each release with its changes under Keep a Changelog's headings.
TEST(Changelog, NamesTheCurrentVersionFirstAndKeepsTheForm) {
  const std::vector<std::string> lines = TextLines(ReadBytes(kSourceDir + "/CHANGELOG.md"));
  ASSERT_FALSE(lines.empty());
  struct Release {
    std::string text;
    std::vector<int> number;
    std::string date;
    int headings = 0;
  };
  std::vector<Release> releases;
  int unreleasedHeadings = 0;
  bool inUnreleased = false;
  for (const std::string& line : lines) {
    Release r;
    if (line == "## [Unreleased]") {
      EXPECT_TRUE(releases.empty() && !inUnreleased) << "the changes not yet released come first";
      inUnreleased = true;
    } else if (inUnreleased && releases.empty() && line.rfind("### ", 0) == 0) {
      const std::set<std::string> kinds{"Added",   "Changed", "Deprecated",
                                        "Removed", "Fixed",   "Security"};
      EXPECT_TRUE(kinds.count(line.substr(4))) << line;
      ++unreleasedHeadings;
    } else if (ParseRelease(line, r.text, r.number, r.date)) {
      releases.push_back(r);
    } else if (line.rfind("### ", 0) == 0) {
      ASSERT_FALSE(releases.empty()) << line;
      const std::set<std::string> kinds{"Added",   "Changed", "Deprecated",
                                        "Removed", "Fixed",   "Security"};
      EXPECT_TRUE(kinds.count(line.substr(4))) << line;
      ++releases.back().headings;
    } else if (line.rfind("## ", 0) == 0) {
      ADD_FAILURE() << "a release heading out of form: " << line;
    }
  }
  ASSERT_FALSE(releases.empty());
  EXPECT_TRUE(!inUnreleased || unreleasedHeadings > 0) << "an empty Unreleased section";
  EXPECT_EQ(releases.front().text, M726_VERSION) << "the newest release is the current version";
  for (size_t i = 0; i < releases.size(); ++i) {
    EXPECT_GT(releases[i].headings, 0) << releases[i].text;
    if (i == 0) continue;
    EXPECT_GT(releases[i - 1].number, releases[i].number) << "newest first";
    EXPECT_GE(releases[i - 1].date, releases[i].date) << "newest first";
  }
}

}  // namespace
