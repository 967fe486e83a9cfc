// cmd's quoting: carets outside double quotes, nothing inside them.
#include "tools/host/CmdQuoting.h"

#include <algorithm>
#include <cstddef>

namespace host {

namespace {

// Prepares a batch file's name and the typed values for cmd, or refuses them with a sentence that
// says why. CmdArguments checks the name first, then joins the values, splits them with Words and
// sends each word without quotes through CmdEscaped. Words and CmdEscaped track quoting alike:
// each double quote flips a flag, and an unclosed one holds to the end of the text.
bool IsCmdSpecial(char c) {
  return c == '&' || c == '|' || c == '<' || c == '>' || c == '(' || c == ')' || c == '^';
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The words of `text` at blanks and tabs outside double quotes.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false;
  for (char c : text) {
    if (c == '"') quoted = !quoted;
    if (!quoted && IsBlank(c)) {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      // Quotes land here too and stay in the word, so "a b" c gives the words "a b" and c.
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

}  // namespace

std::string CmdExpandedNameProblem(const std::string& batchName) {
  if (batchName.find_first_of("%!") == std::string::npos) return std::string();
  return "the batch file name " + batchName +
         " holds % or !, which cmd expands even in quotes; rename the file";
}

std::string CmdEscaped(const std::string& values) {
  std::string escaped;
  bool quoted = false;
  for (char c : values) {
    if (c == '"') quoted = !quoted;
    // For example, a&"b&c" becomes a^&"b&c".
    if (!quoted && IsCmdSpecial(c)) escaped += '^';
    escaped += c;
  }
  return escaped;
}

bool CmdArguments(const std::string& batchName, const std::vector<std::string>& values,
                  std::vector<std::string>& arguments, std::string& error) {
  error = CmdExpandedNameProblem(batchName);
  if (!error.empty()) return false;
  if (batchName.find_first_of("\",;=()") != std::string::npos) {
    error = "the batch file name " + batchName +
            " holds a double quote, comma, semicolon, equals sign or parenthesis, which the "
            "command interpreter cannot be handed from here as part of a name; rename the file";
    return false;
  }
  const bool blankName = batchName.find_first_of(" \t") != std::string::npos;
  // A name with a blank is quoted by the program started, and inside quotes a caret would be
  // taken as it is.
  std::vector<std::string> result = {blankName ? ".\\" + batchName : ".\\" + CmdEscaped(batchName)};
  std::string joined;
  // Joining first lets a quoted group span values: "a and b" become the single word "a b".
  for (const std::string& value : values) joined += (joined.empty() ? "" : " ") + value;
  for (const std::string& word : Words(joined)) {
    const std::size_t quotes = static_cast<std::size_t>(std::count(word.begin(), word.end(), '"'));
    if (quotes == 0) {
      result.push_back(CmdEscaped(word));
      continue;
    }
    // A word that is a lone double quote has no inside and gives an empty string.
    const std::string inside = word.size() >= 2 ? word.substr(1, word.size() - 2) : std::string();
    const bool oneGroup = quotes == 2 && word.front() == '"' && word.back() == '"';
    // A group without a blank, such as "ab", is refused because the starting program would not put
    // its quotes back.
    if (!oneGroup || inside.find_first_of(" \t") == std::string::npos) {
      error = "the typed value " + word +
              " holds double quotes that cannot reach the command interpreter from here as "
              "they are: only a whole value in quotes that holds a blank can";
      return false;
    }
    if (blankName) {
      error = "the batch file name " + batchName + " holds a blank and the typed value " + word +
              " is in quotes: the command interpreter cannot be handed both from here; rename "
              "the file";
      return false;
    }
    result.push_back(inside);
  }
  // Assigned only here, so a refusal leaves the caller's list as it was.
  arguments = result;
  return true;
}

}  // namespace host
