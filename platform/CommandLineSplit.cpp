// The window platform's parameter rules, in plain code (see CommandLineSplit.h).
#include "platform/CommandLineSplit.h"

namespace platform::detail {

namespace {

bool IsSeparator(char16_t c) { return c <= u' '; }

}  // namespace

std::vector<std::u16string> SplitCommandLine(std::u16string_view commandLine) {
  // A NUL ends the line, as it ends the string that the system hands over.
  if (const std::size_t nul = commandLine.find(u'\0'); nul != std::u16string_view::npos) {
    commandLine = commandLine.substr(0, nul);
  }
  std::vector<std::u16string> words;
  std::size_t pos = 0;
  const std::size_t end = commandLine.size();
  for (;;) {
    // Blanks, control characters and empty quoted pairs before a word are skipped.
    for (;;) {
      while (pos < end && IsSeparator(commandLine[pos])) ++pos;
      if (pos + 1 < end && commandLine[pos] == u'"' && commandLine[pos + 1] == u'"') {
        pos += 2;
      } else {
        break;
      }
    }
    std::u16string word;
    while (pos < end && !IsSeparator(commandLine[pos])) {
      if (commandLine[pos] == u'"') {
        ++pos;
        while (pos < end && commandLine[pos] != u'"') word.push_back(commandLine[pos++]);
        if (pos < end) ++pos;  // the closing quote
      } else {
        word.push_back(commandLine[pos++]);
      }
    }
    if (word.empty()) break;
    words.push_back(std::move(word));
  }
  return words;
}

}  // namespace platform::detail
