// The command-line arguments of the tools beside the program, as UTF-8, and file names made
// from them. On POSIX they are the argv entries as given. On Windows the tools start at wmain
// (linked with -municode): the C runtime splits the wide command line by its usual rules (a
// backslash keeps a double quote inside an argument), and nothing passes through the ANSI
// code page, which would break a folder name that it cannot hold.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Encoding.h"

namespace tools {

#ifdef _WIN32
inline std::vector<std::string> ToolArguments(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    const std::wstring wide(argv[i]);
    args.push_back(platform::U8(std::u16string(wide.begin(), wide.end())));
  }
  return args;
}
#else
inline std::vector<std::string> ToolArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}
#endif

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
