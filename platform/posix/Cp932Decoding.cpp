// Windows' conversion of code page 932 without MB_ERR_INVALID_CHARS, rebuilt on iconv:
// - a lead byte (81..9F, E0..FC) takes the next byte with it whatever that byte is, a line
//   break included, unless it is a NUL or there is none; a pair that the code page does not
//   define, and a lead byte left alone, become U+30FB (the code page's default character);
// - the single bytes without a character become 80 -> U+0080, A0 -> U+F8F0, FD..FF -> U+F8F1..
//   U+F8F3.
// The table of every pair is built once from iconv, which agrees with Windows on every pair
// that the code page defines.
#include "platform/posix/Cp932Decoding.h"

#include <iconv.h>

#include <array>
#include <bit>
#include <cstddef>

namespace platform::detail {

namespace {

constexpr char16_t kDefaultCharacter = 0x30FB;

bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// The character of the single byte `b` that is not a lead byte.
char16_t SingleByteCharacter(unsigned char b) {
  if (b < 0x80) return b;
  if (b >= 0xA1 && b <= 0xDF) return static_cast<char16_t>(0xFF61 + (b - 0xA1));  // half-width
  if (b == 0x80) return 0x0080;
  if (b == 0xA0) return 0xF8F0;
  return static_cast<char16_t>(0xF8F1 + (b - 0xFD));  // FD, FE, FF
}

// The characters of every lead byte (index lead - 0x80) with every second byte.
using PairTable = std::array<std::array<char16_t, 256>, 128>;

PairTable MakePairTable() {
  PairTable table{};
  for (auto& row : table) row.fill(kDefaultCharacter);
  constexpr const char* kNativeUtf16 =
      std::endian::native == std::endian::big ? "UTF-16BE" : "UTF-16LE";
  const iconv_t cd = iconv_open(kNativeUtf16, "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return table;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsLeadByte(static_cast<unsigned char>(lead))) continue;
    for (int trail = 1; trail < 256; ++trail) {
      char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      char16_t out[2] = {};
      char* inPtr = in;
      std::size_t inLeft = sizeof in;
      char* outPtr = reinterpret_cast<char*>(out);
      std::size_t outLeft = sizeof out;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      const std::size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
      if (result != static_cast<std::size_t>(-1) && inLeft == 0 &&
          outLeft == sizeof out - sizeof(char16_t)) {
        table[lead - 0x80][trail] = out[0];
      }
    }
  }
  iconv_close(cd);
  return table;
}

const PairTable& Pairs() {
  static const PairTable table = MakePairTable();
  return table;
}

}  // namespace

std::u16string DecodeCp932(std::string_view bytes) {
  std::u16string text;
  // One code unit a byte at most: exact for ASCII, more than enough for pairs.
  text.reserve(bytes.size());
  const std::size_t size = bytes.size();
  std::size_t i = 0;
  while (i < size) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (!IsLeadByte(b)) {
      text.push_back(SingleByteCharacter(b));
      ++i;
      continue;
    }
    const auto next = i + 1 < size ? static_cast<unsigned char>(bytes[i + 1]) : 0;
    if (next == 0) {
      text.push_back(kDefaultCharacter);
      ++i;
      continue;
    }
    text.push_back(Pairs()[b - 0x80][next]);
    i += 2;
  }
  return text;
}

}  // namespace platform::detail
