// Starting and waiting on POSIX: fork/exec with an error pipe (the child reports a failed exec
// through a close-on-exec pipe, so "could not start" and "started and failed" are told apart),
// then waitpid polled until the time limit. The program runs in a process group of its own, so
// that at the limit, or when m726host itself is stopped (SIGTERM, SIGINT, SIGHUP), the group
// is ended: the program with every program it started (a batch file's "start", wine's
// processes, a "sleep" left behind), none left holding a pipe that the caller waits on. Where
// m726host owns the terminal, the group is given the terminal while it runs, so that the
// program can still ask on it (and Ctrl+C reaches it).
#include "tools/host/ProgramRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <termios.h>

#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <thread>

#include "tools/host/CmdQuoting.h"

namespace host {

namespace {

// The signal that asked m726host to stop while a program ran, or 0.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void NoteStopSignal(int signal) { stopSignal = signal; }

// While a program runs, SIGTERM, SIGINT and SIGHUP are noted instead of ending m726host at
// once, so that it can end the program's group first; afterwards they are as they were.
class StopSignals {
 public:
  StopSignals() {
    stopSignal = 0;
    struct sigaction note {};
    note.sa_handler = NoteStopSignal;
    sigemptyset(&note.sa_mask);
    for (std::size_t i = 0; i < kCount; ++i) {
      sigaction(kSignals[i], nullptr, &previous_[i]);
      // A signal that the caller had ignored (nohup) stays ignored.
      if (previous_[i].sa_handler != SIG_IGN) sigaction(kSignals[i], &note, nullptr);
    }
  }
  ~StopSignals() {
    for (std::size_t i = 0; i < kCount; ++i) sigaction(kSignals[i], &previous_[i], nullptr);
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // Ends m726host by the signal that asked it to stop, as it would have ended without the
  // handlers (their previous action restored first).
  void Resend(int signal) {
    for (std::size_t i = 0; i < kCount; ++i) sigaction(kSignals[i], &previous_[i], nullptr);
    raise(signal);
  }

 private:
  static constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
  static constexpr std::size_t kCount = sizeof kSignals / sizeof kSignals[0];
  struct sigaction previous_[kCount] {};
};

// The terminal handed to the program's group while it runs, where m726host has it (standard
// input a terminal, m726host its foreground group), and taken back afterwards.
class TerminalForeground {
 public:
  // Whether m726host has the terminal to give.
  static bool Owned() { return isatty(STDIN_FILENO) && tcgetpgrp(STDIN_FILENO) == getpgrp(); }

  TerminalForeground(pid_t group, bool owned) {
    if (!owned) return;
    owner_ = getpgrp();
    Give(group);
  }
  ~TerminalForeground() { Restore(); }
  TerminalForeground(const TerminalForeground&) = delete;
  TerminalForeground& operator=(const TerminalForeground&) = delete;

  void Restore() {
    if (owner_ > 0) Give(owner_);
    owner_ = 0;
  }

