// The ANSI code page on POSIX: there is no system code page, so the host's own (932) stands in,
// or the number in M726_CODEPAGE, and iconv does the conversions.
#include <iconv.h>

#include <algorithm>
#include <bit>
#include <iterator>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/Encoding.h"
#include "platform/posix/Cp932Decoding.h"
#include "platform/TextScan.h"

namespace platform {

namespace {

using detail::FindNonAscii;

constexpr int kDefaultCodePage = 932;

// What a byte of another code page becomes when that code page does not define it.
constexpr char16_t kStandIn = 0xFFFD;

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

// UTF-16 in this machine's byte order, so that iconv writes straight into a std::u16string.
constexpr const char* kNativeUtf16 =
    std::endian::native == std::endian::big ? "UTF-16BE" : "UTF-16LE";

// Appends ASCII bytes to `out` as code units. They pass through a small buffer on the stack so
// that the text is written once: sizing it first would also zero it, a second pass over a
// buffer twice the size of the file.
void AppendAscii(std::string_view ascii, std::u16string& out) {
  char16_t buffer[2048];
  while (!ascii.empty()) {
    const std::size_t count = std::min(ascii.size(), std::size(buffer));
    for (std::size_t i = 0; i < count; ++i) {
      buffer[i] = static_cast<char16_t>(static_cast<unsigned char>(ascii[i]));
    }
    out.append(buffer, count);
    ascii.remove_prefix(count);
  }
}

// Whether every ASCII byte, on its own and from the initial shift state, decodes at once to the
// same code unit. Then a line of nothing but ASCII bytes that starts where a character starts
// decodes to its bytes, and may bypass iconv. It fails for the code pages where that does not
// hold: shift states entered through ASCII bytes (ISO-2022, UTF-7), ASCII lead bytes, and
// converters that hold a character back to compose it with a following accent (CP1258), whose
// output would otherwise come out in another order. The test has a converter of its own, so that
// what it leaves behind in one cannot reach a real conversion.
bool AsciiDecodesToItself(const std::string& codePageName) {
  Converter converter(kNativeUtf16, codePageName);
  if (!converter.ok()) return false;
  for (int b = 0; b < 0x80; ++b) {
    iconv(converter.get(), nullptr, nullptr, nullptr, nullptr);
    char byte = static_cast<char>(b);
    char16_t unit = 0;
    char* inPtr = &byte;
    std::size_t inLeft = 1;
    char* outPtr = reinterpret_cast<char*>(&unit);
    std::size_t outLeft = sizeof unit;
    if (iconv(converter.get(), &inPtr, &inLeft, &outPtr, &outLeft) ==
            static_cast<std::size_t>(-1) ||
        inLeft != 0 || outLeft != 0 || unit != b) {
      return false;
    }
  }
  return true;
}

// AsciiDecodesToItself for the code page in force, asked of iconv once per thread and code page.
bool AsciiPassesThrough(int codePage) {
  thread_local int knownCodePage = 0;
  thread_local bool passes = false;
  if (codePage != knownCodePage) {
    passes = AsciiDecodesToItself(IconvName(codePage));
    knownCodePage = codePage;
  }
  return passes;
}

// Decodes in[inPos, inEnd) through iconv and appends the result to `out`, by way of a buffer on
// the stack as in AppendAscii. Returns 0 when all of it was converted, else the errno that
// stopped it; `inPos` tells where.
int DecodeSome(iconv_t cd, std::string_view in, std::size_t& inPos, std::size_t inEnd,
               std::u16string& out) {
  char16_t buffer[2048];
  char* inPtr = const_cast<char*>(in.data()) + inPos;
  std::size_t inLeft = inEnd - inPos;
  while (true) {
    char* outPtr = reinterpret_cast<char*>(buffer);
    std::size_t outLeft = sizeof buffer;
    const std::size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    const int error = result == static_cast<std::size_t>(-1) ? errno : 0;
    out.append(buffer, (sizeof buffer - outLeft) / sizeof(char16_t));
    inPos = inEnd - inLeft;
    if (error != E2BIG) return error;
  }
}

// The index just past the first CR or LF at or after `pos`, or bytes.size().
std::size_t PastLineBreak(std::string_view bytes, std::size_t pos) {
  for (; pos < bytes.size(); ++pos) {
    if (bytes[pos] == '\n' || bytes[pos] == '\r') return pos + 1;
  }
  return pos;
}

// The index just past the last CR or LF in [from, to), or `from` when there is none.
std::size_t PastLastLineBreak(std::string_view bytes, std::size_t from, std::size_t to) {
  for (std::size_t pos = to; pos > from; --pos) {
    if (bytes[pos - 1] == '\n' || bytes[pos - 1] == '\r') return pos;
  }
  return from;
}

// Decodes the whole of `bytes`, the same as one iconv call over all of them would. Where ASCII
// passes through, only the lines that hold a byte above 0x7F go to iconv and the others are
// widened here: iconv costs tens of instructions per byte, and exchange files are nearly all
// ASCII. A line ends after a CR or LF, which no code page uses inside a character; should one
// do so all the same, iconv reports the cut character as incomplete and the piece handed to it
// grows to the next line break, so that the result stays that of a single call.
bool DecodeAnsi(iconv_t cd, std::string_view bytes, bool asciiPassesThrough,
                std::u16string& text) {
  // Room for one code unit a byte: exact for ASCII, more than enough for the double-byte code
  // pages.
  text.reserve(bytes.size());
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t end = bytes.size();
    if (asciiPassesThrough) {
      const std::size_t nonAscii = FindNonAscii(bytes, pos);
      if (nonAscii == bytes.size()) {
        AppendAscii(bytes.substr(pos), text);
        break;
      }
      const std::size_t lineStart = PastLastLineBreak(bytes, pos, nonAscii);
      AppendAscii(bytes.substr(pos, lineStart - pos), text);
      pos = lineStart;
      end = PastLineBreak(bytes, nonAscii);
    }
    while (true) {
      // EILSEQ: a byte the code page does not define; EINVAL: a character cut off at the end.
      // Either is read as a stand-in character and the rest of the file is read on, as the
      // Windows conversion does without its error flag.
      const int error = DecodeSome(cd, bytes, pos, end, text);
      if (error == 0) break;
      if (error == EINVAL && end != bytes.size()) {
        end = PastLineBreak(bytes, end);
        continue;
      }
      if (error != EILSEQ && error != EINVAL) return false;
      text.push_back(kStandIn);
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      pos = error == EINVAL ? end : pos + 1;
      if (pos == end) break;
    }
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
  const int codePage = AnsiCodePage();
  // The host's code page is read exactly as Windows reads it, stand-ins for undefined bytes
  // and pairs included.
  if (codePage == kDefaultCodePage) {
    out = detail::DecodeCp932(bytes);
    return true;
  }
  Converter converter(kNativeUtf16, IconvName(codePage));
  if (!converter.ok()) {
    // A code page that iconv does not know still reads plain ASCII; anything else is a
    // stand-in.
    out.clear();
    for (char byte : bytes) {
      out.push_back(static_cast<unsigned char>(byte) < 0x80 ? static_cast<char16_t>(byte)
                                                              : kStandIn);
    }
    return true;
  }
  std::u16string text;
  if (!DecodeAnsi(converter.get(), bytes, AsciiPassesThrough(codePage), text)) {
    return false;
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
