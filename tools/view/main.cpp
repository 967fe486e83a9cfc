// m726view: the picture (SVG) of an exchange file, for people who write transforms and want to
// see what their lines draw. Reads the file as the transform does (any of its encodings).
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
#include "platform/System.h"
#include "platform/UserFile.h"
#include "preview/PictureFile.h"
#include "preview/SvgPicture.h"
#include "tools/ToolArguments.h"

namespace {

constexpr const char* kUsage =
    "usage: m726view EXCHANGE_FILE [-o OUT.svg]\n"
    "\n"
    "Reads EXCHANGE_FILE (JWC_TEMP.TXT or any file of exchange lines, in UTF-8 with its mark,\n"
    "UTF-16 or the ANSI code page) and writes the picture of its entities as SVG to OUT.svg,\n"
    "or to the standard output without -o, in drawing order. Each run of entities on one layer\n"
    "is a group of the picture (classes lgG and lgG-lyL, with the states and names of the\n"
    "layer group and layer).\n"
    "\n"
    "OUT.svg is replaced only once the new picture is complete: a picture that cannot be\n"
    "written leaves the file before it as it was. A device or fifo is written to, never\n"
    "removed; OUT.svg may not be EXCHANGE_FILE itself.\n"
    "\n"
    "exit status: 0 when the picture was written; 1 when the file could not be read or\n"
    "decoded or the picture could not be written; 2 for a wrong command line (also when\n"
    "OUT.svg is EXCHANGE_FILE).\n";

int Fail(const std::string& message) {
  std::cerr << "m726view: " << message << "\n";
  return 1;
}

int Run(const std::vector<std::string>& args) {
  std::string input, output;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (a == "-o" || a == "--output") {
      if (i + 1 >= args.size()) {
        std::cerr << "m726view: " << a << " needs a file name\n" << kUsage;
        return 2;
      }
      output = args[++i];
    } else if (input.empty() && !(a.size() > 1 && a[0] == '-')) {
      input = a;
    } else {
      std::cerr << "m726view: unexpected argument \"" << a << "\"\n" << kUsage;
      return 2;
    }
  }
  if (input.empty()) {
    std::cerr << "m726view: no exchange file given\n" << kUsage;
    return 2;
  }

  std::error_code ec;
  const std::filesystem::path path = tools::ToolPath(input);
  if (!std::filesystem::exists(path, ec)) {
    return Fail("cannot read " + input + ": there is no such file");
  }
  if (std::filesystem::is_directory(path, ec)) {
    return Fail("cannot read " + input + ": it is a folder, not an exchange file");
  }
  if (!output.empty() && platform::SameFile(platform::U16(input), platform::U16(output))) {
    std::cerr << "m726view: the picture file " << output << " is the exchange file " << input
              << "; -o needs a file of its own\n";
    return 2;
  }
  TJGdata drawing;
  if (!drawing.OpenTempFile(platform::U16(input))) {
    return Fail("cannot read " + input +
                ": the file could not be opened, or its bytes are not text in the encoding "
                "that its start names");
  }
  if (output.empty()) {
    platform::UseBinaryStandardOutput();
    preview::WriteSvg(drawing, std::cout);
    std::cout.flush();
    if (!std::cout) return Fail("cannot write the picture to the standard output");
    return 0;
  }
  std::string error;
  if (!preview::SavePicture(drawing, tools::ToolPath(output), error)) return Fail(error);
  return 0;
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) { return Run(tools::ToolArguments(argc, argv)); }
#else
int main(int argc, char** argv) { return Run(tools::ToolArguments(argc, argv)); }
#endif
