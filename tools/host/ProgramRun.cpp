// fork/exec with an error pipe: the child reports a failed exec through a close-on-exec pipe,
// so "could not start" and "started and failed" are told apart.
#include "tools/host/ProgramRun.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace host {

ProgramOutcome RunAndWait(const std::vector<std::string>& argv, const std::string& cwd) {
  ProgramOutcome outcome;
  if (argv.empty()) {
    outcome.startError = EINVAL;
    return outcome;
  }
  int errorPipe[2];
  // Close-on-exec makes a successful exec close the child's write end by itself, which the parent
  // sees as end of file.
  if (pipe2(errorPipe, O_CLOEXEC) != 0) {
    outcome.startError = errno;
    return outcome;
  }
  // execvp wants a null-terminated array of char pointers; they point into argv's strings, which
  // stay alive throughout the call.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  // The program shares the output, so text buffered here has to go out first to appear before the
  // program's own.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) {
    outcome.startError = errno;
    close(errorPipe[0]);
    close(errorPipe[1]);
    return outcome;
  }
  if (pid == 0) {
    close(errorPipe[0]);
    int error = 0;
    // Changing folder in the child leaves the caller's current folder alone; a failure is reported
    // like a failed exec.
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) {
      error = errno;
    } else {
      execvp(args[0], args.data());
      // Reached only when execvp failed, as it does not return otherwise.
      error = errno;
    }
    ssize_t ignored = write(errorPipe[1], &error, sizeof error);
    (void)ignored;
    // _exit skips the exit handlers and stream flushing that belong to the parent's copy of the
    // process.
    _exit(127);
  }
  // While the parent held this end open, the read below would never reach end of file.
  close(errorPipe[1]);
  int childError = 0;
  ssize_t n;
  do {
    n = read(errorPipe[0], &childError, sizeof childError);
  } while (n < 0 && errno == EINTR);
  close(errorPipe[0]);

  int status = 0;
  // The child is collected after a failed start too, so no zombie is left.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A whole int arrived, so the chdir or exec failed; its status 127 is not reported as the
  // program's own.
  if (n == static_cast<ssize_t>(sizeof childError)) {
    outcome.startError = childError;
    return outcome;
  }
  outcome.started = true;
  if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  return outcome;
}

std::string DescribeFailure(const std::string& program, const ProgramOutcome& outcome) {
  if (!outcome.started) {
    return program + " could not be started: " + std::strerror(outcome.startError);
  }
  if (outcome.signal != 0) {
    return program + " crashed (signal " + std::to_string(outcome.signal) + ")";
  }
  return program + " ended with exit status " + std::to_string(outcome.exitCode);
}

}  // namespace host
