// The bytes of text files on Windows, through the wide-character file API so that any folder
// name works whatever the code page. Saving goes through a temporary file in the target's folder
// and a replacing move, so that the host, which reads the file after the tool has ended, sees
// either the whole new file or none at all; where no such file can be made, the target is
// written in place.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/win32/FileHandle.h"

#include <string_view>

#include "platform/FileBytes.h"

namespace platform::detail {

namespace {

std::wstring Wide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

// ReadFile and WriteFile take a DWORD count; larger spans go in pieces of this size.
constexpr std::size_t kLargestTransfer = std::size_t{1} << 30;

using win32::FileHandle;

// Reads into [data, data + size) until it is full or the file ends; false on a read error.
bool ReadInto(HANDLE file, char* data, std::size_t size, std::size_t& used) {
  used = 0;
  while (used < size) {
    const DWORD chunk =
        static_cast<DWORD>(size - used < kLargestTransfer ? size - used : kLargestTransfer);
    DWORD got = 0;
    if (!ReadFile(file, data + used, chunk, &got, nullptr)) return false;
    if (got == 0) break;
    used += got;
  }
  return true;
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk =
        static_cast<DWORD>(bytes.size() < kLargestTransfer ? bytes.size() : kLargestTransfer);
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

}  // namespace

bool ReadFileBytes(const std::u16string& fileName, std::string& bytes) {
  // Others may read and even write the file meanwhile, as the host has it open; a folder of
  // that name does not open without FILE_FLAG_BACKUP_SEMANTICS and so fails here.
  FileHandle file(CreateFileW(Wide(fileName).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.ok()) return false;
  // One buffer of the size the file has now, filled in as few reads as the system allows: a
  // buffer grown piece by piece would, at its last doubling, hold up to twice the file.
  LARGE_INTEGER reported{};
  std::size_t size = 0;
  if (GetFileSizeEx(file.get(), &reported) && reported.QuadPart > 0) {
    size = static_cast<std::size_t>(reported.QuadPart);
  }
  std::string data(size, '\0');
  std::size_t got = 0;
  if (!ReadInto(file.get(), data.data(), data.size(), got)) return false;
  data.resize(got);
  // A file that grew since is read on to its end; for a file of the size told, this is the one
  // read that finds the end.
  if (data.size() == size) {
    char buffer[65536];
    for (;;) {
      std::size_t more = 0;
      if (!ReadInto(file.get(), buffer, sizeof buffer, more)) return false;
      data.append(buffer, more);
      if (more < sizeof buffer) break;
    }
  }
  bytes = std::move(data);
  return true;
}

bool MayReplaceFile(const std::u16string& fileName) {
  // Windows neither replaces nor deletes a read-only file; asking first keeps that true where
  // the system would let the move through (Wine run by root), so such a file is never touched.
  const DWORD attributes = GetFileAttributesW(Wide(fileName).c_str());
  return attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_READONLY) ||
         (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

namespace {

// Writes `bytes` over the file `name` itself (made when missing): the way left when no new file
// can be made beside it, in a folder that the user may not add to or on a disk that cannot hold
// two copies. Only a plain file is written, never through a link. A write that fails leaves the
// file empty, so that even where it cannot be deleted the host finds no part of an answer.
bool WriteInPlace(const std::wstring& name, std::string_view bytes) {
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
    return false;
  }
  FileHandle file(CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file.ok()) return false;
  bool ok = SetEndOfFile(file.get()) != 0;  // the file opens at its start
  ok = ok && WriteAll(file.get(), bytes) && FlushFileBuffers(file.get()) != 0;
  if (!ok) {
    SetFilePointer(file.get(), 0, nullptr, FILE_BEGIN);
    SetEndOfFile(file.get());
  }
  return file.Close() && ok;
}

}  // namespace

bool ReplaceFileBytes(const std::u16string& fileName, std::string_view bytes) {
  const std::wstring name = Wide(fileName);
  const std::wstring temporary = Wide(SaveTemporaryName(fileName, u"\\/:"));
  // A leftover goes first, so that the file is created anew rather than written through
  // whatever stands under its name; one that cannot be removed (read-only, in use, a folder)
  // makes the create fail as well.
  DeleteFileW(temporary.c_str());
  bool made = false;
  {
    FileHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.ok()) return WriteInPlace(name, bytes);
    made = WriteAll(file.get(), bytes) && FlushFileBuffers(file.get()) != 0;
    made = file.Close() && made;
  }
  if (!made) {
    DeleteFileW(temporary.c_str());
    return WriteInPlace(name, bytes);
  }
  // A locked target refuses the move; it then stays as it was.
  if (MoveFileExW(temporary.c_str(), name.c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0) {
    return true;
  }
  DeleteFileW(temporary.c_str());
  return false;
}

}  // namespace platform::detail
