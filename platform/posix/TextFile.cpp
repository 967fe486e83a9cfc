// The bytes of text files on POSIX. Saving goes through a temporary file in the target's folder
// and a rename, so that the host, which reads the file after the tool has ended, sees either the
// whole new file or none at all; where no such file can be made, the target is written in place.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/Encoding.h"
#include "platform/FileBytes.h"

namespace platform::detail {

namespace {

// Reads into [data, data + size) until it is full or the file ends; the number of bytes read,
// or -1 on a read error (also a directory: EISDIR).
ssize_t ReadInto(int fd, char* data, std::size_t size) {
  std::size_t used = 0;
  while (used < size) {
    const ssize_t count = ::read(fd, data + used, size - used);
    if (count > 0) {
      used += static_cast<std::size_t>(count);
    } else if (count == 0) {
      break;
    } else if (errno != EINTR) {
      return -1;
    }
  }
  return static_cast<ssize_t>(used);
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

// Closes the descriptor on every path.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

bool ReadFileBytes(const std::u16string& fileName, std::string& bytes) {
  const FileDescriptor file(::open(Utf16ToUtf8(fileName).c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) return false;
  // One buffer of the size the file has now, filled in as few reads as the system allows: a
  // buffer grown piece by piece would, at its last doubling, hold up to twice the file.
  struct stat status {};
  std::size_t size = 0;
  if (::fstat(file.get(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
    size = static_cast<std::size_t>(status.st_size);
  }
  std::string data(size, '\0');
  const ssize_t got = ReadInto(file.get(), data.data(), data.size());
  if (got < 0) return false;
  data.resize(static_cast<std::size_t>(got));
  // A file that grew since, or that has no size to tell (a pipe), is read on to its end; for a
  // file of the size told, this is the one read that finds the end.
  if (data.size() == size) {
    char buffer[65536];
    for (;;) {
      const ssize_t more = ReadInto(file.get(), buffer, sizeof buffer);
      if (more < 0) return false;
      data.append(buffer, static_cast<std::size_t>(more));
      if (static_cast<std::size_t>(more) < sizeof buffer) break;
    }
  }
  bytes = std::move(data);
  return true;
}

bool MayReplaceFile(const std::u16string&) {
  // The folder decides whether a file may be renamed over or unlinked, not the file's own mode.
  return true;
}

namespace {

// Writes `bytes` over the file `path` itself (made when missing): the way left when no new file
// can be made beside it, in a folder that the user may not add to or on a disk that cannot hold
// two copies. Only a plain file is written, never through a link. A write that fails leaves the
// file empty, so that even where it cannot be deleted the host finds no part of an answer.
// What is opened is what is checked: a link fails to open (O_NOFOLLOW), a folder too, a fifo
// without a reader fails instead of blocking (O_NONBLOCK), and anything else that opens but is
// not a plain file is refused by the check after the open.
bool WriteInPlace(const std::string& path, std::string_view bytes) {
  const FileDescriptor file(
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
  if (file.get() < 0) return false;
  struct stat status {};
  if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  bool ok = ::ftruncate(file.get(), 0) == 0;
  ok = ok && WriteAll(file.get(), bytes);
  ok = ok && ::fsync(file.get()) == 0;
  if (!ok) {
    [[maybe_unused]] const int emptied = ::ftruncate(file.get(), 0);
  }
  return ok;
}

}  // namespace

// The temporary file is unlinked first and created anew, never followed as a link and never
// written through another link to it, with the mode that a plain create gives (0666 less the
// umask). When it cannot be made in full, the target is written in place instead.
bool ReplaceFileBytes(const std::u16string& fileName, std::string_view bytes) {
  const std::string path = Utf16ToUtf8(fileName);
  const std::string temporary = Utf16ToUtf8(SaveTemporaryName(fileName, u"/"));
  ::unlink(temporary.c_str());
  const int fd =
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return WriteInPlace(path, bytes);
  bool made = WriteAll(fd, bytes);
  made = made && ::fsync(fd) == 0;
  made = (::close(fd) == 0) && made;
  if (!made) {
    ::unlink(temporary.c_str());
    return WriteInPlace(path, bytes);
  }
  if (::rename(temporary.c_str(), path.c_str()) == 0) return true;
  ::unlink(temporary.c_str());
  return false;
}

}  // namespace platform::detail
