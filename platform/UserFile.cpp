// The part of saving a user's file that is the same on every system.
#include "platform/UserFile.h"

#include <random>

#include "platform/Encoding.h"
#include "platform/TextDecoding.h"
#include "platform/UserFileNames.h"

namespace platform {

namespace detail {

std::u16string NewTemporaryTag() {
  static constexpr char16_t kAlphabet[] =
      u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  constexpr std::size_t kLetters = sizeof kAlphabet / sizeof kAlphabet[0] - 1;
  std::random_device source;
  std::u16string tag;
  // Two draws of 32 bits give eight letters of 62 (about 47 bits of the 64).
  unsigned long long bits = (static_cast<unsigned long long>(source()) << 32) ^ source();
  for (int i = 0; i < 8; ++i) {
    tag += kAlphabet[bits % kLetters];
    bits /= kLetters;
  }
  return tag;
}

std::u16string TemporaryLeafName(std::u16string_view name, std::u16string_view tag,
                                 bool shortForm) {
  std::u16string leaf = u".";
  if (!shortForm) {
    leaf += name;
    leaf += u'.';
  }
  leaf += tag;
  leaf += u".m726-tmp";
  return leaf;
}

}  // namespace detail

bool SaveUserTextLines(const std::u16string& fileName, std::span<const std::u16string> lines,
                       TextEncoding encoding, std::string& reason) {
  const std::string bytes = detail::EncodeLines(lines, encoding, Utf16ToAnsi);
  const auto produce = [&bytes](std::ostream& out) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  };
  return SaveUserFile(fileName, produce, reason);
}

}  // namespace platform
