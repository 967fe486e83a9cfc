// Whole files as a sequence of pieces: the operating-system half of reading a big file without
// holding all of its bytes at once. Each backend defines it in its FileChunks.cpp.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace platform::detail {

// The size of the pieces: every piece but the last holds exactly this many bytes.
inline constexpr std::size_t kFileChunkSize = std::size_t{1} << 20;

// Backend. Reads the file from its start to its end, handing the bytes to `onChunk` a piece at
// a time, in order; a piece is valid only during its call, and `onChunk` returns false to stop
// early. False when the file cannot be opened or a read fails (a folder cannot be read); true
// when it was read to its end or `onChunk` stopped it.
bool ReadFileChunks(const std::u16string& fileName,
                    const std::function<bool(std::string_view)>& onChunk);

}  // namespace platform::detail
