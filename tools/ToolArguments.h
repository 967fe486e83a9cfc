// The command-line arguments of the tools beside the program, as UTF-8, and file names from them. On POSIX they are the
// argv entries as given; on Windows the C runtime's argv comes through the ANSI code page, so a
// folder whose name it cannot hold would arrive broken: the wide command line, split by the
// platform, is read instead.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Encoding.h"
#include "platform/System.h"

namespace tools {

inline std::vector<std::string> ToolArguments(int argc, char** argv) {
#ifdef _WIN32
  (void)argc;
  (void)argv;
  std::vector<std::string> args;
  for (const std::u16string& a : platform::CommandLineArguments()) args.push_back(platform::U8(a));
  return args;
#else
  return std::vector<std::string>(argv + 1, argv + argc);
#endif
}

// A file name from those arguments as a path: on Windows through UTF-16 (a narrow string would
// be read as ANSI there), on POSIX the bytes as given.
inline std::filesystem::path ToolPath(const std::string& name) {
#ifdef _WIN32
  return std::filesystem::path(platform::U16(name));
#else
  return std::filesystem::path(name);
#endif
}

}  // namespace tools
