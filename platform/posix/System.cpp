// The operating system as the tool sees it, on POSIX: argv as the command line, /proc for the
// program's own name, stat and unlink for files, and a UTF-8 locale for casing.
#include "platform/System.h"

#include <limits.h>
#include <signal.h>
#include <locale.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wctype.h>

#include <utility>

#include "platform/Encoding.h"
#include "platform/Utf16.h"

namespace platform {

namespace {

std::vector<std::u16string>& Arguments() {
  static std::vector<std::u16string> arguments;
  return arguments;
}

std::function<bool()>& EscapeKeyHook() {
  static std::function<bool()> hook;
  return hook;
}

// Text from the operating system (an argument, a path): UTF-8 when it is UTF-8, else the ANSI
// code page, else UTF-8 with U+FFFD for what does not decode.
std::u16string SystemText(std::string_view bytes) {
  std::u16string text;
  if (Utf8ToUtf16(bytes, text) || AnsiToUtf16(bytes, text)) return text;
  return U16(bytes);
}

// A UTF-8 casing locale, whatever LANG and LC_ALL say; created once and kept for the process.
// Null when the system has none.
locale_t CasingLocale() {
  static const locale_t locale = [] {
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8", "en_US.utf8"}) {
      if (locale_t created = ::newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(0))) {
        return created;
      }
    }
    return static_cast<locale_t>(0);
  }();
  return locale;
}

}  // namespace

void InitCommandLine(int argc, char** argv) {
  std::vector<std::u16string> arguments;
  // An empty entry is dropped, as Windows skips an empty quoted argument (""), so that the
  // same batch line gives both builds the same arguments.
  for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
    if (argv[i][0] != '\0') arguments.push_back(SystemText(argv[i]));
  }
  Arguments() = std::move(arguments);
}

const std::vector<std::u16string>& CommandLineArguments() { return Arguments(); }

void UseBinaryStandardOutput() {}

std::u16string ProgramFileName() {
  char* resolved = ::realpath("/proc/self/exe", nullptr);
  if (resolved == nullptr) return std::u16string();
  std::u16string name = SystemText(resolved);
  ::free(resolved);
  return name;
}

char16_t PathDelimiter() { return u'/'; }

bool FileExists(const std::u16string& fileName) {
  if (fileName.empty()) return false;
  // Files are what the tool asks about; a folder of that name is not one.
  struct stat status {};
  return ::stat(Utf16ToUtf8(fileName).c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

bool DeleteFile(const std::u16string& fileName) {
  if (fileName.empty()) return false;
  return ::unlink(Utf16ToUtf8(fileName).c_str()) == 0;
}

bool EscapeKeyDown() {
  // A terminal has no key state to ask without reading the input; only tests press Escape.
  const std::function<bool()>& hook = EscapeKeyHook();
  return hook ? hook() : false;
}

void SetEscapeKeyHook(std::function<bool()> hook) { EscapeKeyHook() = std::move(hook); }

std::u16string UpperCaseByLocale(const std::u16string& text) {
  const locale_t locale = CasingLocale();
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = detail::NextCodePoint(text, pos);
    if (detail::IsHighSurrogate(c) || detail::IsLowSurrogate(c)) {
      out.push_back(static_cast<char16_t>(c));  // half a pair has no case; keep it as it is
      continue;
    }
    char32_t upper = c;
    if (locale != static_cast<locale_t>(0)) {
      upper = static_cast<char32_t>(::towupper_l(static_cast<wint_t>(c), locale));
    } else if (c >= U'a' && c <= U'z') {
      upper = c - U'a' + U'A';
    }
    detail::AppendUtf16(upper, out);
  }
  return out;
}

struct FileSizeLimitAsError::Previous {
  struct sigaction action {};
};

FileSizeLimitAsError::FileSizeLimitAsError() : previous_(std::make_unique<Previous>()) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  if (::sigaction(SIGXFSZ, &ignore, &previous_->action) != 0) previous_.reset();
}

FileSizeLimitAsError::~FileSizeLimitAsError() {
  if (previous_) ::sigaction(SIGXFSZ, &previous_->action, nullptr);
}

}  // namespace platform
