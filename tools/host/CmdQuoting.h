// How a batch file's name and the typed values are written on the command line of the Windows
// command interpreter (cmd /c) so that it runs that one file and hands it each value as typed:
// shared by m726host.exe, which builds cmd's command line itself, and by --interpreter on POSIX
// (e.g. "wine cmd"), where the command line is built from an argument list by the program
// started (wine), which puts an argument that holds a blank in double quotes and writes a
// double quote inside one as \", a form that cmd does not read back.
#pragma once

#include <string>
#include <vector>

namespace host {

// Why cmd could not be handed `batchName` as the file it names, or "": a name with % or !, which
// cmd expands even in double quotes.
std::string CmdExpandedNameProblem(const std::string& batchName);

// The typed values as cmd is to read them after the batch file's name: outside double quotes
// each of & | < > ( ) ^ gets a caret before it, which cmd removes, so that the value reaches
// the batch file as typed instead of ending the command, redirecting it or losing its carets;
// inside double quotes, where cmd takes them as they are, nothing changes. Blanks and commas
// still separate the batch parameters ("10,20" is two, as the host hands them).
std::string CmdEscaped(const std::string& values);

// The argument list after "/c" for an interpreter that is started with an argument list (POSIX):
// ".\NAME" (so that no built-in command of that name runs) with cmd's special characters behind
// carets, then the typed values split at blanks into words, each escaped by CmdEscaped, and a
// word that is one group in double quotes holding a blank as its inside alone (the starting
// program quotes it again). False, with `error` set, for what cannot reach cmd so: a name with
// % or !, a double quote, a comma, semicolon, equals sign or parenthesis (which cmd takes as the
// end of the command's name whatever stands before them), a name with a blank together with a
// value in quotes, a value with a double quote in any other place.
bool CmdArguments(const std::string& batchName, const std::vector<std::string>& values,
                  std::vector<std::string>& arguments, std::string& error);

}  // namespace host
