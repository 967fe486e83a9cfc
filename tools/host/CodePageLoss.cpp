// Finding the texts that the ANSI code page cannot carry, by a round trip through it: a
// character that it lacks comes back as "?", and one that it maps to a look-alike (Windows'
// best fit: a full-width letter to its half-width one) comes back changed, which is a loss too.
#include "tools/host/CodePageLoss.h"

#include "platform/Encoding.h"

namespace host {

namespace {

constexpr int kHostCodePage = 932;

}  // namespace

std::string CodePageLoss(const std::vector<HandedText>& texts) {
  const int codePage = platform::AnsiCodePage();
  if (codePage == kHostCodePage) return std::string();
  for (const HandedText& handed : texts) {
    String back;
    if (platform::AnsiToUtf16(platform::Utf16ToAnsi(handed.text), back) && back == handed.text) {
      continue;
    }
    return "the ANSI code page of this system is " + std::to_string(codePage) +
           ", not 932 as on a Japanese Windows, and cannot carry every character of " +
           handed.what + " \"" + platform::U8(handed.text) +
           "\": it would reach the transform as \"" + platform::U8(back) + "\"";
  }
  return std::string();
}

std::string CodePageLossMessage(const std::string& loss, bool allowed) {
  if (allowed) return loss + "; going on, as --allow-lost-characters asks";
  return loss +
         "; the transform was not run, and the drawing file is left as it is. Run under a Japanese "
         "locale (code page 932), hand the drawing over in UTF-8 (--utf8), or give "
         "--allow-lost-characters to let the characters become \"?\"";
}

}  // namespace host
