// How the picture spells numbers and colours: a fixed number of decimals so that the same
// drawing gives the same bytes, never "-0", and colours out of range as black.
#include <gtest/gtest.h>

#include <string>

#include "preview/SvgFormat.h"

namespace {

TEST(SvgFormat, NumbersInThousandths) {
  const struct {
    double v;
    const char* text;
  } cases[] = {
      {0.0, "0"},          {-0.0, "0"},           {12.5, "12.5"},       {-3.1254, "-3.125"},
      {0.0005, "0.001"},   {-0.0004, "0"},        {1.9999, "2"},        {800, "800"},
      {72.72727, "72.727"}, {1e20, "100000000000000000000"}, {-2.5e-7, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(preview::Number(c.v), c.text) << c.v;
}

TEST(SvgFormat, ColoursAsHex) {
  const struct {
    int rgb;
    const char* text;
  } cases[] = {
      {0, "#000000"},        {255, "#ff0000"},  {65280, "#00ff00"}, {16711680, "#0000ff"},
      {0xC0C000, "#00c0c0"}, {-1, "#000000"},   {0x1000000, "#000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(preview::RgbColour(c.rgb), c.text) << c.rgb;
}

TEST(SvgFormat, TextEscapedForXml) {
  EXPECT_EQ(preview::XmlText(u"a<b>&\"c'"), "a&lt;b&gt;&amp;&quot;c&apos;");
  EXPECT_EQ(preview::XmlText(u"作図\t"), "作図\t");
  EXPECT_EQ(preview::XmlText(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
  EXPECT_EQ(preview::XmlText(std::u16string(1, char16_t(0x0B))), "\xEF\xBF\xBD");
}

}  // namespace
