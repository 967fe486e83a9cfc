// The portable half of text files, used by every backend's TextFile.cpp: telling the encoding
// by the byte-order mark, decoding to UTF-16, splitting into lines, and encoding lines for
// saving. The ANSI code page is the backend's business and comes in through function hooks.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextFile.h"

namespace platform::detail {

using AnsiDecoder = bool (*)(std::string_view bytes, std::u16string& out);
using AnsiEncoder = std::string (*)(std::u16string_view text);

// The encoding told by the first bytes; `markLength` receives the length of the mark (0 for
// Ansi, which has none).
TextEncoding DetectEncoding(std::string_view bytes, std::size_t& markLength);

// UTF-16 code units from bytes of one byte order. A last byte without its partner (an odd byte
// count) is left out, as Windows reads such a file, so the rest of the file is still read.
bool DecodeUtf16(std::string_view bytes, bool bigEndian, std::u16string& out);

// Decodes a whole file's bytes by its mark (the mark is not part of the text). False, with
// `text` untouched, when the bytes after a UTF-8 mark are not UTF-8 (the ANSI code page and
// UTF-16 are read leniently, as Windows reads them); `encoding` is set either way.
bool DecodeText(std::string_view bytes, AnsiDecoder decodeAnsi, std::u16string& text,
                TextEncoding& encoding);

// Lines ending at CR LF, lone CR or lone LF. A NUL ends the text; a break at the very end opens
// no further line, so an empty text has no lines and "a\r\n\r\n" has "a" and "".
std::vector<std::u16string> SplitLines(std::u16string_view text);

// The lines of SplitLines, in order, each handed to `onLine` as a view into `text` that is valid
// only during the call. SplitLines is made from this, so both split alike.
void ForEachLine(std::u16string_view text,
                 const std::function<void(std::u16string_view)>& onLine);

// The file's bytes: the mark of `encoding` (none for Ansi), then every line followed by CR LF.
std::string EncodeLines(std::span<const std::u16string> lines, TextEncoding encoding,
                        AnsiEncoder encodeAnsi);

}  // namespace platform::detail
