// Text files on Windows, through the wide-character file API so that any folder name works
// whatever the code page. Saving goes through a temporary file in the target's folder and a
// replacing move, so that the host, which reads the file after the tool has ended, sees either
// the whole new file or none at all.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <climits>
#include <string_view>

#include "platform/Encoding.h"
#include "platform/TextDecoding.h"
#include "platform/TextFile.h"

namespace platform {

namespace {

std::wstring Wide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

// Closes a file handle on every path.
class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() { Close(); }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  bool ok() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  // False when closing failed (the last buffered data could not be written).
  bool Close() {
    if (!ok()) return true;
    const bool closed = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

bool ReadWholeFile(const std::wstring& name, std::string& bytes) {
  // Others may read and even write the file meanwhile, as the host has it open; a folder of
  // that name does not open without FILE_FLAG_BACKUP_SEMANTICS and so fails here.
  FileHandle file(CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.ok()) return false;
  std::string data;
  LARGE_INTEGER size{};
  if (GetFileSizeEx(file.get(), &size) && size.QuadPart > 0 && size.QuadPart < INT_MAX) {
    data.reserve(static_cast<std::size_t>(size.QuadPart));
  }
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) return false;
    if (got == 0) break;
    data.append(buffer, got);
  }
  bytes = std::move(data);
  return true;
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// The folder part of `name` with its delimiter, or "." for a bare name.
std::wstring FolderOf(const std::wstring& name) {
  const std::size_t slash = name.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return L".";
  return name.substr(0, slash + 1);
}

// Writes the temporary file and moves it over `name`; false on any failure, with the temporary
// file removed.
bool ReplaceFile(const std::wstring& name, std::string_view bytes) {
  // GetTempFileNameW creates the file, so the name is ours; it only takes MAX_PATH, so a longer
  // folder gets no temporary file and the save fails cleanly.
  wchar_t temporary[MAX_PATH + 1] = {};
  if (GetTempFileNameW(FolderOf(name).c_str(), L"m72", 0, temporary) == 0) return false;
  bool ok = false;
  {
    FileHandle file(CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    ok = file.ok() && WriteAll(file.get(), bytes) && FlushFileBuffers(file.get()) != 0;
    ok = file.Close() && ok;
  }
  // A read-only or locked target refuses the move; it then stays as it was.
  ok = ok && MoveFileExW(temporary, name.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  if (!ok) DeleteFileW(temporary);
  return ok;
}

}  // namespace

bool LoadTextLines(const std::u16string& fileName, std::vector<std::u16string>& lines,
                   TextEncoding& encoding) {
  lines.clear();
  encoding = TextEncoding::Ansi;
  if (fileName.empty()) return false;
  std::string bytes;
  if (!ReadWholeFile(Wide(fileName), bytes)) return false;
  std::u16string text;
  if (!detail::DecodeText(bytes, AnsiToUtf16, text, encoding)) return false;
  lines = detail::SplitLines(text);
  return true;
}

bool SaveTextLines(const std::u16string& fileName, std::span<const std::u16string> lines,
                   TextEncoding encoding) {
  if (fileName.empty()) return false;
  const std::wstring name = Wide(fileName);
  // Windows neither replaces nor deletes a read-only file; asking first keeps that true where
  // the system would let the move through (Wine run by root), so such a file is never touched.
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
      !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return false;
  }
  if (ReplaceFile(name, detail::EncodeLines(lines, encoding, Utf16ToAnsi))) return true;
  // Never leave an old or half-written file for the host. DeleteFileW does not remove a folder,
  // nor a read-only file, which is what its owner asked for.
  DeleteFileW(name.c_str());
  return false;
}

}  // namespace platform
