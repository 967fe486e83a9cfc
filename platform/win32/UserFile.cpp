// Saving the user's files on Windows (see platform/UserFile.h): a new file of its own name beside
// the old one, flushed, given the old file's attributes, then moved over it with MoveFileExW and
// write-through (which flushes the folder's entry too).
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/win32/FileHandle.h"

#include <cwctype>
#include <string>

#include "platform/ChunkWriter.h"
#include "platform/UserFile.h"
#include "platform/UserFileNames.h"

namespace platform {
namespace {

std::wstring Wide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }
std::u16string Narrow16(const std::wstring& text) {
  return std::u16string(text.begin(), text.end());
}

using Handle = win32::FileHandle;

// The reason for an error in the words of the other messages (the system's own sentences are
// in the user's language), and its number.
std::string SystemMessage(DWORD error) {
  const std::string number = "Windows error " + std::to_string(error);
  switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return "the disk is full (" + number + ")";
    case ERROR_ACCESS_DENIED:
      return "access is denied (" + number + ")";
    case ERROR_PATH_NOT_FOUND:
      return "the folder does not exist (" + number + ")";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return "another program holds the file (" + number + ")";
    default:
      return number;
  }
}

// Opens what the name reaches (links followed), for its attributes and identity only.
HANDLE OpenForIdentity(const std::wstring& name) {
  return CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// The file that a symbolic link or junction names; other names stay as they are.
std::wstring FollowLinks(const std::wstring& name) {
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    return name;
  }
  Handle file(OpenForIdentity(name));
  if (!file.ok()) return name;
  std::wstring final(32768, L'\0');
  const DWORD length = GetFinalPathNameByHandleW(file.get(), final.data(),
                                                 static_cast<DWORD>(final.size()), 0);
  if (length == 0 || length >= final.size()) return name;
  final.resize(length);
  return final;
}

bool WriteAll(HANDLE file, std::string_view bytes, DWORD& error) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(bytes.size() < (1u << 30) ? bytes.size() : (1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) {
      error = GetLastError();
      if (error == 0) error = ERROR_WRITE_FAULT;
      return false;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

bool Produce(HANDLE file, const std::function<void(std::ostream&)>& produce, DWORD& error) {
  const bool done = detail::ProduceInPieces(
      [file, &error](std::string_view piece) { return WriteAll(file, piece, error); }, produce);
  if (error == 0 && !done) error = ERROR_WRITE_FAULT;
  return done && error == 0;
}

// A device (NUL, a console, a printer port) or a pipe: written to, never replaced or removed.
bool WriteToSpecialFile(const std::wstring& name,
                        const std::function<void(std::ostream&)>& produce, std::string& reason) {
  Handle file(CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                          nullptr, OPEN_EXISTING, 0, nullptr));
  if (!file.ok()) {
    reason = SystemMessage(GetLastError()) + "; it is not a regular file and stays as it was";
    return false;
  }
  DWORD error = 0;
  if (!Produce(file.get(), produce, error)) {
    reason = SystemMessage(error) +
             "; it is not a regular file, so it was written to directly and is left in place";
    return false;
  }
  return true;
}

// Makes the new file beside `target` under a name of its own (platform/UserFileNames.h);
// INVALID_HANDLE_VALUE, with the last error set, when none can be made. A long name that the
// folder does not take (a name of more than 255 characters with the tag) gives way to the
// short one.
HANDLE MakeTemporaryFile(const std::wstring& target, std::wstring& temporary) {
  const std::size_t delimiter = target.find_last_of(L"\\/:");
  const std::size_t nameStart = delimiter == std::wstring::npos ? 0 : delimiter + 1;
  const std::u16string name = Narrow16(target.substr(nameStart));
  bool shortForm = false;
  for (int tries = 0; tries < detail::kTemporaryNameTries; ++tries) {
    temporary = target.substr(0, nameStart) +
                Wide(detail::TemporaryLeafName(name, detail::NewTemporaryTag(), shortForm));
    const HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
    if (shortForm) break;
    shortForm = true;
    SetLastError(error);
  }
  temporary.clear();
  return INVALID_HANDLE_VALUE;
}

}  // namespace

bool SaveUserFile(const std::u16string& fileName,
                  const std::function<void(std::ostream&)>& produce, std::string& reason) {
  if (fileName.empty()) {
    reason = "no file name was given";
    return false;
  }
  const std::wstring target = FollowLinks(Wide(fileName));
  DWORD attributes = INVALID_FILE_ATTRIBUTES;
  {
    Handle existing(OpenForIdentity(target));
    if (existing.ok()) {
      if (GetFileType(existing.get()) != FILE_TYPE_DISK) {
        existing.Close();
        return WriteToSpecialFile(target, produce, reason);
      }
      BY_HANDLE_FILE_INFORMATION information{};
      if (GetFileInformationByHandle(existing.get(), &information)) {
        attributes = information.dwFileAttributes;
      }
    }
  }
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  const std::string kept = exists ? "; the file is unchanged" : "; no file was made";
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    reason = "it is a folder";
    return false;
  }
  if (exists && (attributes & FILE_ATTRIBUTE_READONLY)) {
    reason = "it is read-only" + kept;
    return false;
  }

  std::wstring temporary;
  Handle file(MakeTemporaryFile(target, temporary));
  if (!file.ok()) {
    reason = "no new file can be made beside it (" + SystemMessage(GetLastError()) + ")" + kept;
    return false;
  }
  DWORD error = 0;
  bool made = Produce(file.get(), produce, error);
  if (made && !FlushFileBuffers(file.get())) {
    error = GetLastError();
    made = false;
  }
  if (!file.Close() && made) {
    error = GetLastError();
    made = false;
  }
  // The old file's attributes go to the new file before it takes the name. ReplaceFileW would
  // carry them over itself, but Wine's leaves a file "rfNNNN.tmp" in the folder and drops them.
  if (made && exists) {
    const DWORD kept = attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                     FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    SetFileAttributesW(temporary.c_str(), kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL);
  }
  if (made && !MoveFileExW(temporary.c_str(), target.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    error = GetLastError();
    made = false;
  }
  if (!made) {
    DeleteFileW(temporary.c_str());
    reason = SystemMessage(error) + kept;
    return false;
  }
  return true;
}

bool SameFile(const std::u16string& a, const std::u16string& b) {
  Handle fileA(OpenForIdentity(Wide(a)));
  Handle fileB(OpenForIdentity(Wide(b)));
  if (fileA.ok() && fileB.ok()) {
    BY_HANDLE_FILE_INFORMATION infoA{}, infoB{};
    if (GetFileInformationByHandle(fileA.get(), &infoA) &&
        GetFileInformationByHandle(fileB.get(), &infoB)) {
      return infoA.dwVolumeSerialNumber == infoB.dwVolumeSerialNumber &&
             infoA.nFileIndexHigh == infoB.nFileIndexHigh &&
             infoA.nFileIndexLow == infoB.nFileIndexLow;
    }
  }
  if (fileA.ok() || fileB.ok()) return false;
  const auto full = [](const std::u16string& name) {
    std::wstring path(32768, L'\0');
    const DWORD length = GetFullPathNameW(Wide(name).c_str(), static_cast<DWORD>(path.size()),
                                          path.data(), nullptr);
    path.resize(length < path.size() ? length : 0);
    for (wchar_t& c : path) c = static_cast<wchar_t>(std::towlower(c));
    return path;
  };
  return full(a) == full(b);
}

}  // namespace platform
