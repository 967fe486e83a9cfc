// The operating system as the tool sees it: its command line, its own file name, files, the
// Escape key and the user's locale casing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// POSIX hands the program's argv over here before anything else runs; Windows ignores it and
// reads the process's own command line (GetCommandLineW).
void InitCommandLine(int argc, char** argv);

// The arguments after the program name, split as the platform splits a command line: blanks
// and control characters separate, double quotes group and are removed. On POSIX each argv
// entry is one argument, decoded as UTF-8, or from the ANSI code page when it is not UTF-8; an
// empty entry is dropped, as Windows skips an empty quoted argument.
const std::vector<std::u16string>& CommandLineArguments();

#ifdef _WIN32
// Windows: puts `arguments` in place of those split from the process's own command line, so
// that tests can run a command in-process (POSIX tests hand an argv to InitCommandLine).
void ReplaceCommandLineArguments(std::vector<std::u16string> arguments);
#endif

// Standard output passes bytes as they are written: on Windows it is switched out of the C
// runtime's text mode (which would make every LF a CR LF); on POSIX there is nothing to do.
void UseBinaryStandardOutput();

// The program file's full name (absolute path).
std::u16string ProgramFileName();

// The path delimiter of the platform ('/' or '\\').
char16_t PathDelimiter();

// Whether a file of that name exists (links followed); false for an empty name.
bool FileExists(const std::u16string& fileName);

// Deletes the file; false when it could not be deleted (missing, denied, a directory...).
bool DeleteFile(const std::u16string& fileName);

// The Escape key's state at this moment. A hook set by tests replaces the real state; an empty
// hook restores it.
bool EscapeKeyDown();
void SetEscapeKeyHook(std::function<bool()> hook);

// Upper case by the user's locale with full Unicode casing (POSIX: a UTF-8 locale whatever the
// environment says), so that a full-width letter becomes its full-width capital.
std::u16string UpperCaseByLocale(const std::u16string& text);

// While it lives, a write past the file-size limit fails (EFBIG) instead of ending the whole
// program by SIGXFSZ, so that the writer can say so and clean up; what was set for the signal
// before is put back. Windows has no such signal: nothing to do there. A program started while
// it lives would inherit the ignored signal, so none should be.
class FileSizeLimitAsError {
 public:
  FileSizeLimitAsError();
  ~FileSizeLimitAsError();
  FileSizeLimitAsError(const FileSizeLimitAsError&) = delete;
  FileSizeLimitAsError& operator=(const FileSizeLimitAsError&) = delete;

 private:
  struct Previous;  // what the backend saved, to put back
  std::unique_ptr<Previous> previous_;
};

}  // namespace platform
