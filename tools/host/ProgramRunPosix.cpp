// Starting and waiting on POSIX: fork/exec with an error pipe (the child reports a failed exec
// through a close-on-exec pipe, so "could not start" and "started and failed" are told apart),
// then waitpid polled until the time limit, when the program is killed. The program stays in
// the caller's process group, so that it can still ask on the terminal.
#include "tools/host/ProgramRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <thread>

namespace host {

namespace {

// Waits for the end of `pid`, at most until `deadline`; false when it is still running then.
bool WaitUntil(pid_t pid, std::chrono::steady_clock::time_point deadline, int& status) {
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return true;
    if (done < 0 && errno != EINTR) return true;  // not our child any more: nothing to wait for
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(pause);
    if (pause < std::chrono::milliseconds(20)) pause *= 2;
  }
}

}  // namespace

ProgramOutcome RunAndWait(const std::vector<std::string>& argv, const std::string& cwd,
                          int timeoutSeconds) {
  ProgramOutcome outcome;
  if (argv.empty()) {
    outcome.startError = EINVAL;
    return outcome;
  }
  int errorPipe[2];
  if (pipe2(errorPipe, O_CLOEXEC) != 0) {
    outcome.startError = errno;
    return outcome;
  }
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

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
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) {
      error = errno;
    } else {
      execvp(args[0], args.data());
      error = errno;
    }
    ssize_t ignored = write(errorPipe[1], &error, sizeof error);
    (void)ignored;
    _exit(127);
  }
  close(errorPipe[1]);
  int childError = 0;
  ssize_t n;
  do {
    n = read(errorPipe[0], &childError, sizeof childError);
  } while (n < 0 && errno == EINTR);
  close(errorPipe[0]);

  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  if (!WaitUntil(pid, deadline, status)) {
    kill(pid, SIGKILL);
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    outcome.started = true;
    outcome.timedOut = true;
    return outcome;
  }
  if (n == static_cast<ssize_t>(sizeof childError)) {
    outcome.startError = childError;
    return outcome;
  }
  outcome.started = true;
  if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  return outcome;
}

ProgramOutcome RunBatchFile(const std::vector<std::string>& interpreter,
                            const std::string& batchName, const std::vector<std::string>& values,
                            const std::string& cwd, int timeoutSeconds) {
  std::vector<std::string> argv = interpreter;
  argv.push_back("/c");
  argv.push_back(batchName);
  argv.insert(argv.end(), values.begin(), values.end());
  return RunAndWait(argv, cwd, timeoutSeconds);
}

std::vector<std::string> SystemInterpreter() { return {}; }

std::string DescribeFailure(const std::string& program, const ProgramOutcome& outcome) {
  if (outcome.timedOut) return program + " did not end in time and was stopped";
  if (!outcome.started) {
    return program + " could not be started: " + std::strerror(outcome.startError);
  }
  if (outcome.signal != 0) {
    return program + " crashed (signal " + std::to_string(outcome.signal) + ")";
  }
  return program + " ended with exit status " + std::to_string(outcome.exitCode);
}

}  // namespace host
