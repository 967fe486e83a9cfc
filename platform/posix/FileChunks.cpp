// Reading a file a piece at a time on POSIX (see platform/FileChunks.h).
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/Encoding.h"
#include "platform/FileChunks.h"

namespace platform::detail {

// Short reads are gathered until the buffer is full, so only the last piece can be smaller than
// kFileChunkSize; an empty file gives no call.
bool ReadFileChunks(const std::u16string& fileName,
                    const std::function<bool(std::string_view)>& onChunk) {
  const int fd = ::open(Utf16ToUtf8(fileName).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const std::unique_ptr<char[]> buffer(new char[kFileChunkSize]);
  bool ok = true;
  bool atEnd = false;
  while (ok && !atEnd) {
    std::size_t used = 0;
    while (used < kFileChunkSize) {
      const ssize_t count = ::read(fd, buffer.get() + used, kFileChunkSize - used);
      if (count > 0) {
        used += static_cast<std::size_t>(count);
      } else if (count == 0) {
        atEnd = true;
        // `used` may be 0 here, when the size is an exact multiple of kFileChunkSize.
        break;
      } else if (errno != EINTR) {
        // EINTR instead retries at the same offset; other errors drop the partly filled piece.
        ok = false;  // also EISDIR for a folder
        break;
      }
    }
    // Stopping early leaves `ok` true. The view lasts only until the next piece overwrites the
    // buffer.
    if (ok && used > 0 && !onChunk(std::string_view(buffer.get(), used))) break;
  }
  ::close(fd);
  return ok;
}

}  // namespace platform::detail
