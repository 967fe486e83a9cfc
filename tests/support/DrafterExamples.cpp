// The drafters' texts' worked examples and what each one draws; see DrafterExamples.h.
#include "tests/support/DrafterExamples.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "tests/support/TestSupport.h"

namespace testing_support {

namespace {

// Splits at runs of white space, so the number of blanks between words is lost and an empty or
// blank line gives no words. A full-width blank is several non-space bytes in UTF-8, so a text
// joined by one stays a single word.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Compares word by word: equal spelling passes at once, and words spelled differently pass only if
// both are numbers of nearly the same value. Differences in spacing are not seen, even inside a
// quoted text, because Words drops them.
bool SameLine(const std::string& got, const std::string& want) {
  const std::vector<std::string> a = Words(got);
  const std::vector<std::string> b = Words(want);
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    char* endA = nullptr;
    char* endB = nullptr;
    const double x = std::strtod(a[i].c_str(), &endA);
    const double y = std::strtod(b[i].c_str(), &endB);
    // strtod must use up the whole word on both sides. Without the check "ci" and "pt" would both
    // read as 0 and pass as equal, and "12m" would pass for "12".
    if (endA == a[i].c_str() || *endA != '\0' || endB == b[i].c_str() || *endB != '\0') {
      return false;
    }
    // The tolerance scales with the larger number: about 0.0023 for -232.937140592268, but only
    // about 1.6e-19 for 1.6e-14, so a plain 0 does not pass for that one. The comparison is strict
    // so that two zeros, such as "0" and "-0", still match.
    if (std::fabs(x - y) > 1e-5 * std::max(std::fabs(x), std::fabs(y))) return false;
  }
  return true;
}

}  // namespace

std::string LauncherPromptOf(const std::string& launcherBatchText) {
  for (const std::string& line : TextLines(launcherBatchText)) {
    // rfind with position 0 tests only the start of the line, and 7 is the length of "REM #c ".
    // The first such line wins.
    if (line.rfind("REM #c ", 0) == 0) return line.substr(7);
  }
  return "";
}

// Reads line by line with one state, `inside`: a launcher line opens an example, the prompt lines
// right after it fill its two parallel lists, and the first other line closes it and begins its
// prose. Text before the first example is dropped. An empty launcherPrompt finds nothing, since no
// line begins with a blank once its indentation is cut.
std::vector<DrafterExample> DrafterExamples(const std::string& text,
                                            const std::string& launcherPrompt) {
  const std::string launcher = launcherPrompt + " > ";
  std::vector<DrafterExample> examples;
  bool inside = false;
  for (const std::string& raw : TextLines(text)) {
    // On an empty or all-blank line find_first_not_of returns npos, which substr would answer with
    // an exception; min turns it into the line's length and so into an empty line.
    const std::string line = raw.substr(std::min(raw.find_first_not_of(' '), raw.size()));
    const size_t answer = line.find(" > ");
    const bool empty = line.size() >= 2 && line.compare(line.size() - 2, 2, " >") == 0;
    // Tested before the prompt lines, because a launcher line contains " > " too and would
    // otherwise be taken as one more prompt of the example before it.
    if (line.rfind(launcher, 0) == 0) {
      examples.push_back({line.substr(launcher.size()), {}, {}, ""});
      inside = true;
    } else if (inside && (answer != std::string::npos || empty)) {
      // The first " > " splits the line, so "Radius > 25" gives the prompt "Radius" and the value
      // "25", and a later " > " belongs to the value. For Enter alone the two characters " >" are
      // cut off.
      const size_t end = answer != std::string::npos ? answer : line.size() - 2;
      examples.back().prompts.push_back(line.substr(0, end));
      examples.back().values.push_back(answer != std::string::npos ? line.substr(end + 3) : "");
    } else {
      // A blank line closes the example as well. From here on a line with " > " in it counts as
      // prose until the next launcher line.
      inside = false;
      // The prose after an example, its lines joined by one blank, up to the next example.
      if (!examples.empty() && !line.empty()) {
        std::string& prose = examples.back().prose;
        prose += (prose.empty() ? "" : " ") + line;
      }
    }
  }
  return examples;
}

// Without a blank find gives npos and substr keeps the whole command: "C 50,50" gives "C", and "L"
// stays "L".
std::string CommandLetter(const std::string& command) {
  return command.substr(0, command.find(' '));
}

