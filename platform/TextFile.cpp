// Loading and saving lines, the same on every system: the backends only move bytes
// (platform/FileBytes.h), so what the host gets does not depend on which backend wrote it.
#include "platform/TextFile.h"

#include "platform/Encoding.h"
#include "platform/FileBytes.h"
#include "platform/System.h"
#include "platform/TextDecoding.h"

namespace platform {

namespace detail {

std::u16string SaveTemporaryName(std::u16string_view fileName, std::u16string_view delimiters) {
  const std::size_t delimiter = fileName.find_last_of(delimiters);
  const std::size_t nameStart = delimiter == std::u16string_view::npos ? 0 : delimiter + 1;
  std::u16string temporary(fileName.substr(0, nameStart));
  temporary += u'.';
  temporary += fileName.substr(nameStart);
  temporary += u".m726-tmp";
  return temporary;
}

}  // namespace detail

namespace {

// The whole text of a file, decoded; false when it cannot be read or decoded. The raw bytes are
// gone on return, so that a big exchange file is held as bytes and text, or as text and lines,
// but never as all three at once.
bool LoadText(const std::u16string& fileName, std::u16string& text, TextEncoding& encoding) {
  encoding = TextEncoding::Ansi;
  if (fileName.empty()) return false;
  std::string bytes;
  if (!detail::ReadFileBytes(fileName, bytes)) return false;
  return detail::DecodeText(bytes, AnsiToUtf16, text, encoding);
}

}  // namespace

bool LoadTextLines(const std::u16string& fileName, std::vector<std::u16string>& lines,
                   TextEncoding& encoding) {
  lines.clear();
  std::u16string text;
  if (!LoadText(fileName, text, encoding)) return false;
  // SplitLines counts the lines before it makes them, so the list is allocated once; it splits
  // by the same splitter as ForEachTextLine.
  lines = detail::SplitLines(text);
  return true;
}

bool ForEachTextLine(const std::u16string& fileName, TextEncoding& encoding,
                     const std::function<void(std::u16string_view)>& onLine) {
  std::u16string text;
  if (!LoadText(fileName, text, encoding)) return false;
  detail::ForEachLine(text, onLine);
  return true;
}

bool SaveTextLines(const std::u16string& fileName, std::span<const std::u16string> lines,
                   TextEncoding encoding) {
  if (fileName.empty() || !detail::MayReplaceFile(fileName)) return false;
  if (detail::ReplaceFileBytes(fileName, detail::EncodeLines(lines, encoding, Utf16ToAnsi))) {
    return true;
  }
  // Never leave an old or half-written file for the host. Deleting removes no folder, so a
  // folder that holds the name stays as it is.
  DeleteFile(fileName);
  return false;
}

}  // namespace platform
