// Saving the user's files on POSIX (see platform/UserFile.h): a new file beside the old one,
// fsync, rename, fsync of the folder.
#include "platform/UserFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/ChunkWriter.h"
#include "platform/Encoding.h"
#include "platform/FileBytes.h"

namespace platform {
namespace {

std::string Folder(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file that `path` names once every symbolic link on its end is followed; a link whose
// file does not exist yet names the file that the save creates.
std::string FollowLinks(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) return path;
    target.resize(static_cast<std::size_t>(length));
    path = target[0] == '/' ? target : Folder(path) + "/" + target;
  }
  return path;
}

bool WriteAll(int fd, std::string_view bytes, int& error) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(fd, bytes.data(), bytes.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      error = errno;  // EFBIG past the file-size limit, ENOSPC on a full disk, ...
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

// Runs `produce` into the descriptor; false, with `error` set, when not all of it was written.
bool Produce(int fd, const std::function<void(std::ostream&)>& produce, int& error) {
  const bool done = detail::ProduceInPieces(
      [fd, &error](std::string_view piece) { return WriteAll(fd, piece, error); }, produce);
  if (error == 0 && !done) error = EIO;
  return done && error == 0;
}

// A device or a fifo: what the user named is written to, never replaced or removed.
bool WriteToSpecialFile(const std::string& path,
                        const std::function<void(std::ostream&)>& produce, std::string& reason) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    reason = std::string(std::strerror(errno)) + "; it is not a regular file and stays as it was";
    return false;
  }
  int error = 0;
  const bool written = Produce(fd, produce, error);
  ::close(fd);
  if (!written) {
    reason = std::string(std::strerror(error)) +
             "; it is not a regular file, so it was written to directly and is left in place";
  }
  return written;
}

void FlushFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // some file systems cannot flush a folder; the file itself is on the disk
  ::close(fd);
}

}  // namespace

bool SaveUserFile(const std::u16string& fileName,
                  const std::function<void(std::ostream&)>& produce, std::string& reason) {
  if (fileName.empty()) {
    reason = "no file name was given";
    return false;
  }
  const std::string target = FollowLinks(Utf16ToUtf8(fileName));
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  const std::string kept = exists ? "; the file is unchanged" : "; no file was made";
  if (exists && S_ISDIR(old.st_mode)) {
    reason = "it is a folder";
    return false;
  }
  if (exists && !S_ISREG(old.st_mode)) return WriteToSpecialFile(target, produce, reason);

  const std::string temporary = Utf16ToUtf8(detail::SaveTemporaryName(U16(target), u"/"));
  ::unlink(temporary.c_str());  // a leftover of a save that was cut short
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        exists ? 0600 : 0666);
  if (fd < 0) {
    reason = "no new file can be made beside it (" + std::string(std::strerror(errno)) + ")" + kept;
    return false;
  }
  if (exists) {
    // The owner first: changing it clears the set-id bits that the mode then restores.
    [[maybe_unused]] const int owned = ::fchown(fd, old.st_uid, old.st_gid);
    ::fchmod(fd, old.st_mode & 07777);
  }
  int error = 0;
  bool made = Produce(fd, produce, error);
  if (made && ::fsync(fd) != 0) {
    error = errno;
    made = false;
  }
  if (::close(fd) != 0 && made) {
    error = errno;
    made = false;
  }
  if (made && ::rename(temporary.c_str(), target.c_str()) != 0) {
    error = errno;
    made = false;
  }
  if (!made) {
    ::unlink(temporary.c_str());
    reason = std::string(std::strerror(error)) + kept;
    return false;
  }
  FlushFolder(Folder(target));
  return true;
}

bool SameFile(const std::u16string& a, const std::u16string& b) {
  const std::string pathA = Utf16ToUtf8(a), pathB = Utf16ToUtf8(b);
  struct stat statusA {}, statusB {};
  const bool existsA = ::stat(pathA.c_str(), &statusA) == 0;
  const bool existsB = ::stat(pathB.c_str(), &statusB) == 0;
  if (existsA && existsB) {
    return statusA.st_dev == statusB.st_dev && statusA.st_ino == statusB.st_ino;
  }
  if (existsA || existsB) return false;
  const auto absolute = [](const std::string& path) {
    std::error_code error;
    std::filesystem::path full = std::filesystem::weakly_canonical(FollowLinks(path), error);
    return error ? std::filesystem::path(path).lexically_normal() : full;
  };
  return absolute(pathA) == absolute(pathB);
}

}  // namespace platform
