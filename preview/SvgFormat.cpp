// Numbers, colours and text as the SVG writer spells them.
#include "preview/SvgFormat.h"

#include <charconv>
#include <cmath>

namespace preview {
namespace {

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void AppendEscaped(std::string& out, char32_t c) {
  switch (c) {
    case U'&': out += "&amp;"; return;
    case U'<': out += "&lt;"; return;
    case U'>': out += "&gt;"; return;
    case U'"': out += "&quot;"; return;
    case U'\'': out += "&apos;"; return;
    default: break;
  }
  const bool allowed = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c < 0xD800) ||
                       (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
  AppendUtf8(out, allowed ? c : U'\uFFFD');
}

}  // namespace

void AppendNumber(std::string& out, double v) {
  // Thousandths of a pixel are far below what any renderer shows, and a fixed count of decimals
  // keeps the bytes the same from one run and one machine to the next.
  // Below 1e12 the thousandths are a whole number that a 64-bit integer holds exactly: its
  // digits are the ones the fixed notation below would write, found without it (pictures are
  // mostly numbers).
  if (std::fabs(v) < 1e12) {
    const auto thousandths = static_cast<long long>(std::round(v * 1000.0));
    if (thousandths == 0) {
      out += '0';
      return;
    }
    unsigned long long u = thousandths < 0 ? 0ULL - static_cast<unsigned long long>(thousandths)
                                           : static_cast<unsigned long long>(thousandths);
    char digits[24];
    int n = 0;
    unsigned fraction = static_cast<unsigned>(u % 1000);
    u /= 1000;
    do {
      digits[n++] = static_cast<char>('0' + u % 10);
      u /= 10;
    } while (u != 0);
    if (thousandths < 0) out += '-';
    while (n > 0) out += digits[--n];
    if (fraction != 0) {
      out += '.';
      for (unsigned place = 100; fraction != 0; place /= 10) {
        out += static_cast<char>('0' + fraction / place);
        fraction %= place;
      }
    }
    return;
  }
  // Beyond 1e12 a double holds no thousandths to round, and scaling would only add error.
  double rounded = std::fabs(v) < 1e12 ? std::round(v * 1000.0) / 1000.0 : v;
  if (rounded == 0.0) rounded = 0.0;         // no "-0"
  char buffer[400];                          // the longest finite double in fixed notation
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, rounded,
                                 std::chars_format::fixed, 3);
  if (ec != std::errc()) {
    out += '0';
    return;
  }
  std::string_view text(buffer, static_cast<size_t>(end - buffer));
  while (text.back() == '0') text.remove_suffix(1);
  if (text.back() == '.') text.remove_suffix(1);
  out += text;
}

std::string Number(double v) {
  std::string out;
  AppendNumber(out, v);
  return out;
}

std::string RgbColour(int rgb) {
  if (rgb < 0 || rgb > 0xFFFFFF) rgb = 0;
  static const char kHex[] = "0123456789abcdef";
  const int parts[3] = {rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF};
  std::string out = "#";
  for (int p : parts) {
    out += kHex[p >> 4];
    out += kHex[p & 0xF];
  }
  return out;
}

std::string XmlText(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendXmlText(out, text);
  return out;
}

void AppendXmlText(std::string& out, std::u16string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    AppendEscaped(out, c);  // a lone surrogate is refused there
  }
}

}  // namespace preview
