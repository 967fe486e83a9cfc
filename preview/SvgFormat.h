// How values are spelled in the picture: numbers with a fixed number of decimals (the same
// drawing always gives the same bytes), colours as #rrggbb, and text escaped for XML.
#pragma once

#include <string>
#include <string_view>

namespace preview {

// A coordinate or length rounded to thousandths, without trailing zeros ("12.5", "0", "-3.125").
// Never "-0". The value must be finite.
void AppendNumber(std::string& out, double v);
std::string Number(double v);

// "#rrggbb" of an RGB value red + green*256 + blue*65536; a value outside 0..FFFFFF is black,
// as the host reads a solid colour out of range.
std::string RgbColour(int rgb);

// UTF-16 text as UTF-8 for XML character data and attribute values: & < > " ' become
// references, and every code unit that XML 1.0 cannot hold (controls other than tab, LF and CR,
// unpaired surrogates, U+FFFE, U+FFFF) becomes U+FFFD, so that any stored text gives a
// well-formed document.
std::string XmlText(std::u16string_view text);
// XmlText appended to `out`.
void AppendXmlText(std::string& out, std::u16string_view text);

}  // namespace preview