// The order of the rows matters, since a value with "@" counts from the point left by the rows
// before: "@20,0" draws at 70 50 because the arc before it has its centre at 50 50. Moving or
// inserting a row can change the shape expected of later ones.
const std::vector<DrafterExampleRun>& DrafterExampleRuns() {
  // The numbers of the points turned by an axis angle are the Windows program's.
  // One run on two lines: what is typed and drawn, then what the two texts say about it.
  // clang-format off
  static const std::vector<DrafterExampleRun> runs = {
      {"L", {"0,0", "@100,0"}, "", "0 0 100 0", "(0,0) から (100,0) までの線",
       "the line from (0,0) to (100,0)", false},
      {"L", {"@", "@0,50"}, "", "100 0 100 50", "(100,0) から (100,50) までの線",
       "the line from (100,0) to (100,50)", false},
      {"C", {"50,50", "25"}, "", "ci 50 50 25", "中心 (50,50)、半径 25 の円",
       "the circle about (50,50) (centre point) with radius 25", false},
      {"A", {"@", "50", "0", "180"}, "", "ci 50 50 50 0 180 1 0",
       "半径 50 の円弧を 0 度から 180 度まで", "the arc of radius 50 from 0 to 180 degrees", false},
      {"P", {"@20,0", "3"}, "", "pt 70 50 1 0 -3", "直前の点の右 20 に、種類 3 の点マーク",
       "a point mark of kind 3 (placement point, mark kind) 20 to the right of the last point",
       false},
      {"T", {"0,-10", "0", "平面図"}, "", "ch 0 -10 10 0 \"平面図",
       "左下が (0,-10) の位置に、水平に「平面図」", "with its lower left corner at (0,-10)", false},
      // Typing values safely: what shifts, what is dropped, what reads as 0, what ends a text.
      {"L", {"10", "20,30"}, "", "10 20 30 0", "(10,20) から (30,0) までの線",
       "the line from (10,20) to (30,0)", false},
      {"L", {"", "5,5"}, "", "5 5 0 0", "5,5 が始点になり、(5,5) から (0,0) までの線",
       "5,5 becomes the start point, and the line from (5,5) to (0,0)", false},
      {"C 50,50", {"50,50", "25"}, "", "ci 50 50 25", "中心点をもう一度求められます",
       "the centre point is asked for again; the circle about (50,50) with radius 25", false},
      {"C", {"50,50", "12,5"}, "", "ci 50 50 12", "半径 12 の円が描かれます（5 は使われません）",
       "a circle of radius 12 (the 5 is not used)", false},
      {"A", {"0,0", "12,5", "0", "90"}, "", "ci 0 0 12 5 0 1 0",
       "開始角度 5 度、終了角度 0 度になり、5 度から反時計回りに "
       "0 度までの、ほぼ一周（355 度）の円弧",
       "start angle 5 and end angle 0: the arc from 5 degrees counter-clockwise to 0, nearly a "
       "whole turn (355 degrees)", false},
      {"C", {"0,0", "1,820"}, "", "ci 0 0 1", "半径 1 の円が描かれます（820 は使われません）",
       "a circle of radius 1 (the 820 is not used)", false},
      {"L", {"0,0", "100mm,50"}, "", "0 0 0 50", "(0,0) から (0,50) までの線",
       "the line from (0,0) to (0,50)", false},
      {"L", {"10,10", "@ 100,0"}, "", "", "何も描かれず、もう一度コマンドの入力を求められます",
       "Nothing is drawn, and the command is asked for again", false},
      {"L", {"@ 10,10", "50,50"}, "", "0 50 10 10",
       "直前の点から (10,10) までの線が描かれ、50,50 は使われません",
       "the line from the last point to (10,10); the 50,50 is not used", false},
      {"L", {"10,10", "＠100,50"}, "", "10 10 0 50", "(10,10) から (0,50) までの線",
       "the line from (10,10) to (0,50)", false},
      {"P", {"10,10", "３"}, "", "pt 10 10", "(10,10) に点が置かれます",
       "places a point at (10,10)", false},
      {"T", {"0,-20", "0", "平面図 S=1:50"}, "", "ch 0 -20 10 0 \"平面図",
       "「平面図」とだけ書かれます", "writes 平面図 alone", false},
      {"T", {"0,-30", "0", "平面図　Ｓ＝１：５０"}, "", "ch 0 -30 10 0 \"平面図　Ｓ＝１：５０",
       "「平面図　Ｓ＝１：５０」と書かれます", "writes 平面図　Ｓ＝１：５０.", false},
      {"T", {"0,-40", "0", "\"平面図 S=1:50\""}, "", "ch 0 -40 10 0 \"平面図 S=1:50",
       "「平面図 S=1:50」と書かれます", "writes 平面図 S=1:50.", false},
      {"T", {"0,-50", "0", "5\""}, "", "ch 0 -50 10 0 \"5", "「5」とだけ書かれます",
       "writes 5 alone", false},
      {"T", {"0,-60", "0", "12m²　Ø100　⌀100　𠮷田"}, "", "ch 0 -60 10 0 \"12m?　?100　?100　?田", "",
       "writes 12m?　?100　?100　?田 (or 12m?　?100　?100　??田)", true},
      {"T", {"0,-60", "0", "12㎡　φ100"}, "", "ch 0 -60 10 0 \"12㎡　φ100",
       "「12㎡　φ100」と書かれます", "writes 12㎡　φ100.", false},
      {"T", {"0,-70", "0", "1〜3"}, "", "ch 0 -70 10 0 \"1～3", "", "writes 1～3.", true},
      // The axis angle turns points, not the arc's angles: the door of the axis angle 15.
      {"P", {"10,0", "0"}, "90", "pt 1.61922883955279E-14 10",
       "X が約 1.6×10^-14、Y が 10 の位置に点", "a point whose X is about 1.6×10^-14 and whose Y is 10",
       false},
      {"L", {"0,0", "@0,900"}, "15", "0 0 -232.937140592268 869.333243660162",
       "約 (-232.94,869.33)", "about (-232.94,869.33)", false},
      {"A", {"0,0", "900", "15", "105"}, "15", "ci 0 0 900 15 105 1 0",
       "円弧は軸の X の向き（壁）から扉の線の先まで届きます",
       "The arc reaches from the axis X (the wall) to the end of the leaf", false},
  };
  // clang-format on
  return runs;
}

