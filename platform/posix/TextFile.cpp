// Text files on POSIX. Saving goes through a temporary file in the target's folder and a
// rename, so that the host, which reads the file after the tool has ended, sees either the
// whole new file or none at all.
#include "platform/TextFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/Encoding.h"
#include "platform/TextDecoding.h"

namespace platform {

namespace {

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::string data;
  char buffer[65536];
  bool ok = true;
  while (true) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count > 0) {
      data.append(buffer, static_cast<std::size_t>(count));
    } else if (count == 0) {
      break;
    } else if (errno != EINTR) {
      ok = false;  // also a directory: EISDIR
      break;
    }
  }
  ::close(fd);
  if (ok) bytes = std::move(data);
  return ok;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(fd, bytes.data(), bytes.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      return false;  // EFBIG past the file-size limit, ENOSPC on a full disk, ...
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

// The temporary file of a save: a fixed name beside the target, so that a save that a killed
// process left behind is taken over and renamed away by the next save of the same file instead
// of staying in the folder under a name that nobody knows. The Windows backend uses the same.
std::string TemporaryNameFor(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  return path.substr(0, nameStart) + "." + path.substr(nameStart) + ".m726-tmp";
}

// Writes the temporary file and renames it over `path`; false on any failure, with the
// temporary file removed. A leftover of that name is unlinked first and the file is created
// anew (never followed as a link, never written through another link to it), with the mode
// that a plain create gives (0666 less the umask).
bool ReplaceFile(const std::string& path, std::string_view bytes) {
  const std::string temporary = TemporaryNameFor(path);
  ::unlink(temporary.c_str());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        0666);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes);
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

}  // namespace

bool LoadTextLines(const std::u16string& fileName, std::vector<std::u16string>& lines,
                   TextEncoding& encoding) {
  lines.clear();
  encoding = TextEncoding::Ansi;
  if (fileName.empty()) return false;
  std::string bytes;
  if (!ReadWholeFile(Utf16ToUtf8(fileName), bytes)) return false;
  std::u16string text;
  if (!detail::DecodeText(bytes, AnsiToUtf16, text, encoding)) return false;
  lines = detail::SplitLines(text);
  return true;
}

bool SaveTextLines(const std::u16string& fileName, std::span<const std::u16string> lines,
                   TextEncoding encoding) {
  if (fileName.empty()) return false;
  const std::string path = Utf16ToUtf8(fileName);
  if (ReplaceFile(path, detail::EncodeLines(lines, encoding, Utf16ToAnsi))) return true;
  // Never leave an old or half-written file for the host. unlink does not remove a folder, so
  // a folder that holds the name stays as it is.
  ::unlink(path.c_str());
  return false;
}

}  // namespace platform
