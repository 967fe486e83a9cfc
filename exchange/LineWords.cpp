// Splitting an exchange-file line into words (see LineWords.h).
#include "exchange/LineWords.h"

void LineWords::Split(const String& line) {
  int i = 0;  // index of the word being built; kMaxWords once the line is full
  bool textMode = false;
  words_[0].clear();
  for (char16_t c : line) {
    if (c < u' ') {
      if (c != u'\t' || textMode) continue;
      c = u' ';
    }
    if (!textMode) {
      if (c == u' ') {
        if (i < kMaxWords && !words_[static_cast<size_t>(i)].empty()) {
          ++i;
          if (i < kMaxWords) words_[static_cast<size_t>(i)].clear();
        }
        continue;
      }
      if (c == u'"') {
        textMode = true;
        continue;
      }
      if (c == u'=') textMode = true;
    }
    if (i < kMaxWords) words_[static_cast<size_t>(i)].push_back(c);
  }
  count_ = i < kMaxWords ? i + 1 : kMaxWords;
}
