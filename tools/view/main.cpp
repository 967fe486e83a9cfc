// m726view: the picture (SVG) of an exchange file, for people who write transforms and want to
// see what their lines draw. Reads the file as the transform does (any of its encodings).
#include <filesystem>
#include <fstream>
#include <iterator>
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

// Turns one exchange file into an SVG picture. Run checks the whole command line and the paths
// first, then has LoadExchangeFile fill a TJGdata, and finally writes that drawing to standard
// output or through SavePicture. Loading settles the encoding before the library parses anything,
// from the mark, the option or the bytes themselves. Usage mistakes end with status 2 and failures
// to read or write with 1, and all notes go to standard error so that they never mix with a
// picture on standard output.
constexpr const char* kUsage =
    "usage: m726view EXCHANGE_FILE [-o OUT.svg] [--encoding utf-8|cp932]\n"
    "\n"
    "Reads EXCHANGE_FILE (JWC_TEMP.TXT or any file of exchange lines) and writes the picture\n"
    "of its entities as SVG to OUT.svg, or to the standard output without -o, in drawing\n"
    "order. Each run of entities on one layer is a group of the picture (classes lgG and\n"
    "lgG-lyL, with the states and names of the layer group and layer).\n"
    "\n"
    "A file with a byte-order mark (UTF-8, UTF-16) is read by its mark. One without is read\n"
    "in the --encoding given; without --encoding, one of ASCII alone as it is, one whose bytes\n"
    "above ASCII are UTF-8 (as m726host writes and reads its drawing) as UTF-8, and any other\n"
    "in code page 932 (the host's, the ANSI code page), with a note on standard error when\n"
    "it had to choose. Entities whose values are beyond what a picture holds (beyond 1e300\n"
    "either way, or not finite) are left out and counted on standard error.\n"
    "\n"
    "OUT.svg is replaced only once the new picture is complete: a picture that cannot be\n"
    "written leaves the file before it as it was. The picture is a new file under the name:\n"
    "another name that was a hard link to the old file keeps the old picture. A file that\n"
    "you may not write, or that nobody may (read-only), is refused. A device or fifo is\n"
    "written to, never removed; OUT.svg may not be EXCHANGE_FILE itself.\n"
    "\n"
    "exit status: 0 when the picture was written; 1 when the file could not be read or\n"
    "decoded or the picture could not be written; 2 for a wrong command line (also when\n"
    "OUT.svg is EXCHANGE_FILE).\n";

int Fail(const std::string& message) {
  std::cerr << "m726view: " << message << "\n";
  return 1;
}

void NoteLeftOut(size_t count) {
  // Silent for zero, so a complete picture leaves no note.
  if (count == 0) return;
  std::cerr << "m726view: " << count << (count == 1 ? " entity" : " entities")
            << " not drawn: values beyond 1e300 either way, or not finite, which no picture "
               "can hold\n";
}

bool HasByteOrderMark(std::string_view bytes) {
  return bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") ||
         bytes.starts_with("\xFE\xFF");
}

