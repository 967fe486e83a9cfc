// Reading a batch file for its prompts and its start line.
#include "tools/host/BatchFile.h"

#include "platform/TextFile.h"
#include "tools/host/BatchParameters.h"

namespace host {
namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// The text after the leading word `word` (upper case; the line's letters are matched without
// regard to ASCII case) and the one blank that follows it; false when the line does not start
// with that word.
bool AfterWord(const String& line, const String& word, String& rest) {
  size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  if (line.size() - i < word.size()) return false;
  for (size_t k = 0; k < word.size(); ++k) {
    char16_t c = line[i + k];
    if (c >= u'a' && c <= u'z') c -= u'a' - u'A';
    if (c != word[k]) return false;
  }
  i += word.size();
  if (i == line.size()) {
    rest.clear();
    return true;
  }
  if (!IsBlank(line[i])) return false;
  rest = line.substr(i + 1);
  return true;
}

}  // namespace

BatchFile ParseBatchLines(const std::vector<String>& lines) {
  BatchFile batch;
  for (const String& line : lines) {
    String remark;
    if (AfterWord(line, u"REM", remark)) {
      if (remark == u"#c") {
        batch.prompts.push_back(String());
      } else if (remark.rfind(u"#c ", 0) == 0) {
        batch.prompts.push_back(remark.substr(3));
      }
      continue;
    }
    StartCommand ignored;
    if (batch.startLine.empty() && ParseStartCommand(line, ignored)) batch.startLine = line;
  }
  return batch;
}

bool LoadBatchFile(const String& fileName, BatchFile& batch) {
  std::vector<String> lines;
  platform::TextEncoding encoding;
  if (!platform::LoadTextLines(fileName, lines, encoding)) return false;
  batch = ParseBatchLines(lines);
  return true;
}

}  // namespace host
