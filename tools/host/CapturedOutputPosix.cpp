// Catching a program's output on POSIX: descriptors 1 and 2 duplicated onto an unlinked
// temporary file for the run, then restored.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <string>

#include "tools/host/CapturedOutput.h"

namespace host {

// Points descriptors 1 and 2 at a nameless temporary file and keeps duplicates of the originals
// beside it. The constructor fills this state, Finish restores the originals before it reads the
// file, and the destructor calls Finish in case the caller did not. A null saved_ means that
// nothing is being caught.
struct CapturedOutput::Saved {
  int file = -1;
  int output = -1;
  int error = -1;
};

CapturedOutput::CapturedOutput() {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  const char* folder = std::getenv("TMPDIR");
  std::string name = std::string(folder && *folder ? folder : "/tmp") + "/m726host-output.XXXXXX";
  const int file = mkostemp(name.data(), O_CLOEXEC);
  if (file < 0) return;
  unlink(name.c_str());
  // Duplicates numbered from 3 up cannot land on the descriptors about to be replaced.
  Saved saved{file, fcntl(1, F_DUPFD_CLOEXEC, 3), fcntl(2, F_DUPFD_CLOEXEC, 3)};
  if (saved.output < 0 || saved.error < 0 || dup2(file, 1) < 0 || dup2(file, 2) < 0) {
    // The first dup2 may already have succeeded, so both descriptors are put back whichever step
    // failed.
    if (saved.output >= 0) dup2(saved.output, 1), close(saved.output);
    if (saved.error >= 0) dup2(saved.error, 2), close(saved.error);
    close(file);
    return;
  }
  saved_ = new Saved(saved);
}

CapturedOutput::~CapturedOutput() { Finish(); }

std::string CapturedOutput::Finish() {
  if (saved_ == nullptr) return std::string();
  std::fflush(nullptr);
  dup2(saved_->output, 1);
  dup2(saved_->error, 2);
  close(saved_->output);
  close(saved_->error);
  std::string printed;
  // Writing through the duplicates moved the shared offset to the end; without this rewind nothing
  // would be read.
  if (lseek(saved_->file, 0, SEEK_SET) == 0) {
    char buffer[4096];
    for (;;) {
      const ssize_t n = read(saved_->file, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      printed.append(buffer, static_cast<std::size_t>(n));
    }
  }
  close(saved_->file);
  delete saved_;
  saved_ = nullptr;
  return printed;
}

}  // namespace host
