// Runs a batch file in Wine's command interpreter the way the host hands it the typed values:
// as text on its command line, joined by blanks and in the ANSI code page, so that cmd itself
// splits them into batch parameters (a blank inside a typed value separates, a double quote
// groups, a character outside the code page has already become '?'). Starting cmd through
// Wine with the values as separate arguments would not do: Wine writes a double quote inside an
// argument as \", which cmd does not read back. The command line goes into a batch file of its own, in the current
// folder, which cmd then runs.
//
//   m726typedcmd WINE /c BATCH.bat [VALUE...]
//
// This is the --interpreter of the host stand-in in the Wine tests of the drafters' examples.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Encoding.h"

int main(int argc, char** argv) {
  if (argc < 4 || std::string(argv[2]) != "/c") {
    std::fprintf(stderr, "usage: m726typedcmd WINE /c BATCH.bat [VALUE...]\n");
    return 2;
  }
  std::string line = std::string("@") + argv[3];
  // The host stand-in hands a value that it quoted as one group holding a blank without its
  // quotes, as it would hand it to Wine, which quotes such an argument again; so does this.
  for (int i = 4; i < argc; ++i) {
    const std::string value = argv[i];
    const bool blank = value.find_first_of(" \t") != std::string::npos;
    line += " " + (blank ? "\"" + value + "\"" : value);
  }
  const char* handOver = "m726-typed-values.bat";
  {
    std::ofstream out(handOver, std::ios::binary | std::ios::trunc);
    out << platform::Utf16ToAnsi(platform::U16(line)) << "\r\n";
    if (!out.flush()) {
      std::fprintf(stderr, "m726typedcmd: cannot write %s\n", handOver);
      return 2;
    }
  }
  std::vector<char*> args = {argv[1], const_cast<char*>("cmd"), const_cast<char*>("/c"),
                             const_cast<char*>(handOver), nullptr};
  execv(argv[1], args.data());
  std::perror("m726typedcmd: cannot start Wine");
  return 127;
}
