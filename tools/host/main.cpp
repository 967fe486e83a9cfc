// m726host: the host CAD program's stand-in, which drives the transform through its batch
// files and exchange file (see --help).
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "tools/host/HostCommandLine.h"
#include "tools/host/HostSession.h"
#include "tools/ToolArguments.h"

namespace {

int Run(const std::vector<std::string>& args) {
  host::HostOptions options;
  std::string error;
  switch (host::ParseHostCommandLine(args, options, error)) {
    case host::ParseOutcome::Help:
      std::cout << host::HostUsage();
      return 0;
    case host::ParseOutcome::Error:
      std::cerr << "m726host: " << error << "\n(m726host --help tells more)\n";
      return 2;
    case host::ParseOutcome::Run:
      break;
  }
  options.askTerminal = isatty(STDIN_FILENO) != 0;
  return host::RunHostSession(options, std::cin, std::cout, std::cerr);
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) { return Run(tools::ToolArguments(argc, argv)); }
#else
int main(int argc, char** argv) { return Run(tools::ToolArguments(argc, argv)); }
#endif
