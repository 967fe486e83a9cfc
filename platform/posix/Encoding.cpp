// The ANSI code page on POSIX: there is no system code page, so the host's own (932) stands in,
// or the number in M726_CODEPAGE, and iconv does the conversions.
#include <iconv.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "platform/Encoding.h"

namespace platform {

namespace {

constexpr int kDefaultCodePage = 932;

// The iconv name of a Windows code page number; glibc knows them as "CP<n>", except UTF-8.
std::string IconvName(int codePage) {
  if (codePage == 65001) return "UTF-8";
  return "CP" + std::to_string(codePage);
}

// One conversion descriptor, closed on every path.
class Converter {
 public:
  Converter(const std::string& to, const std::string& from)
      : cd_(iconv_open(to.c_str(), from.c_str())) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

std::string Utf16LEBytes(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

bool IsAscii(std::string_view bytes) {
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// Runs iconv over `in` into `out`, growing `out` as needed. Returns 0 when all input was
// converted, else the errno that stopped it; `inPos` tells where.
int ConvertSome(iconv_t cd, std::string_view in, std::size_t& inPos, std::string& out) {
  char* inPtr = const_cast<char*>(in.data()) + inPos;
  std::size_t inLeft = in.size() - inPos;
  while (true) {
    const std::size_t used = out.size();
    out.resize(used + inLeft * 4 + 16);
    char* outPtr = out.data() + used;
    std::size_t outLeft = out.size() - used;
    const std::size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    const int error = result == static_cast<std::size_t>(-1) ? errno : 0;
    out.resize(out.size() - outLeft);
    inPos = in.size() - inLeft;
    if (error != E2BIG) return error;
  }
}

}  // namespace

int AnsiCodePage() {
  // Read at each call, so that a test can change the variable; the conversions happen once per
  // file, which makes the cost nothing.
  const char* value = std::getenv("M726_CODEPAGE");
  if (value == nullptr) return kDefaultCodePage;
  const char* end = value + std::strlen(value);
  int codePage = 0;
  const auto [ptr, ec] = std::from_chars(value, end, codePage);
  if (ec != std::errc() || ptr != end || codePage <= 0 || codePage > 65535) {
    return kDefaultCodePage;
  }
  return codePage;
}

bool AnsiToUtf16(std::string_view bytes, std::u16string& out) {
  Converter converter("UTF-16LE", IconvName(AnsiCodePage()));
  if (!converter.ok()) {
    // A code page that iconv does not know still reads plain ASCII.
    if (!IsAscii(bytes)) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
  }
  std::string utf16;
  std::size_t inPos = 0;
  // EILSEQ: a byte the code page does not define; EINVAL: a lead byte cut off at the end.
  if (ConvertSome(converter.get(), bytes, inPos, utf16) != 0) return false;
  std::u16string text(utf16.size() / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    text[i] = static_cast<char16_t>(static_cast<unsigned char>(utf16[2 * i]) |
                                    (static_cast<unsigned char>(utf16[2 * i + 1]) << 8));
  }
  out = std::move(text);
  return true;
}

std::string Utf16ToAnsi(std::u16string_view text) {
  const std::string in = Utf16LEBytes(text);
  std::string out;
  Converter converter(IconvName(AnsiCodePage()), "UTF-16LE");
  if (!converter.ok()) {
    for (char16_t unit : text) {
      if (unit < 0x80) {
        out.push_back(static_cast<char>(unit));
      } else if (unit < 0xDC00 || unit > 0xDFFF) {
        out.push_back('?');  // the low half of a pair was counted with its high half
      }
    }
    return out;
  }
  std::size_t inPos = 0;
  while (inPos < in.size()) {
    const int error = ConvertSome(converter.get(), in, inPos, out);
    if (error == 0) break;
    // The character at inPos has no place in the code page (or is half a surrogate pair):
    // it becomes '?', a surrogate pair counting as one character.
    out.push_back('?');
    const auto unitAt = [&](std::size_t pos) {
      return static_cast<char16_t>(static_cast<unsigned char>(in[pos]) |
                                   (static_cast<unsigned char>(in[pos + 1]) << 8));
    };
    const char16_t unit = unitAt(inPos);
    const bool pair = unit >= 0xD800 && unit <= 0xDBFF && inPos + 4 <= in.size() &&
                      unitAt(inPos + 2) >= 0xDC00 && unitAt(inPos + 2) <= 0xDFFF;
    inPos += pair ? 4 : 2;
  }
  // Return a stateful code page to its initial shift state.
  std::size_t used = out.size();
  out.resize(used + 16);
  char* outPtr = out.data() + used;
  std::size_t outLeft = 16;
  iconv(converter.get(), nullptr, nullptr, &outPtr, &outLeft);
  out.resize(out.size() - outLeft);
  return out;
}

}  // namespace platform
