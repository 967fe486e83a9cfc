// The stand-in's own command line and its help text.
#pragma once

#include <string>
#include <vector>

#include "tools/host/HostSession.h"

namespace host {

// The text that --help prints.
std::string HostUsage();

enum class ParseOutcome { Run, Help, Error };

// Reads the arguments after the program name into `options`. Error sets `error`.
ParseOutcome ParseHostCommandLine(const std::vector<std::string>& args, HostOptions& options,
                                  std::string& error);

}  // namespace host
