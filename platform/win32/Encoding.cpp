// The ANSI code page on Windows: the system's own (GetACP), converted by the system's own
// tables, so that the tool reads and writes what the host and the command interpreter use.
#include <windows.h>

#include <climits>

#include "platform/Encoding.h"

namespace platform {

namespace {

// The system converters take int lengths; a text past that is no text file of ours.
bool FitsInt(std::size_t size) { return size <= static_cast<std::size_t>(INT_MAX); }

}  // namespace

int AnsiCodePage() { return static_cast<int>(GetACP()); }

bool AnsiToUtf16(std::string_view bytes, std::u16string& out) {
  if (bytes.empty()) {
    out.clear();
    return true;
  }
  if (!FitsInt(bytes.size())) return false;
  const UINT codePage = GetACP();
  const int inLength = static_cast<int>(bytes.size());
  // Without MB_ERR_INVALID_CHARS: a byte or pair that the code page does not define becomes
  // the code page's stand-in and the rest of the file is read, as every other program on the
  // system reads it; one stray byte must not cost the host's whole file.
  const int length = MultiByteToWideChar(codePage, 0, bytes.data(), inLength, nullptr, 0);
  if (length <= 0) return false;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  if (MultiByteToWideChar(codePage, 0, bytes.data(), inLength, wide.data(), length) != length) {
    return false;
  }
  out.assign(wide.begin(), wide.end());
  return true;
}

std::string Utf16ToAnsi(std::u16string_view text) {
  if (text.empty() || !FitsInt(text.size())) return std::string();
  const UINT codePage = GetACP();
  const std::wstring wide(text.begin(), text.end());
  const int inLength = static_cast<int>(wide.size());
  // UTF-8 and the other code pages that hold every character refuse a default character and
  // the best-fit flag; for the others, no best fit: a character that the code page does not
  // hold becomes '?' rather than a look-alike, which is what the POSIX backend writes too.
  const bool holdsEverything = codePage == CP_UTF8 || codePage == CP_UTF7 || codePage == 54936;
  const DWORD flags = holdsEverything ? 0 : WC_NO_BEST_FIT_CHARS;
  const char* defaultChar = holdsEverything ? nullptr : "?";
  const int length = WideCharToMultiByte(codePage, flags, wide.data(), inLength, nullptr, 0,
                                         defaultChar, nullptr);
  if (length <= 0) return std::string();
  std::string out(static_cast<std::size_t>(length), '\0');
  const int written = WideCharToMultiByte(codePage, flags, wide.data(), inLength, out.data(),
                                          length, defaultChar, nullptr);
  out.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
  return out;
}

}  // namespace platform
