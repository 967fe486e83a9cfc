// Reading the lines of a big text file without holding the file: its bytes come a piece at a
// time (platform/FileChunks.h), are decoded a line at a time and handed over as lines, so that
// a reader that keeps what it reads in a form of its own (the drawing state) never has the
// file's bytes, its decoded text and its own records all in memory at once.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/TextFile.h"

namespace platform {

// The lines of ForEachTextLine, by the same decoding and splitting rules and with the same
// result. The file is read twice: once to find out whether all of it decodes (so that a file
// that does not hands over nothing and returns false, as ForEachTextLine does), and once to hand
// the lines over. Files with a UTF-16 mark, and files in a code page that does not decode ASCII
// bytes to themselves, are not split before decoding: they go through ForEachTextLine whole.
// Should the file change between the two readings, the lines of the second are handed over up
// to the first that does not decode, and the result is false.
bool ForEachTextLineStreamed(const std::u16string& fileName, TextEncoding& encoding,
                             const std::function<void(std::u16string_view)>& onLine);

// The lines, encoding and result that ForEachTextLineStreamed gives for a file holding exactly
// `bytes`, by the same steps, read from memory instead (a reader fed from a buffer, such as the
// fuzz targets, which then never touch the disk).
bool ForEachTextLineOfBytes(std::string_view bytes, TextEncoding& encoding,
                            const std::function<void(std::u16string_view)>& onLine);

}  // namespace platform
