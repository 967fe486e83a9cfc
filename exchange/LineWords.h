// The first stage of reading an exchange-file line: splitting it into words.
//
// In key mode, blanks (space, tab) separate words and other control characters are dropped. The
// first double quote (dropped) or equals sign (kept) switches to text mode, in which everything
// up to the end of the line, spaces included, belongs to the current word; control characters
// are dropped there too. A line holds at most kMaxWords words; what follows the last of them is
// dropped.
#pragma once

#include <array>

#include "common/MyFunc.h"

class LineWords {
 public:
  static constexpr int kMaxWords = 400;

  // Splits `line` into words, replacing the previous line's. The word buffers are reused from
  // line to line, so a reader that keeps one LineWords allocates only for its longest words.
  void Split(const String& line);

  // The number of words, key included; a blank after the last word counts as an empty word.
  int size() const { return count_; }
  // True for a line that held nothing but blanks and control characters.
  bool blank() const { return count_ == 1 && words_[0].empty(); }
  // Words 0..size()-1; word 0 is the key.
  const String* data() const { return words_.data(); }
  const String& operator[](int k) const { return words_[static_cast<size_t>(k)]; }

 private:
  std::array<String, kMaxWords> words_;
  int count_ = 0;
};
