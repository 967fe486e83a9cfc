// Lines of a file read a piece at a time (see TextLineStream.h).
//
// Two stages. The first splits the bytes after line breaks: in UTF-8 and in a code page that
// decodes every ASCII byte to itself, a CR or LF byte is never part of another character, so a
// run of ASCII bytes is widened as it is, and a line that holds other bytes is decoded on its
// own, from its start to just past its line break, the way the ANSI decoder itself works
// through a whole text. The second splits the decoded text into lines, carrying a line that a
// piece cuts off into the next piece, and a CR at the end of a piece that an LF may follow.
#include "platform/TextLineStream.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/Encoding.h"
#include "platform/FileChunks.h"
#include "platform/TextDecoding.h"
#include "platform/TextScan.h"

namespace platform {

namespace {

using detail::FindControlUnit;
using detail::FindNonAscii;

using Decoder = bool (*)(std::string_view bytes, std::u16string& out);

bool IsBreak(char c) { return c == '\n' || c == '\r'; }

// Just past the first CR or LF at or after `pos`, or bytes.size().
std::size_t PastLineBreak(std::string_view bytes, std::size_t pos) {
  for (; pos < bytes.size(); ++pos) {
    if (IsBreak(bytes[pos])) return pos + 1;
  }
  return pos;
}

// Just past the last CR or LF in [from, to), or `from` when there is none.
std::size_t PastLastLineBreak(std::string_view bytes, std::size_t from, std::size_t to) {
  for (std::size_t pos = to; pos > from; --pos) {
    if (IsBreak(bytes[pos - 1])) return pos;
  }
  return from;
}

// Whether every ASCII byte on its own decodes to the same code unit in the code page in force;
// asked once per code page.
bool AsciiDecodesToItself() {
  thread_local int knownCodePage = 0;
  thread_local bool answer = false;
  const int codePage = AnsiCodePage();
  if (codePage != knownCodePage) {
    answer = true;
    std::u16string unit;
    for (int b = 0; b < 0x80 && answer; ++b) {
      const char byte = static_cast<char>(b);
      unit.clear();
      answer = AnsiToUtf16(std::string_view(&byte, 1), unit) && unit.size() == 1 &&
               unit[0] == static_cast<char16_t>(b);
    }
    knownCodePage = codePage;
  }
  return answer;
}

// Second stage: decoded text, in pieces, split into lines by the rules of ForEachLine.
class LineSplitter {
 public:
  explicit LineSplitter(const std::function<void(std::u16string_view)>& onLine)
      : onLine_(onLine) {}

  // False once a NUL has ended the text.
  bool Feed(std::u16string_view piece) {
    if (ended_) return false;
    const char16_t* p = piece.data();
    const char16_t* const last = p + piece.size();
    if (afterCR_ && p != last) {
      if (*p == u'\n') ++p;
      afterCR_ = false;
    }
    const char16_t* start = p;
    for (p = FindControlUnit(p, last); p != last; p = FindControlUnit(p + 1, last)) {
      const char16_t c = *p;
      if (c != u'\0' && c != u'\n' && c != u'\r') continue;
      if (c == u'\0') {
        // A break right before the NUL opens no further line.
        if (start != p || !pending_.empty()) Emit(start, p);
        ended_ = true;
        return false;
      }
      Emit(start, p);
      if (c == u'\r') {
        if (p + 1 == last) {
          afterCR_ = true;
        } else if (p[1] == u'\n') {
          ++p;
        }
      }
      start = p + 1;
    }
    pending_.append(start, last);
    return true;
  }

  bool ended() const { return ended_; }

  // The last line, when the text does not end in a break. A NUL that ended the text has handed
  // over the line it cut, and nothing is kept after it.
  void Finish() {
    if (!pending_.empty()) onLine_(pending_);
    pending_.clear();
  }

 private:
  void Emit(const char16_t* first, const char16_t* last) {
    if (pending_.empty()) {
      onLine_(std::u16string_view(first, static_cast<std::size_t>(last - first)));
    } else {
      pending_.append(first, last);
      onLine_(pending_);
      pending_.clear();
    }
  }

  const std::function<void(std::u16string_view)>& onLine_;
  std::u16string pending_;  // the start of a line that the last piece cut off
  bool afterCR_ = false;    // the last piece ended in a CR
  bool ended_ = false;
};

// First stage: bytes, in pieces, decoded. Without a splitter it only checks that they decode.
class PieceDecoder {
 public:
  PieceDecoder(Decoder decode, LineSplitter* splitter) : decode_(decode), splitter_(splitter) {}

  // False when bytes do not decode or the text has ended.
  bool Feed(std::string_view bytes) {
    if (bytes.empty()) return true;
    if (!carry_.empty()) {
      const std::size_t pastBreak = PastLineBreak(bytes, 0);
      if (pastBreak == bytes.size() && !IsBreak(bytes.back())) {
        carry_.append(bytes);
        return true;
      }
      carry_.append(bytes.substr(0, pastBreak));
      const bool ok = Decode(carry_);
      carry_.clear();
      if (!ok) return false;
      bytes.remove_prefix(pastBreak);
    }
    const std::size_t whole = PastLastLineBreak(bytes, 0, bytes.size());
    if (!Decode(bytes.substr(0, whole))) return false;
    carry_.assign(bytes.substr(whole));
    return true;
  }

  bool Finish() {
    const bool ok = Decode(carry_);
    carry_.clear();
    return ok;
  }