bool AllAscii(std::string_view bytes) {
  for (char c : bytes) {
    // Plain char may be signed: byte 0xE3 would then compare as -29 and pass for ASCII without the
    // cast.
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// Loads the exchange file into `drawing`: by its byte-order mark when it has one, else in
// `encoding` ("utf-8", "cp932"; "" to tell by its bytes, with a note when they are not ASCII).
bool LoadExchangeFile(const std::string& input, const std::string& encoding,
                      TJGdata& drawing) {
  // The inner block closes the stream before the library opens the same file by name further down.
  std::string bytes;
  {
    std::ifstream file(tools::ToolPath(input), std::ios::binary);
    if (!file) return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (file.bad()) return false;
  }
  bool utf8 = encoding == "utf-8";
  // When told is true the encoding option has no effect: a marked UTF-16 file is read by its mark
  // even under --encoding utf-8. An empty file counts as ASCII and so is told too.
  const bool told = HasByteOrderMark(bytes) || AllAscii(bytes);
  if (!told && encoding.empty()) {
    std::u16string ignored;
    // Only the success of the conversion matters here; the converted text is thrown away. Bytes
    // that do not convert leave utf8 false, which leads to the code page branch below.
    utf8 = platform::Utf8ToUtf16(bytes, ignored);
    std::cerr << "m726view: " << input << " has no byte-order mark; its bytes above ASCII are "
              << (utf8 ? "UTF-8 and are read so (--encoding cp932 reads them in code page 932)"
                       : "not UTF-8 and are read in code page " +
                             std::to_string(platform::AnsiCodePage()) +
                             " (--encoding utf-8 reads them as UTF-8)")
              << "\n";
  }
  if (told || !utf8) {
    // The library reads the file itself, by its mark or in the ANSI code page, without its
    // bytes held here as well.
    std::string().swap(bytes);
    return drawing.OpenTempFile(platform::U16(input));
  }
  // Only unmarked bytes to be read as UTF-8 get here, so the mark is never doubled. It tells the
  // library the encoding, which it would otherwise have to take from the code page.
  bytes.insert(0, "\xEF\xBB\xBF");
  return drawing.OpenTempText(bytes);
}

int Run(const std::vector<std::string>& args) {
  std::string input, output, encoding;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Arguments are handled from left to right, so a mistake before --help is reported instead of
    // the help.
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (a == "-o" || a == "--output") {
      if (i + 1 >= args.size()) {
        std::cerr << "m726view: " << a << " needs a file name\n" << kUsage;
        return 2;
      }
      // The next argument is taken whatever it looks like: "-o --encoding" names a file called
      // --encoding. The bounds check above must come before this step.
      output = args[++i];
      // Without -o the picture goes to the standard output; an empty name is a slip (an
      // unset variable), not that wish.
      if (output.empty()) {
        std::cerr << "m726view: " << a << " needs a file name, not an empty one (leave out -o "
                  << "to write the picture to the standard output)\n";
        return 2;
      }
    } else if (a == "--encoding") {
      if (i + 1 >= args.size() || (args[i + 1] != "utf-8" && args[i + 1] != "cp932")) {
        std::cerr << "m726view: --encoding needs utf-8 or cp932\n" << kUsage;
        return 2;
      }
      encoding = args[++i];
      // Unmarked text that is not UTF-8 is read in the ANSI code page, so cp932 can be honoured
      // only where that page is 932.
      if (encoding == "cp932" && platform::AnsiCodePage() != 932) {
        std::cerr << "m726view: --encoding cp932: the ANSI code page here is "
                  << platform::AnsiCodePage() << ", not 932\n";
        return 2;
      }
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
  // The error_code overloads report trouble through ec instead of throwing, so a failed query ends
  // in a message and not an exception.
  if (!std::filesystem::exists(path, ec)) {
    return Fail("cannot read " + input + ": there is no such file");
  }
  if (std::filesystem::is_directory(path, ec)) {
    return Fail("cannot read " + input + ": it is a folder, not an exchange file");
  }
  // Compared before anything is loaded or written, so that the picture cannot replace its own
  // source.
  if (!output.empty() && platform::SameFile(platform::U16(input), platform::U16(output))) {
    std::cerr << "m726view: the picture file " << output << " is the exchange file " << input
              << "; -o needs a file of its own\n";
    return 2;
  }
  TJGdata drawing;
  if (!LoadExchangeFile(input, encoding, drawing)) {
    return Fail("cannot read " + input +
                ": the file could not be opened, or its bytes are not text in the encoding "
                "that its start names");
  }
  if (output.empty()) {
    // Must come before the first byte of the picture is written.
    platform::UseBinaryStandardOutput();
    const size_t leftOut = preview::WriteSvg(drawing, std::cout);
    // Flushing brings out a write error, such as a full disk, while it can still change the exit
    // status. Without it the test below could pass with output still buffered.
    std::cout.flush();
    if (!std::cout) return Fail("cannot write the picture to the standard output");
    NoteLeftOut(leftOut);
    return 0;
  }
  std::string error;
  size_t leftOut = 0;
  // The count of entities left out is noted only after a successful save; on failure the text in
  // error is the whole report.
  if (!preview::SavePicture(drawing, tools::ToolPath(output), error, &leftOut)) return Fail(error);
  NoteLeftOut(leftOut);
  return 0;
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) { return Run(tools::ToolArguments(argc, argv)); }
#else
int main(int argc, char** argv) { return Run(tools::ToolArguments(argc, argv)); }
#endif
