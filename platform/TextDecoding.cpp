// Byte-order marks, UTF-16 byte orders and the line rules of text files, free of any
// operating-system call so that both backends read and write the same bytes.
#include "platform/TextDecoding.h"

#include <cstdint>
#include <cstring>

#include "platform/Encoding.h"
#include "platform/LineEncoding.h"
#include "platform/TextScan.h"

namespace platform::detail {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEMark = "\xFF\xFE";
constexpr std::string_view kUtf16BEMark = "\xFE\xFF";

void AppendUtf16Bytes(std::u16string_view text, bool bigEndian, std::string& out) {
  for (char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    out.push_back(bigEndian ? high : low);
    out.push_back(bigEndian ? low : high);
  }
}

}  // namespace

TextEncoding DetectEncoding(std::string_view bytes, std::size_t& markLength) {
  if (bytes.starts_with(kUtf8Mark)) {
    markLength = kUtf8Mark.size();
    return TextEncoding::Utf8;
  }
  if (bytes.starts_with(kUtf16LEMark)) {
    markLength = kUtf16LEMark.size();
    return TextEncoding::Utf16LE;
  }
  if (bytes.starts_with(kUtf16BEMark)) {
    markLength = kUtf16BEMark.size();
    return TextEncoding::Utf16BE;
  }
  markLength = 0;
  return TextEncoding::Ansi;
}

bool DecodeUtf16(std::string_view bytes, bool bigEndian, std::u16string& out) {
  std::u16string text(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto first = static_cast<unsigned char>(bytes[2 * i]);
    const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
    text[i] = bigEndian ? static_cast<char16_t>((first << 8) | second)
                        : static_cast<char16_t>((second << 8) | first);
  }
  out = std::move(text);
  return true;
}

bool DecodeText(std::string_view bytes, AnsiDecoder decodeAnsi, std::u16string& text,
                TextEncoding& encoding) {
  std::size_t markLength = 0;
  encoding = DetectEncoding(bytes, markLength);
  const std::string_view body = bytes.substr(markLength);
  switch (encoding) {
    case TextEncoding::Utf8:
      return Utf8ToUtf16(body, text);
    case TextEncoding::Utf16LE:
      return DecodeUtf16(body, false, text);
    case TextEncoding::Utf16BE:
      return DecodeUtf16(body, true, text);
    case TextEncoding::Ansi:
      break;
  }
  return decodeAnsi(body, text);
}

namespace {

// The one splitter behind SplitLines and ForEachLine, a template so that SplitLines pays no
// indirect call per line. The NUL is met on the way rather than looked for first: a CR right
// before it is a lone CR, as it would be at the end of the text.
template <class OnLine>
void SplitEach(std::u16string_view text, OnLine&& onLine) {
  const char16_t* const first = text.data();
  const char16_t* const last = first + text.size();
  const char16_t* start = first;
  const char16_t* p = FindControlUnit(first, last);
  for (; p != last; p = FindControlUnit(p + 1, last)) {
    if (*p == u'\0') break;
    if (*p != u'\n' && *p != u'\r') continue;
    onLine(std::u16string_view(start, static_cast<std::size_t>(p - start)));
    if (*p == u'\r' && p + 1 != last && p[1] == u'\n') ++p;
    start = p + 1;
  }
  // `p` is the NUL or the end of the text; a break right before it opens no further line.
  if (start != p) onLine(std::u16string_view(start, static_cast<std::size_t>(p - start)));
}

}  // namespace

std::vector<std::u16string> SplitLines(std::u16string_view text) {
  // The lines are counted first, so that the list is allocated once: a big drawing has millions
  // of lines, and a growing list would move them over and over and leave up to half of its room
  // unused.
  std::size_t count = 0;
  SplitEach(text, [&count](std::u16string_view) { ++count; });
  std::vector<std::u16string> lines;
  lines.reserve(count);
  SplitEach(text, [&lines](std::u16string_view line) { lines.emplace_back(line); });
  return lines;
}

void ForEachLine(std::u16string_view text,
                 const std::function<void(std::u16string_view)>& onLine) {
  SplitEach(text, onLine);
}

std::string EncodeLines(std::span<const std::u16string> lines, TextEncoding encoding,
                        AnsiEncoder encodeAnsi) {
  return EncodeLinesQuickly(lines, encoding, encodeAnsi);
}

std::string EncodeLinesAtOnce(std::span<const std::u16string> lines, TextEncoding encoding,
                              AnsiEncoder encodeAnsi) {
  std::string out;
  switch (encoding) {
    case TextEncoding::Utf8:
      out += kUtf8Mark;
      for (const std::u16string& line : lines) out += Utf16ToUtf8(line) + "\r\n";
      break;
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
      const bool bigEndian = encoding == TextEncoding::Utf16BE;
      out += bigEndian ? kUtf16BEMark : kUtf16LEMark;
      for (const std::u16string& line : lines) {
        AppendUtf16Bytes(line, bigEndian, out);
        AppendUtf16Bytes(u"\r\n", bigEndian, out);
      }
      break;
    }
    case TextEncoding::Ansi:
      // One conversion for the whole text keeps a stateful code page's shifts consistent.
      std::u16string text;
      for (const std::u16string& line : lines) text += line + u"\r\n";
      out = encodeAnsi(text);
      break;
  }
  return out;
}

}  // namespace platform::detail
