// The part of saving a user's file that is the same on every system.
#include "platform/UserFile.h"

#include "platform/Encoding.h"
#include "platform/TextDecoding.h"

namespace platform {

bool SaveUserTextLines(const std::u16string& fileName, std::span<const std::u16string> lines,
                       TextEncoding encoding, std::string& reason) {
  const std::string bytes = detail::EncodeLines(lines, encoding, Utf16ToAnsi);
  const auto produce = [&bytes](std::ostream& out) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  };
  return SaveUserFile(fileName, produce, reason);
}

}  // namespace platform
