// Starting a program the way "start /w" does: in a given folder, with a given argument list,
// waiting until it has ended, but never longer than a given time. The program is executed
// directly (no shell in between). One implementation per system: ProgramRunPosix.cpp (fork,
// exec, waitpid) and ProgramRunWin32.cpp (CreateProcessW, a job object, a bounded wait).
#pragma once

#include <string>
#include <vector>

namespace host {

struct ProgramOutcome {
  bool started = false;   // false: the program could not be executed at all
  int startError = 0;     // the system's error number of the failed start
  bool timedOut = false;  // it was still running at the time limit and was ended
  long long exitCode = -1;  // exit status when it ended by itself, else -1
  int signal = 0;         // POSIX: the signal that ended it, else 0
  int waitError = 0;      // waiting for it failed: how it ended is unknown, a failure
};

// Runs argv[0] (searched in PATH when it holds no path delimiter) with argv[1..] in the folder
// `cwd` and waits for its end, at most `timeoutSeconds`; a program still running then is ended
// together with every program it started (POSIX: its process group; Windows: its job object),
// and so is one still running when m726host is stopped (POSIX: SIGTERM, SIGINT, SIGHUP; it
// then ends by that signal). Standard input, output and error are shared with the caller.
ProgramOutcome RunAndWait(const std::vector<std::string>& argv, const std::string& cwd,
                          int timeoutSeconds);

// Runs "INTERPRETER /c BATCH VALUE..." in the folder `cwd` as RunAndWait does. On Windows the
// batch file is named by its full path in double quotes (BatchCommandLine), and the
// typed values go onto the command line joined by blanks, cmd's special characters behind
// carets (CmdEscaped), for cmd to split into batch parameters as it does for the host (a value
// "a b" in double quotes stays one parameter, quotes and all); on POSIX the interpreter's
// program (e.g. wine, which builds the Windows command line from its arguments) gets the
// arguments of CmdArguments. Call BatchCommandProblem first.
ProgramOutcome RunBatchFile(const std::vector<std::string>& interpreter,
                            const std::string& batchName, const std::vector<std::string>& values,
                            const std::string& cwd, int timeoutSeconds);

// What RunBatchFile hands the interpreter, to be shown to the user. Windows: the very command
// line that cmd receives, "cmd /s /c ""FULL\PATH\BATCH.bat" VALUE...""; POSIX: the argument list,
// a word in double quotes where it is empty or holds a blank.
std::string BatchCommandLine(const std::vector<std::string>& interpreter,
                             const std::string& batchName, const std::vector<std::string>& values,
                             const std::string& cwd);

// Why the batch file of that name cannot be run by the interpreter as the file it names with
// each of the values as typed, or "". Windows: a name with % or !, which cmd expands inside
// double quotes too. POSIX: what CmdArguments refuses.
std::string BatchCommandProblem(const std::string& batchName,
                                const std::vector<std::string>& values);

// The command interpreter that runs a batch file when the user names none: none on POSIX
// (the stand-in reads the start line itself), the system's cmd on Windows, as the host runs
// its batch files.
std::vector<std::string> SystemInterpreter();

// A one-line account of an outcome that was not a clean exit 0, for error messages.
std::string DescribeFailure(const std::string& program, const ProgramOutcome& outcome);

}  // namespace host
