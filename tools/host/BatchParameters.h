// How the words of a batch file's command line come about: the batch parameters that the
// Windows command interpreter forms from the typed values, their substitution into the
// "start" line, and the argument list that the started program finally sees.
#pragma once

#include <string>
#include <vector>

#include "common/MyFunc.h"

namespace host {

// Splits the tail of a batch call (the typed values joined by blanks) into the parameters %1,
// %2, ... as the command interpreter does: blanks, tabs, commas, semicolons and equals signs
// separate, and a run of them counts as one separator, so "10,20" gives two parameters and
// "@" alone one. A double quote opens a group in which nothing separates, up to the next
// double quote; the quotes stay part of the parameter, as they do in %1.
std::vector<String> SplitBatchParameters(const String& tail);

// The line with %0 replaced by `batchName`, %1..%9 by the parameters (an absent one by
// nothing), %* by all parameters joined by one blank and %% by one %. Any other % stays as it
// is: environment variables are not expanded.
String SubstituteBatchParameters(const String& line, const String& batchName,
                                 const std::vector<String>& parameters);

// Splits a command line as the program's platform splits its own: blanks and control
// characters separate, double quotes group and are removed.
std::vector<String> SplitProgramArguments(const String& commandLine);

// A "start" command: the program it names and the program's arguments.
struct StartCommand {
  String program;
  std::vector<String> arguments;
};

// Reads "start [/SWITCH ...] PROGRAM [ARGUMENT ...]" (the word start in any case, optionally
// after "@"; every word beginning with "/" before the program is a switch of start itself).
// False when the line is no start command or names no program.
bool ParseStartCommand(const String& line, StartCommand& command);

// The name of the program file that a start command's PROGRAM stands for on this system:
// the last path component, without a trailing ".exe" in any case ("C:\t\m726.exe" gives
// "m726"). Empty when nothing usable remains ("", ".", "..").
String ProgramBaseName(const String& program);

}  // namespace host