  // A group that is not in the foreground gets SIGTTOU for changing it: blocked meanwhile.
  static void Give(pid_t group) {
    sigset_t ttou, previous;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, &previous);
    tcsetpgrp(STDIN_FILENO, group);
    sigprocmask(SIG_SETMASK, &previous, nullptr);
  }
  pid_t owner_ = 0;
};

enum class Waited { Ended, TimedOut, Stopped, Failed };

// Waits for the end of `pid`, at most until `deadline` and only while no stop signal came.
Waited WaitUntil(pid_t pid, std::chrono::steady_clock::time_point deadline, int& status,
                 int& error) {
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return Waited::Ended;
    if (done < 0 && errno != EINTR) {
      error = errno;  // ECHILD: the child was reaped by someone else; its status is unknown
      return Waited::Failed;
    }
    if (stopSignal != 0) return Waited::Stopped;
    if (std::chrono::steady_clock::now() >= deadline) return Waited::TimedOut;
    std::this_thread::sleep_for(pause);
    if (pause < std::chrono::milliseconds(20)) pause *= 2;
  }
}

// Ends the program's group and collects the program.
void EndGroup(pid_t pid) {
  kill(-pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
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

  // A SIGCHLD ignored by whoever started m726host would make the system reap the child by
  // itself, and waitpid could never tell how it ended.
  struct sigaction childDefault {};
  childDefault.sa_handler = SIG_DFL;
  sigemptyset(&childDefault.sa_mask);
  sigaction(SIGCHLD, &childDefault, nullptr);
  StopSignals stopSignals;
  const bool ownsTerminal = TerminalForeground::Owned();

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
    setpgid(0, 0);
    // Taken here as well as by the parent, so that the program never reads the terminal from
    // the background (which would stop it), whichever of the two runs first.
    if (ownsTerminal) TerminalForeground::Give(getpid());
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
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
  // Set on both sides, so that the group exists before either goes on.
  setpgid(pid, pid);
  TerminalForeground terminal(pid, ownsTerminal);
  int childError = 0;
  ssize_t n;
  do {
    n = read(errorPipe[0], &childError, sizeof childError);
  } while (n < 0 && errno == EINTR);
  close(errorPipe[0]);

  int status = 0;
  int waitError = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  const Waited waited = WaitUntil(pid, deadline, status, waitError);
  if (waited == Waited::TimedOut || waited == Waited::Stopped) {
    EndGroup(pid);
    if (waited == Waited::Stopped) {
      terminal.Restore();
      stopSignals.Resend(stopSignal);
    }
    outcome.started = true;
    outcome.timedOut = true;
    return outcome;
  }
  // What the program started lives on only while the program runs: nothing of the group may
  // outlast the exchange.
  kill(-pid, SIGKILL);
  if (waited == Waited::Failed) {
    outcome.started = true;
    outcome.waitError = waitError;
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
  std::vector<std::string> arguments;
  std::string error;
  if (!CmdArguments(batchName, values, arguments, error)) return RunAndWait({}, cwd, 0);
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return RunAndWait(argv, cwd, timeoutSeconds);
}

std::string BatchCommandProblem(const std::string& batchName,
                                const std::vector<std::string>& values) {
  std::vector<std::string> arguments;
  std::string error;
  CmdArguments(batchName, values, arguments, error);
  return error;
}

std::string BatchCommandLine(const std::vector<std::string>& interpreter,
                             const std::string& batchName, const std::vector<std::string>& values,
                             const std::string&) {
  // Each word as the user would have to type it to get it whole: in double quotes when it is
  // empty or holds a blank.
  const auto shown = [](const std::string& word) {
    if (!word.empty() && word.find_first_of(" \t") == std::string::npos) return word;
    return "\"" + word + "\"";
  };
  std::string line;
  const auto add = [&](const std::string& word) {
    line += (line.empty() ? "" : " ") + shown(word);
  };
  for (const std::string& word : interpreter) add(word);
  add("/c");
  std::vector<std::string> arguments;
  std::string error;
  CmdArguments(batchName, values, arguments, error);
  for (const std::string& argument : arguments) add(argument);
  return line;
}

std::vector<std::string> SystemInterpreter() { return {}; }

std::string DescribeFailure(const std::string& program, const ProgramOutcome& outcome) {
  if (outcome.timedOut) return program + " did not end in time and was stopped";
  if (!outcome.started) {
    return program + " could not be started: " + std::strerror(outcome.startError);
  }
  if (outcome.waitError != 0) {
    return program + " was started, but how it ended cannot be told (waiting for it failed: " +
           std::strerror(outcome.waitError) + ")";
  }
  if (outcome.signal != 0) {
    return program + " crashed (signal " + std::to_string(outcome.signal) + ")";
  }
  return program + " ended with exit status " + std::to_string(outcome.exitCode);
}

}  // namespace host
