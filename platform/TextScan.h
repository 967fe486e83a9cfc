// Word-at-a-time scans over the bytes and code units of a text. Exchange files are nearly all
// ASCII and their lines long, so the decoders and the line splitters look at eight bytes or
// four code units at once and only step one by one near what they are looking for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace platform::detail {

// The index of the first byte at or after `pos` that is not ASCII, or bytes.size().
inline std::size_t FindNonAscii(std::string_view bytes, std::size_t pos) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  for (; pos + 8 <= bytes.size(); pos += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + pos, sizeof word);
    if ((word & kHighBits) != 0) break;
  }
  while (pos < bytes.size() && static_cast<unsigned char>(bytes[pos]) < 0x80) ++pos;
  return pos;
}

// The first code unit in [p, last) below 0x0E, the range that holds NUL, LF and CR, or `last`.
// Four code units are tested at a time (the classic "has a lane less than n" word trick).
inline const char16_t* FindControlUnit(const char16_t* p, const char16_t* last) {
  constexpr std::uint64_t kLaneOnes = 0x0001000100010001u;
  constexpr std::uint64_t kLaneHighBits = 0x8000800080008000u;
  constexpr std::uint64_t kBound = 0x0E;
  while (last - p >= 4) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if (((word - kLaneOnes * kBound) & ~word & kLaneHighBits) != 0) break;
    p += 4;
  }
  while (p != last && *p >= kBound) ++p;
  return p;
}

}  // namespace platform::detail
