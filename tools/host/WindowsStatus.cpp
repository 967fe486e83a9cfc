// The common exception codes of Windows, with what each says about the program.
#include "tools/host/WindowsStatus.h"

#include <cstdio>

namespace host {

// Formats the status as hexadecimal, then scans a fixed table for a meaning to append. The whole
// 64-bit value must match: 0xC0000094 finds its text, while a sign-extended 0xFFFFFFFFC0000094
// comes back as the bare number.
std::string WindowsStatusText(unsigned long long status) {
  struct Meaning {
    unsigned long long code;
    const char* text;
  };
  static const Meaning kMeanings[] = {
      {0xC0000005, "an access violation: it read or wrote memory that is not its own"},
      {0xC0000135, "a DLL it needs is missing (for a MinGW program, link its runtime statically "
                   "with -static, or put libgcc_s, libstdc++ and libwinpthread beside it)"},
      {0xC00000FD, "a stack overflow: too deep a recursion, or too large a local array"},
      {0xC0000139, "a function it needs is missing from a DLL (a DLL of another version)"},
      {0xC0000142, "a DLL it needs could not start"},
      {0xC000007B, "a program or DLL of the wrong kind (32-bit and 64-bit mixed)"},
      {0xC0000409, "it stopped itself at a fatal error (a fast fail: a detected buffer overrun "
                   "or std::terminate)"},
      {0xC0000094, "an integer division by zero"},
      {0xC000001D, "an illegal instruction"},
      {0xC000013A, "it was stopped with Ctrl+C"},
  };
  char code[24];
  // %08llX pads to eight digits but does not cut longer values. The widest result is "0x", sixteen
  // digits and the terminator, 19 bytes, so the 24-byte buffer holds any status.
  std::snprintf(code, sizeof code, "0x%08llX", status);
  for (const Meaning& m : kMeanings) {
    if (m.code == status) return std::string(code) + ", " + m.text;
  }
  return code;
}

}  // namespace host
