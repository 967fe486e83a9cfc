// Encoding saved lines with an ASCII shortcut (see LineEncoding.h).
#include "platform/LineEncoding.h"

#include <cstddef>

#include "platform/Encoding.h"

namespace platform::detail {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool IsAscii(std::u16string_view line) {
  char16_t high = 0;
  for (char16_t c : line) high |= c;  // one OR per unit, which the compiler vectorises
  return high < 0x80;
}

void AppendAsciiLine(std::u16string_view line, std::string& out) {
  const std::size_t used = out.size();
  out.resize(used + line.size() + 2);
  char* p = out.data() + used;
  for (char16_t c : line) *p++ = static_cast<char>(c);
  p[0] = '\r';
  p[1] = '\n';
}

// Whether converting lines a run at a time gives the bytes of one conversion of the whole
// text: ASCII must come out as itself, and a line that holds other characters must leave the
// converter as it found it once its CR LF is through (a shift state returned to ASCII, nothing
// held back), so that what follows converts alike in both ways.
bool ConvertsLineByLine(AnsiEncoder encodeAnsi) {
  std::u16string ascii;
  for (char16_t c = 1; c < 0x80; ++c) ascii += c;
  if (encodeAnsi(ascii) != std::string(ascii.begin(), ascii.end())) return false;
  const std::u16string other = u"\u3042\u00E9\u20AC\r\n";
  const std::string alone = encodeAnsi(other);
  return encodeAnsi(other + u"a\r\n") == alone + "a\r\n" &&
         encodeAnsi(u"a\r\n" + other) == "a\r\n" + alone;
}

// ConvertsLineByLine for the code page in force, asked once per code page and encoder.
bool ConvertsLineByLineCached(AnsiEncoder encodeAnsi) {
  thread_local int knownCodePage = 0;
  thread_local AnsiEncoder knownEncoder = nullptr;
  thread_local bool answer = false;
  const int codePage = AnsiCodePage();
  if (codePage != knownCodePage || encodeAnsi != knownEncoder) {
    answer = ConvertsLineByLine(encodeAnsi);
    knownCodePage = codePage;
    knownEncoder = encodeAnsi;
  }
  return answer;
}

std::size_t TotalLength(std::span<const std::u16string> lines) {
  std::size_t total = 0;
  for (const std::u16string& line : lines) total += line.size() + 2;
  return total;
}

}  // namespace

std::string EncodeLinesQuickly(std::span<const std::u16string> lines, TextEncoding encoding,
                               AnsiEncoder encodeAnsi) {
  if (encoding == TextEncoding::Utf8) {
    std::string out;
    out.reserve(kUtf8Mark.size() + TotalLength(lines));
    out += kUtf8Mark;
    for (const std::u16string& line : lines) {
      if (IsAscii(line)) {
        AppendAsciiLine(line, out);
      } else {
        out += Utf16ToUtf8(line);
        out += "\r\n";
      }
    }
    return out;
  }
  if (encoding != TextEncoding::Ansi || !ConvertsLineByLineCached(encodeAnsi)) {
    return EncodeLinesAtOnce(lines, encoding, encodeAnsi);
  }
  std::string out;
  out.reserve(TotalLength(lines));
  std::u16string run;  // consecutive lines that are not all ASCII, converted together
  auto flush = [&] {
    if (run.empty()) return;
    out += encodeAnsi(run);
    run.clear();
  };
  for (const std::u16string& line : lines) {
    if (IsAscii(line)) {
      flush();
      AppendAsciiLine(line, out);
    } else {
      run += line;
      run += u"\r\n";
    }
  }
  flush();
  return out;
}

}  // namespace platform::detail
