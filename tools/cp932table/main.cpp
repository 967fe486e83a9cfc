// cp932table: writes how Windows converts code page 932 without the error flag, for every
// single byte and every pair of a byte above 0x7F and any second byte, one line each:
// the input bytes in hexadecimal, a colon, then the UTF-16 code units of the result.
// The tests run it under Wine and hold the POSIX decoder to the same table.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Line(const char* bytes, int count) {
  wchar_t units[8] = {};
  const int length = MultiByteToWideChar(932, 0, bytes, count, units, 8);
  std::string line;
  char hex[8];
  for (int i = 0; i < count; ++i) {
    std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(bytes[i]));
    line += hex;
  }
  line += ':';
  for (int i = 0; i < length; ++i) {
    std::snprintf(hex, sizeof hex, " %04X", static_cast<unsigned>(units[i]));
    line += hex;
  }
  line += '\n';
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: cp932table OUTPUT-FILE\n", stderr);
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr) return 1;
  std::string text;
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    text += Line(&byte, 1);
  }
  for (int lead = 0x80; lead < 256; ++lead) {
    for (int trail = 0; trail < 256; ++trail) {
      const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      text += Line(pair, 2);
    }
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  return std::fclose(out) == 0 && written ? 0 : 1;
}
