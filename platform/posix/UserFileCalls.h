// The system calls through which the POSIX backend saves a user's file, gathered in one table, so
// that a test can watch their order (the new file flushed, then renamed, then its folder flushed)
// and make any one of them fail as a disk would.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace platform::detail {

struct UserFileCalls {
  int (*open)(const char* path, int flags, mode_t mode);
  ssize_t (*write)(int fd, const void* bytes, std::size_t count);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
  int (*unlink)(const char* path);
};

// The table that every save uses; it holds the system's own calls until someone replaces an
// entry. Not for use while a save runs on another thread.
UserFileCalls& UserFileSystemCalls();

// The system's own calls, for putting the table back.
UserFileCalls SystemUserFileCalls();

}  // namespace platform::detail
