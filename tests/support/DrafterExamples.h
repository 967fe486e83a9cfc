// The worked examples of the drafters' texts (docs/drafters-ja.txt, shipped as readme.txt, and
// docs/drafters.md): read out of a text as the drafter sees them, and what each one draws when
// typed at the host. The release-text test runs them with the native program, the Wine test with
// the Windows program under Wine's command interpreter; both against the same table.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

// A worked example of a text: the command typed at the launcher's prompt ("C", or "C 50,50"
// when the example types more), the prompts answered after it and the value typed at each (""
// where Enter alone was pressed), and the prose that follows it up to the next example.
struct DrafterExample {
  std::string command;
  std::vector<std::string> prompts;
  std::vector<std::string> values;
  std::string prose;
};

// The launcher's prompt for the command letter: the text after "REM #c " of its one prompt line
// (the launcher batch file's text as kept in the sources).
std::string LauncherPromptOf(const std::string& launcherBatchText);

// Every example of `text`: a line "<launcherPrompt> > X" and the "<prompt> > value" lines that
// follow it; a line that ends in " >" is a prompt answered with Enter alone.
std::vector<DrafterExample> DrafterExamples(const std::string& text,
                                            const std::string& launcherPrompt);

// The command letter of a command typed at the launcher: its first word (the launcher hands the
// program its first batch parameter alone).
std::string CommandLetter(const std::string& command);

// What an example draws, in the order of the texts, which run them one after another in one tool
// folder as a drafter following them would (so the last point carries over).
struct DrafterExampleRun {
  std::string command;
  std::vector<std::string> values;
  const char* axis;      // the drawing's axis angle, "" for none
  std::string shape;     // the entity line returned before "hr"; "" when the values are refused
  std::string japanese;  // what the Japanese text says the example does, in its prose
  std::string english;   // the same in the English text
  bool englishOnly;      // its typed characters are not in code page 932, the Japanese text's
};

const std::vector<DrafterExampleRun>& DrafterExampleRuns();

// The runs of one text: all of them for the English text, those not englishOnly for Japanese.
std::vector<DrafterExampleRun> DrafterExampleRunsOf(bool japanese);

// The answer's lines without the drawing's attribute lines (lg, ly, lc, lt, lw).
std::vector<std::string> AnswerWithoutAttributes(const std::string& answerUtf8);

// The answer that an example's run expects: its shape and "hr", or "h/m726.bat" alone.
std::vector<std::string> ExpectedAnswer(const DrafterExampleRun& run);

// Two answers that differ at most in the sixth significant digit of their numbers: the numbers
// of points turned by an axis angle differ in the last digits between C libraries.
bool SameAnswer(const std::vector<std::string>& got, const std::vector<std::string>& want);

// The last point that the runs before `index` leave, as the words the program writes for it
// ("0" and "0" before the first), for a settings file that starts a run at `index` alone.
std::vector<std::string> LastPointBefore(size_t index);

}  // namespace testing_support
