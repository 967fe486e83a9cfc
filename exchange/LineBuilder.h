// Building blocks of the lines that TJGdata sends to the host. A shape line is built in an
// OutputLine, a buffer on the stack that numbers are formatted straight into, and then copied
// once into the output line list: writing back a big drawing builds millions of lines, and a
// temporary string per number and per line used to cost more than the formatting itself.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/FloatText.h"
#include "common/MyFunc.h"

namespace exchange_lines {

// One line being built. Lines up to kInline code units stay on the stack; a longer one (a long
// text) moves to the heap once.
class OutputLine {
 public:
  OutputLine() = default;
  explicit OutputLine(std::u16string_view key) { Text(key); }
  OutputLine(const OutputLine&) = delete;
  OutputLine& operator=(const OutputLine&) = delete;

  // The characters as they are.
  void Text(std::u16string_view s) {
    char16_t* out = Room(s.size());
    std::copy(s.begin(), s.end(), out);
    size_ += s.size();
  }
  // The value as FloatToText writes it, without a space before it.
  void Digits(double v) {
    char buffer[float_text::kMaxLength];
    Widen(buffer, float_text::Format(v, buffer));
  }
  // " " and the value as FloatToText writes it.
  void Float(double v) {
    Text(u" ");
    Digits(v);
  }
  // " " and the value as IntToText writes it.
  void Int(int v) {
    // Zero-filled: MinGW's GCC cannot see that to_chars wrote what Widen reads.
    char buffer[16] = {' '};
    Widen(buffer, std::to_chars(buffer + 1, buffer + sizeof buffer, v).ptr);
  }

  std::u16string_view view() const { return {data_, size_}; }

 private:
  static constexpr std::size_t kInline = 240;

  void Widen(const char* first, const char* last) {
    const auto n = static_cast<std::size_t>(last - first);
    char16_t* out = Room(n);
    for (std::size_t k = 0; k < n; ++k) out[k] = static_cast<char16_t>(first[k]);
    size_ += n;
  }

  // Where `n` more code units go.
  char16_t* Room(std::size_t n) {
    if (size_ + n > capacity_) {
      const std::size_t capacity = std::max(size_ + n, capacity_ * 2);
      if (data_ == inline_) {
        heap_.assign(inline_, size_);
      }
      heap_.resize(capacity);
      data_ = heap_.data();
      capacity_ = capacity;
    }
    return data_ + size_;
  }

  char16_t inline_[kInline];
  char16_t* data_ = inline_;
  std::size_t size_ = 0;
  std::size_t capacity_ = kInline;
  String heap_;
};

// Appends the ASCII characters [first, last) as code units.
inline void AppendAscii(String& line, const char* first, const char* last) {
  char16_t wide[float_text::kMaxLength + 1];
  const auto n = static_cast<std::size_t>(last - first);
  for (std::size_t k = 0; k < n; ++k) wide[k] = static_cast<char16_t>(first[k]);
  line.append(wide, n);
}

// Appends " " and the value as FloatToText writes it.
inline void AppendFloat(String& line, double v) {
  char buffer[float_text::kMaxLength + 1];
  buffer[0] = ' ';
  AppendAscii(line, buffer, float_text::Format(v, buffer + 1));
}

// Appends " " and the value as IntToText writes it.
inline void AppendInt(String& line, int v) {
  char buffer[16];
  buffer[0] = ' ';
  AppendAscii(line, buffer, std::to_chars(buffer + 1, buffer + sizeof buffer, v).ptr);
}

// Appends the value in upper-case hexadecimal without leading zeros; a negative value is
// written as its 32-bit two's complement (-1 gives FFFFFFFF). The host reads layer groups and
// layers in this form.
inline void AppendHex(String& line, int v) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  auto bits = static_cast<std::uint32_t>(v);
  char16_t buffer[8];
  int n = 0;
  do {
    buffer[n++] = kDigits[bits & 0xFu];
    bits >>= 4;
  } while (bits != 0);
  while (n > 0) line += buffer[--n];
}

}  // namespace exchange_lines