// Keeps the table's order but closes the gaps, so a position in the Japanese list is not always
// one in DrafterExampleRuns, which is what LastPointBefore counts in.
std::vector<DrafterExampleRun> DrafterExampleRunsOf(bool japanese) {
  std::vector<DrafterExampleRun> runs;
  for (const DrafterExampleRun& run : DrafterExampleRuns()) {
    if (!japanese || !run.englishOnly) runs.push_back(run);
  }
  return runs;
}

std::vector<std::string> AnswerWithoutAttributes(const std::string& answerUtf8) {
  std::vector<std::string> lines;
  for (const std::string& line : TextLines(answerUtf8)) {
    // The length test keeps longer lines that begin alike: "lc1" is dropped, while "lc10 255"
    // stays.
    const bool attribute =
        line.size() == 3 &&
        std::string("lg ly lc lt lw").find(line.substr(0, 2)) != std::string::npos;
    if (!attribute) lines.push_back(line);
  }
  return lines;
}

// Holds no attribute lines, so an answer that has them must pass through AnswerWithoutAttributes
// before SameAnswer, which rejects differing line counts.
std::vector<std::string> ExpectedAnswer(const DrafterExampleRun& run) {
  if (run.shape.empty()) return {"h/m726.bat"};
  return {run.shape, "hr"};
}

bool SameAnswer(const std::vector<std::string>& got, const std::vector<std::string>& want) {
  if (got.size() != want.size()) return false;
  for (size_t i = 0; i < got.size(); ++i) {
    if (!SameLine(got[i], want[i])) return false;
  }
  return true;
}

// Replays the shapes, not the typed values, and returns the words as the table spells them, so
// nothing is rounded. For index 14 it gives "0" and "50": row 12 ends there and row 13 is refused.
// An index past the end gives the point after the last row.
std::vector<std::string> LastPointBefore(size_t index) {
  std::vector<std::string> point = {"0", "0"};
  const std::vector<DrafterExampleRun>& runs = DrafterExampleRuns();
  for (size_t i = 0; i < index && i < runs.size(); ++i) {
    // The words are indexed below without a length check: a shape in the table needs two numbers
    // after "ci", "pt" or "ch", or four numbers for a line.
    std::vector<std::string> words = Words(runs[i].shape);
    if (words.empty()) continue;  // refused: the last point stays
    if (words[0] == "ci" || words[0] == "pt" || words[0] == "ch") {
      point = {words[1], words[2]};  // a centre or a placement point
    } else {
      point = {words[2], words[3]};  // a line's end point
    }
  }
  return point;
}

}  // namespace testing_support
