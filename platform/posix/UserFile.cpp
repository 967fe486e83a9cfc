// Saving the user's files on POSIX (see platform/UserFile.h): a new file of its own name beside
// the old one, fsync, rename, fsync of the folder; each step through the table of
// platform/posix/UserFileCalls.h.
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
#include "platform/System.h"
#include "platform/UserFileNames.h"
#include "platform/posix/UserFileCalls.h"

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
    const ssize_t count = detail::UserFileSystemCalls().write(fd, bytes.data(), bytes.size());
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
  const detail::UserFileCalls& calls = detail::UserFileSystemCalls();
  const int fd = calls.open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC, 0);
  if (fd < 0) {
    reason = std::string(std::strerror(errno)) + "; it is not a regular file and stays as it was";
    return false;
  }
  int error = 0;
  const bool written = Produce(fd, produce, error);
  calls.close(fd);
  if (!written) {
    reason = std::string(std::strerror(error)) +
             "; it is not a regular file, so it was written to directly and is left in place";
  }
  return written;
}

// The refusal of a file that the save may not replace, or "" when it may: one that the user may
// not write (another user's file, a file without write permission for its owner), as writing to
// it in place would be refused; and one that nobody may write (mode 0444), also for root, as
// Windows refuses a read-only file to every user. The rename would otherwise replace any file of
// a folder that the user may add to.
std::string Refusal(const std::string& target, const struct stat& old) {
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    if (errno == EACCES || errno == EPERM) return "permission denied; the file is unchanged";
    if (errno == EROFS) return std::string(std::strerror(EROFS)) + "; the file is unchanged";
  }
  if ((old.st_mode & 0222) == 0) return "it is read-only; the file is unchanged";
  return "";
}

// Makes the new file beside `target` under a name of its own; -1 with `error` set when none can
// be made. The long name tells whose file it is; where the folder takes no name that long, the
// short one is used.
int MakeTemporaryFile(const std::string& target, mode_t mode, std::string& temporary,
                      int& error) {
  const std::size_t slash = target.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::u16string name = U16(slash == std::string::npos ? target : target.substr(slash + 1));
  bool shortForm = false;
  for (int tries = 0; tries < detail::kTemporaryNameTries; ++tries) {
    temporary = folder + Utf16ToUtf8(detail::TemporaryLeafName(name, detail::NewTemporaryTag(),
                                                               shortForm));
    const int fd = detail::UserFileSystemCalls().open(
        temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) return fd;
    error = errno;
    if (error == ENAMETOOLONG && !shortForm) {
      shortForm = true;
    } else if (error != EEXIST) {
      break;
    }
  }
  temporary.clear();
  return -1;
}

// Flushes the folder's entry for the renamed file. A file system that cannot flush a folder
// (EINVAL) has done what it can; a folder that cannot be opened for reading (the user may add
// to it but not list it) cannot be flushed by this user. 0, or the error of the flush.
int FlushFolder(const std::string& folder) {
  const detail::UserFileCalls& calls = detail::UserFileSystemCalls();
  const int fd = calls.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return 0;
  const int error = calls.fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
  calls.close(fd);
  return error;
}

}  // namespace

namespace detail {

UserFileCalls SystemUserFileCalls() {
  return UserFileCalls{
      [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
      [](int fd, const void* bytes, std::size_t count) { return ::write(fd, bytes, count); },
      [](int fd) { return ::fsync(fd); },
      [](int fd) { return ::close(fd); },
      [](const char* from, const char* to) { return ::rename(from, to); },
      [](const char* path) { return ::unlink(path); },
  };
}

UserFileCalls& UserFileSystemCalls() {
  static UserFileCalls calls = SystemUserFileCalls();
  return calls;
}

}  // namespace detail

bool SaveUserFile(const std::u16string& fileName,
                  const std::function<void(std::ostream&)>& produce, std::string& reason) {
  if (fileName.empty()) {
    reason = "no file name was given";
    return false;
  }
  const FileSizeLimitAsError fileSizeSignal;
  const detail::UserFileCalls& calls = detail::UserFileSystemCalls();
  const std::string target = FollowLinks(Utf16ToUtf8(fileName));
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  const std::string kept = exists ? "; the file is unchanged" : "; no file was made";
  if (exists && S_ISDIR(old.st_mode)) {
    reason = "it is a folder";
    return false;
  }
  if (exists && !S_ISREG(old.st_mode)) return WriteToSpecialFile(target, produce, reason);
  if (exists) {
    reason = Refusal(target, old);
    if (!reason.empty()) return false;
  }

  std::string temporary;
  int error = 0;
  const int fd = MakeTemporaryFile(target, exists ? 0600 : 0666, temporary, error);
  if (fd < 0) {
    reason = "no new file can be made beside it (" + std::string(std::strerror(error)) + ")" + kept;
    return false;
  }
  if (exists) {
    // The owner first: changing it clears the set-id bits that the mode then restores.
    [[maybe_unused]] const int owned = ::fchown(fd, old.st_uid, old.st_gid);
    ::fchmod(fd, old.st_mode & 07777);
  }
  // The new file's bytes reach the disk before its name does: a crash after the rename must
  // find the whole new file, not an empty one where the old file was.
  error = 0;
  bool made = Produce(fd, produce, error);
  if (made && calls.fsync(fd) != 0) {
    error = errno;
    made = false;
  }
  if (calls.close(fd) != 0 && made) {
    error = errno;
    made = false;
  }
  if (made && calls.rename(temporary.c_str(), target.c_str()) != 0) {
    error = errno;
    made = false;
  }
  if (!made) {
    calls.unlink(temporary.c_str());
    reason = std::string(std::strerror(error)) + kept;
    return false;
  }
  error = FlushFolder(Folder(target));
  if (error != 0) {
    reason = "the new file took the old one's place, but its folder could not be flushed to the "
             "disk (" + std::string(std::strerror(error)) + "), so a crash may yet bring back the "
             "old file";
    return false;
  }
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
