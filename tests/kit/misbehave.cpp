// A transform for the tests of the host stand-in (m726host natively, m726host.exe under Wine):
// "crash" dies of an access violation, "hang" never ends, "silent" ends well without writing an
// answer (each of these leaves JWC_TEMP.TXT as the host wrote it); "print" prints a line on its
// standard output and one on its standard error and answers "hr"; "recolour" hands the drawing
// back with every text in colour 3, so that a text of a character kind comes back as kind 0
// with the size that the host's table gives its kind.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <thread>

#include "exchange/JwwGaibu.h"
#include "platform/System.h"

namespace {

// Not inlined, and read through a volatile pointer, so that the compiler keeps the bad write.
[[gnu::noinline]] void WriteThrough(int* volatile* where) { **where = 1; }

String ExchangeFile() {
  const String program = platform::ProgramFileName();
  const size_t cut = program.find_last_of(platform::PathDelimiter());
  return (cut == String::npos ? String() : program.substr(0, cut + 1)) + u"JWC_TEMP.TXT";
}

}  // namespace

int main(int argc, char** argv) {
  platform::InitCommandLine(argc, argv);
  if (argc < 2) return 2;
  if (std::strcmp(argv[1], "crash") == 0) {
#ifndef _WIN32
    // A sanitizer build would catch the fault and exit with a status; the tests want the signal.
    std::signal(SIGSEGV, SIG_DFL);
    std::raise(SIGSEGV);
#endif
    int* volatile nowhere = nullptr;
    WriteThrough(&nowhere);
    return 3;
  }
  if (std::strcmp(argv[1], "hang") == 0) {
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
  }
  if (std::strcmp(argv[1], "print") == 0 || std::strcmp(argv[1], "recolour") == 0) {
    TJGdata jg;
    jg.OpenTempFile(ExchangeFile());
    jg.S_Init();
    if (argv[1][0] == 'p') {
      std::printf("printed on standard output\n");
      std::fflush(stdout);
      std::fprintf(stderr, "printed on standard error\n");
    } else {
      jg.S_EntAllp(-1, -1, -1, -1, -1, 3, -1, -1);
    }
    jg.SendMem(u"hr");
    return jg.SaveTempFile(ExchangeFile()) ? 0 : 1;
  }
  return std::strcmp(argv[1], "silent") == 0 ? 0 : 2;
}
