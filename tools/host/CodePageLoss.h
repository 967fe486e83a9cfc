// What the system's ANSI code page would take from the texts that the host hands a transform in
// it (the exchange file without --utf8, the typed values): every character that it cannot hold
// arrives as "?". On code page 932, the host's own, that is what the host itself does; on any
// other (an English or German Windows, Wine in its default locale) a Japanese drawing and the
// host's font name would come back as question marks, and a drawing written back would keep
// them. The stand-in says so before it hands such a text over, and goes on only when asked to.
#pragma once

#include <string>
#include <vector>

#include "common/MyFunc.h"

namespace host {

// One text that is to be handed over in the ANSI code page, and what it is for the user
// ("the font name", "the drawing line", "the typed value").
struct HandedText {
  std::string what;
  String text;
};

// "" when the ANSI code page is 932, or when every text comes back from it as it went in;
// otherwise a sentence that names the code page and the first text that does not, with what it
// would arrive as.
std::string CodePageLoss(const std::vector<HandedText>& texts);

// The whole message for a loss found by CodePageLoss: the loss, then either that the session
// goes on as the user asked (`allowed`) or that the transform was not run and the drawing file
// is left as it is, with the ways out.
std::string CodePageLossMessage(const std::string& loss, bool allowed);

}  // namespace host
