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

namespace {

// Whether UTF-16 text holds only whole surrogate pairs.
bool PairedSurrogates(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit >= 0xDC00 && unit <= 0xDFFF) return false;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
      ++i;
    }
  }
  return true;
}

}  // namespace

bool LoadUtf8TextLines(const std::u16string& fileName, std::vector<std::u16string>& lines,
                       TextEncoding& encoding) {
  lines.clear();
  encoding = TextEncoding::Ansi;
  std::string bytes;
  if (fileName.empty() || !detail::ReadFileBytes(fileName, bytes)) return false;
  std::size_t markLength = 0;
  encoding = detail::DetectEncoding(bytes, markLength);
  const std::string_view body = std::string_view(bytes).substr(markLength);
  std::u16string text;
  switch (encoding) {
    case TextEncoding::Ansi:  // no mark: UTF-8
    case TextEncoding::Utf8:
      if (!Utf8ToUtf16(body, text)) return false;
      break;
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
      if (body.size() % 2 != 0 ||
          !detail::DecodeUtf16(body, encoding == TextEncoding::Utf16BE, text) ||
          !PairedSurrogates(text)) {
        return false;
      }
      break;
  }
  // The line rules end the text at a NUL; what follows it would be lost by the next save.
  if (text.find(u'\0') != std::u16string::npos) return false;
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
