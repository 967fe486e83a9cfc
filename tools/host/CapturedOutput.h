// What a program that the stand-in runs prints, caught instead of mixed into the stand-in's own
// report. For the time of the run the stand-in's standard output and standard error are pointed
// at a temporary file (removed when done), which the program inherits as its own; afterwards
// they are put back and the stand-in shows what was printed, marked as the program's.
// One implementation per system: CapturedOutputPosix.cpp (dup2), CapturedOutputWin32.cpp
// (SetStdHandle, which programs started with inherited handles take as theirs).
#pragma once

#include <string>

namespace host {

class CapturedOutput {
 public:
  // Flushes the stand-in's own output and starts catching. When no temporary file can be made,
  // nothing is caught and the program prints where the stand-in prints.
  CapturedOutput();
  ~CapturedOutput();
  CapturedOutput(const CapturedOutput&) = delete;
  CapturedOutput& operator=(const CapturedOutput&) = delete;

  // Puts standard output and error back and gives the bytes printed since the start.
  std::string Finish();

 private:
  struct Saved;
  Saved* saved_ = nullptr;
};

}  // namespace host
