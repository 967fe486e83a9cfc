// The exchange file's place beside the running program.
#include "exchange/ExchangeFilePath.h"

#include "platform/System.h"

namespace jwwgaibu {

String ExchangeFileBesideProgram() {
  const String program = platform::ProgramFileName();
  const size_t cut = program.find_last_of(platform::PathDelimiter());
  const String folder = cut == String::npos ? String() : program.substr(0, cut + 1);
  return folder + u"JWC_TEMP.TXT";
}

}  // namespace jwwgaibu
