// Batch parameters, their substitution and the program's argument split. The rules follow the
// Windows command interpreter closely enough for the batch files of this tool; the host
// stand-in never hands the result to a shell, so typed text cannot become a command.
#include "tools/host/BatchParameters.h"

namespace host {
namespace {

bool IsParameterSeparator(char16_t c) {
  return c == u' ' || c == u'\t' || c == u',' || c == u';' || c == u'=';
}

// Every control character separates too, but the comma, semicolon and equals sign do not, unlike
// in batch parameters.
bool IsArgumentSeparator(char16_t c) { return c <= u' '; }

char16_t AsciiLower(char16_t c) { return (c >= u'A' && c <= u'Z') ? c + (u'a' - u'A') : c; }

bool EqualsIgnoringAsciiCase(const String& a, const String& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

String JoinWithBlanks(const std::vector<String>& words) {
  String joined;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0) joined += u' ';
    joined += words[i];
  }
  return joined;
}

}  // namespace

// Quotes group but stay in the parameter: a,"b c";d gives a, "b c" and d. A run of separators
// makes no empty parameter, and an unclosed quote takes in the rest of the text.
std::vector<String> SplitBatchParameters(const String& tail) {
  std::vector<String> parameters;
  String current;
  bool inWord = false;
  bool quoted = false;
  for (char16_t c : tail) {
    if (!quoted && IsParameterSeparator(c)) {
      if (inWord) parameters.push_back(current);
      current.clear();
      inWord = false;
      continue;
    }
    if (c == u'"') quoted = !quoted;
    current += c;
    inWord = true;
  }
  if (inWord) parameters.push_back(current);
  return parameters;
}

// With the parameters x and y, "%1-%3 %*" becomes "- x y" with x in front, as a missing parameter
// leaves nothing. Inserted text is not scanned again, so a percent sign inside a typed value stays
// as it is.
String SubstituteBatchParameters(const String& line, const String& batchName,
                                 const std::vector<String>& parameters) {
  String result;
  for (size_t i = 0; i < line.size(); ++i) {
    const char16_t c = line[i];
    // A percent sign at the very end has no partner and is kept.
    if (c != u'%' || i + 1 == line.size()) {
      result += c;
      continue;
    }
    const char16_t next = line[i + 1];
    if (next == u'%') {
      result += u'%';
    } else if (next == u'*') {
      result += JoinWithBlanks(parameters);
    } else if (next == u'0') {
      result += batchName;
    } else if (next >= u'1' && next <= u'9') {
      // Only one digit is read, so %12 is the first parameter followed by a 2.
      const size_t index = static_cast<size_t>(next - u'1');
      if (index < parameters.size()) result += parameters[index];
    } else {
      // The percent sign stays, and the character after it is handled in the next round.
      result += c;
      continue;
    }
    ++i;
  }
  return result;
}

// Quotes are dropped here, and may open in mid-word: a"b c"d is the single argument ab cd.
std::vector<String> SplitProgramArguments(const String& commandLine) {
  std::vector<String> arguments;
  String current;
  bool inWord = false;
  bool quoted = false;
  for (char16_t c : commandLine) {
    if (c == u'"') {
      quoted = !quoted;
      // Marking a word at the quote itself lets "" yield an empty argument.
      inWord = true;
    } else if (!quoted && IsArgumentSeparator(c)) {
      if (inWord) arguments.push_back(current);
      current.clear();
      inWord = false;
    } else {
      current += c;
      inWord = true;
    }
  }
  if (inWord) arguments.push_back(current);
  return arguments;
}

// "@start /wait prog.exe a b" gives the program prog.exe with the arguments a and b. On false,
// command is left untouched.
bool ParseStartCommand(const String& line, StartCommand& command) {
  std::vector<String> words = SplitProgramArguments(line);
  if (words.empty()) return false;
  String first = words[0];
  if (!first.empty() && first[0] == u'@') first.erase(0, 1);
  if (!EqualsIgnoringAsciiCase(first, u"start")) return false;
  size_t i = 1;
  while (i < words.size() && !words[i].empty() && words[i][0] == u'/') ++i;
  // Nothing but switches, or an empty word where the program belongs, is no start command.
  if (i == words.size() || words[i].empty()) return false;
  command.program = words[i];
  command.arguments.assign(words.begin() + static_cast<std::ptrdiff_t>(i) + 1, words.end());
  return true;
}

// Both kinds of slash end the folder part, so C:\bin\Tool.EXE gives Tool. A name ending in a slash
// gives an empty result.
String ProgramBaseName(const String& program) {
  const size_t slash = program.find_last_of(u"/\\");
  String name = slash == String::npos ? program : program.substr(slash + 1);
  if (name.size() >= 4 && EqualsIgnoringAsciiCase(name.substr(name.size() - 4), u".exe")) {
    name.resize(name.size() - 4);
  }
  // Checked after the ending is cut, so that "..exe", which shrinks to a single dot, is emptied
  // too and no folder reference is returned.
  if (name == u"." || name == u"..") name.clear();
  return name;
}

}  // namespace host