 private:
  // `bytes` ends just past a line break, or at the end of the file.
  bool Decode(std::string_view bytes) {
    std::size_t pos = 0;
    while (pos < bytes.size()) {
      const std::size_t nonAscii = FindNonAscii(bytes, pos);
      const std::size_t lineStart =
          nonAscii == bytes.size() ? nonAscii : PastLastLineBreak(bytes, pos, nonAscii);
      if (!Widen(bytes.substr(pos, lineStart - pos))) return false;
      if (lineStart == bytes.size()) break;
      const std::size_t end = PastLineBreak(bytes, nonAscii);
      text_.clear();
      if (!decode_(bytes.substr(lineStart, end - lineStart), text_)) return false;
      if (splitter_ != nullptr && !splitter_->Feed(text_)) return false;
      pos = end;
    }
    return true;
  }

  bool Widen(std::string_view ascii) {
    if (splitter_ == nullptr || ascii.empty()) return true;
    text_.resize(ascii.size());
    for (std::size_t k = 0; k < ascii.size(); ++k) text_[k] = static_cast<char16_t>(ascii[k]);
    return splitter_->Feed(text_);
  }

  Decoder decode_;
  LineSplitter* splitter_;
  std::string carry_;    // bytes of a line that the last piece cut off
  std::u16string text_;  // decoded or widened text, reused from piece to piece
};

// The bytes of a text, from their start to their end, a piece at a time (as
// detail::ReadFileChunks hands them); `onPiece` returns false to stop early. False when the text
// cannot be read.
using PieceSource = std::function<bool(const std::function<bool(std::string_view)>& onPiece)>;

// The whole text, decoded and split at once: the way for a text that is not split before
// decoding (see TextLineStream.h). False when it cannot be read or decoded.
using WholeText = std::function<bool(TextEncoding& encoding,
                                     const std::function<void(std::u16string_view)>& onLine)>;

// Runs the text's bytes after the mark through `decoder`; false when the text cannot be read or
// does not decode.
bool DecodeAll(const PieceSource& source, std::size_t markLength, PieceDecoder& decoder) {
  std::size_t skip = markLength;
  bool ok = true;
  const bool read = source([&](std::string_view chunk) {
    const std::size_t skipped = std::min(skip, chunk.size());
    skip -= skipped;
    ok = decoder.Feed(chunk.substr(skipped));
    return ok;
  });
  return read && ok && decoder.Finish();
}

// The reading behind both entries: the file's and the bytes in memory take the same steps, so
// that the same bytes give the same lines and the same result.
bool ForEachLineOfPieces(const PieceSource& source, const WholeText& whole,
                         TextEncoding& encoding,
                         const std::function<void(std::u16string_view)>& onLine) {
  // The mark, from the start of the text.
  std::string head;
  const bool opened = source([&head](std::string_view chunk) {
    head.assign(chunk.substr(0, 3));
    return false;
  });
  if (!opened) return false;
  std::size_t markLength = 0;
  const TextEncoding found = detail::DetectEncoding(head, markLength);
  Decoder decode = nullptr;
  if (found == TextEncoding::Utf8) {
    decode = Utf8ToUtf16;
  } else if (found == TextEncoding::Ansi && AsciiDecodesToItself()) {
    decode = AnsiToUtf16;
  } else {
    return whole(encoding, onLine);
  }

  PieceDecoder check(decode, nullptr);
  const bool decodes = DecodeAll(source, markLength, check);
  encoding = found;
  if (!decodes) return false;

  LineSplitter splitter(onLine);
  PieceDecoder lines(decode, &splitter);
  // A NUL ends the text and stops the reading: no failure.
  std::size_t skip = markLength;
  bool decoded = true;
  const bool read = source([&](std::string_view chunk) {
    const std::size_t skipped = std::min(skip, chunk.size());
    skip -= skipped;
    decoded = lines.Feed(chunk.substr(skipped));
    return decoded;
  });
  if (!read) return false;
  if (decoded) decoded = lines.Finish();
  splitter.Finish();
  return decoded || splitter.ended();
}

}  // namespace

bool ForEachTextLineStreamed(const std::u16string& fileName, TextEncoding& encoding,
                             const std::function<void(std::u16string_view)>& onLine) {
  encoding = TextEncoding::Ansi;
  if (fileName.empty()) return false;
  const PieceSource file = [&fileName](const std::function<bool(std::string_view)>& onPiece) {
    return detail::ReadFileChunks(fileName, onPiece);
  };
  const WholeText whole = [&fileName](TextEncoding& found,
                                      const std::function<void(std::u16string_view)>& onWhole) {
    return ForEachTextLine(fileName, found, onWhole);
  };
  return ForEachLineOfPieces(file, whole, encoding, onLine);
}

bool ForEachTextLineOfBytes(std::string_view bytes, TextEncoding& encoding,
                            const std::function<void(std::u16string_view)>& onLine) {
  encoding = TextEncoding::Ansi;
  // Pieces of the size a file is read in, so that the decoders see the same pieces as there.
  const PieceSource memory = [bytes](const std::function<bool(std::string_view)>& onPiece) {
    for (std::size_t pos = 0; pos < bytes.size(); pos += detail::kFileChunkSize) {
      if (!onPiece(bytes.substr(pos, detail::kFileChunkSize))) break;
    }
    return true;
  };
  const WholeText whole = [bytes](TextEncoding& found,
                                  const std::function<void(std::u16string_view)>& onWhole) {
    std::u16string text;
    if (!detail::DecodeText(bytes, AnsiToUtf16, text, found)) return false;
    detail::ForEachLine(text, onWhole);
    return true;
  };
  return ForEachLineOfPieces(memory, whole, encoding, onLine);
}

}  // namespace platform
