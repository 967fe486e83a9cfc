// Reading a file a piece at a time on Windows (see platform/FileChunks.h), through the
// wide-character file API as every other file of the platform.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <memory>

#include "platform/FileChunks.h"

namespace platform::detail {

bool ReadFileChunks(const std::u16string& fileName,
                    const std::function<bool(std::string_view)>& onChunk) {
  // Shared as ReadFileBytes opens it: the host may hold the file open. A folder does not open
  // without FILE_FLAG_BACKUP_SEMANTICS and so fails here.
  const std::wstring wide(fileName.begin(), fileName.end());
  const HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const std::unique_ptr<char[]> buffer(new char[kFileChunkSize]);
  bool ok = true;
  bool atEnd = false;
  while (ok && !atEnd) {
    std::size_t used = 0;
    while (used < kFileChunkSize) {
      DWORD got = 0;
      if (!ReadFile(file, buffer.get() + used, static_cast<DWORD>(kFileChunkSize - used), &got,
                    nullptr)) {
        ok = false;
        break;
      }
      if (got == 0) {
        atEnd = true;
        break;
      }
      used += got;
    }
    if (ok && used > 0 && !onChunk(std::string_view(buffer.get(), used))) break;
  }
  CloseHandle(file);
  return ok;
}

}  // namespace platform::detail
