// Splitting an exchange-file line into words (see LineWords.h).
#include "exchange/LineWords.h"

namespace {

// A code unit that simply belongs to the word in key mode: not a blank, not a control
// character, not one of the two characters that switch to text mode.
bool IsKeyModeChar(char16_t c) { return c > u' ' && c != u'"' && c != u'='; }

}  // namespace

// The words are appended a run at a time instead of a code unit at a time: the buffers then grow
// or copy once per run, and the tests per code unit shrink to the one that ends the run.
void LineWords::Split(const String& line) {
  const char16_t* p = line.data();
  const char16_t* const end = p + line.size();
  int i = 0;  // index of the word being built; kMaxWords once the line is full
  auto append = [&](const char16_t* first, const char16_t* last) {
    if (first != last && i < kMaxWords) {
      words_[static_cast<size_t>(i)].append(first, static_cast<size_t>(last - first));
    }
  };
  words_[0].clear();
  bool textMode = false;
  while (p != end) {
    const char16_t* run = p;
    while (p != end && IsKeyModeChar(*p)) ++p;
    append(run, p);
    if (p == end) break;
    const char16_t c = *p++;
    if (c == u' ' || c == u'\t') {
      if (i < kMaxWords && !words_[static_cast<size_t>(i)].empty()) {
        ++i;
        if (i < kMaxWords) words_[static_cast<size_t>(i)].clear();
      }
    } else if (c == u'"' || c == u'=') {
      if (c == u'=') append(p - 1, p);
      textMode = true;
      break;
    }
    // Any other control character is dropped.
  }
  // Text mode: the rest of the line, control characters dropped.
  while (textMode && p != end) {
    const char16_t* run = p;
    while (p != end && *p >= u' ') ++p;
    append(run, p);
    while (p != end && *p < u' ') ++p;
  }
  count_ = i < kMaxWords ? i + 1 : kMaxWords;
}
