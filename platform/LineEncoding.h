// Encoding the lines of a save into the file's bytes, with a shortcut for ASCII lines: an
// answer of a big drawing is millions of lines of digits, blanks and keys, and converting them
// through the code page's converter costs far more than copying them.
#pragma once

#include <span>
#include <string>

#include "platform/TextDecoding.h"

namespace platform::detail {

// The bytes of EncodeLines (the mark of `encoding`, then every line followed by CR LF), the
// same byte for byte. ASCII lines are narrowed here; the others go to UTF-8 or, a run of them
// at a time, to `encodeAnsi`, where that code page encodes ASCII as itself and ends every line
// in its initial state (asked of the converter once per code page). A code page for which that
// does not hold gets the whole text in one conversion.
std::string EncodeLinesQuickly(std::span<const std::u16string> lines, TextEncoding encoding,
                               AnsiEncoder encodeAnsi);

// The same bytes from one conversion of the whole text (the way for UTF-16 and for code pages
// that carry a state from line to line).
std::string EncodeLinesAtOnce(std::span<const std::u16string> lines, TextEncoding encoding,
                              AnsiEncoder encodeAnsi);

}  // namespace platform::detail
