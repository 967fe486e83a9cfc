// Whole text files as lists of lines, the way the host's exchange files and the tool's own
// files are read and written.
#pragma once

// std::span below: below C++20 the compiler says so here and reads no further of this header,
// instead of stopping deep inside it.
#if __cplusplus < 202002L && !(defined(_MSVC_LANG) && _MSVC_LANG >= 202002L)
#error "JwwGaibu needs C++20: compile with -std=c++20 (the CMake target JwwGaibu::jwwgaibu asks for it)"
#else

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class TextEncoding {
  Ansi,     // no byte-order mark: the ANSI code page
  Utf8,     // EF BB BF
  Utf16LE,  // FF FE
  Utf16BE,  // FE FF
};

// Loads a whole file, told by its byte-order mark or else decoded from the ANSI code page, and
// splits it at CR LF, lone CR and lone LF; a NUL ends the text; a break at the very end gives no
// further empty line. Returns false, leaving `lines` empty, when the file cannot be opened, read
// or decoded. `encoding` receives what was found.
bool LoadTextLines(const std::u16string& fileName, std::vector<std::u16string>& lines,
                   TextEncoding& encoding);

// Loads a whole file of one's own that is UTF-8 unless its byte-order mark says otherwise
// (UTF-8 or UTF-16 with their marks), split into lines as LoadTextLines splits them. Read
// strictly, so that what is saved again is what the file held: false, leaving `lines` empty,
// when the file cannot be read, its bytes are not the encoding they claim (not UTF-8, an odd
// number of UTF-16 bytes, a lone surrogate) or it holds a NUL, which would end its text.
// `encoding` receives the mark found (Ansi: none).
bool LoadUtf8TextLines(const std::u16string& fileName, std::vector<std::u16string>& lines,
                       TextEncoding& encoding);

// The lines of LoadTextLines, by the same decoding and splitting rules, handed to `onLine` one
// at a time instead of kept as a list, for a reader that is done with a line once it has seen
// it. Each view is valid only during its call. The whole file is decoded before the first line
// is handed over, so a file that cannot be opened, read or decoded hands over nothing and
// returns false. `encoding` receives what was found, before the first line.
bool ForEachTextLine(const std::u16string& fileName, TextEncoding& encoding,
                     const std::function<void(std::u16string_view)>& onLine);

// Writes `lines` with CR LF after each, as UTF-8 with its mark (Utf8) or in the ANSI code page
// without a mark (Ansi; unmappable characters become '?'). The text goes to a temporary file in
// the same folder that is renamed over the target, so the target is either the complete new
// file or, on failure, removed (the temporary file too). Where that file cannot be made, the
// target is written in place, and removed (or, where it cannot be, left empty) when that write
// fails. Returns true when the whole file was written.
bool SaveTextLines(const std::u16string& fileName, std::span<const std::u16string> lines,
                   TextEncoding encoding);

}  // namespace platform

#endif  // C++20
