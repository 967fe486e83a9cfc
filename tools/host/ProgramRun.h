// Starting a program the way "start /w" does: in a given folder, with a given argument list,
// waiting until it has ended. The program is executed directly (no shell in between).
#pragma once

#include <string>
#include <vector>

namespace host {

struct ProgramOutcome {
  bool started = false;  // false: the program could not be executed at all
  int startError = 0;    // errno of the failed start
  int exitCode = -1;     // exit status when it ended normally, else -1
  int signal = 0;        // the signal that ended it, else 0
};

// Runs argv[0] (searched in PATH when it holds no "/") with argv[1..] in the folder `cwd` and
// waits for its end. Standard input, output and error are shared with the caller.
ProgramOutcome RunAndWait(const std::vector<std::string>& argv, const std::string& cwd);

// A one-line account of an outcome that was not a clean exit 0, for error messages.
std::string DescribeFailure(const std::string& program, const ProgramOutcome& outcome);

}  // namespace host
