// The output side of the drawing state: the output line list t_Mem that collects every line for
// the host during a run, the reset of the attribute output cache, two small host lines, and the
// writer that puts the list over the exchange file at the end of the run.
#include <algorithm>
#include <cstddef>
#include <span>
#include <utility>

#include "exchange/JwwGaibu.h"
#include "exchange/LineBuilder.h"
#include "platform/Encoding.h"
#include "platform/TextFile.h"

namespace {

constexpr int kUtf8CodePage = 65001;

// The one line that answers the host when the tool has nothing to say.
const String kEmptyAnswer[] = {u"hq"};

// The host gets its file back in the encoding it wrote: UTF-8 with its mark when its file had
// the mark; otherwise the ANSI code page, which on a UTF-8 system means UTF-8 with the mark as
// well.
platform::TextEncoding AnswerEncoding(bool mojiCode) {
  if (mojiCode || platform::AnsiCodePage() == kUtf8CodePage) return platform::TextEncoding::Utf8;
  return platform::TextEncoding::Ansi;
}

}  // namespace

// Every attribute is due again, against last-written values that are the host's own start
// values. DataInit starts the cache from here as well.
void TJGdata::S_Init() {
  w_FlgLGrp = true;
  w_FlgLay = true;
  w_FlgCol = true;
  w_FlgLtp = true;
  w_FlgWid = true;
  w_FlgMjs = true;
  w_FlgMbs = true;
  w_FlgFont = true;
  w_FlgPCol = true;
  w_FlgSCol = true;
  w_LGrp = 0;
  w_Lay = 0;
  w_Col = 1;
  w_Ltp = 1;
  w_Wid = 0;
  w_Mjs = 1;
  w_MjsW = 2.0;
  w_MjsH = 2.0;
  w_MjsD = 0.0;
  w_MjsC = 1;
  w_Mbs = 0;
  w_Font = u"<ＭＳ ゴシック>";
  w_PtCol = 1;
  w_SlCol = 0;
}

void TJGdata::SendMem(String s) {
  // t_MemN is public: a negative count set from outside starts the list afresh.
  if (t_MemN < 0) t_MemN = 0;
  t_MemN = t_MemN + 1;
  GrowForCount(t_Mem, t_MemN);
  t_Mem[static_cast<std::size_t>(t_MemN) - 1] = std::move(s);
}

void TJGdata::S_Comment(const String& s) {
  String line = u"h#";
  line += s;
  SendMem(line);
}

void TJGdata::S_Area() {
  String line = u"hn";
  exchange_lines::AppendFloat(line, AreaX1);
  exchange_lines::AppendFloat(line, AreaY1);
  exchange_lines::AppendFloat(line, AreaX2);
  exchange_lines::AppendFloat(line, AreaY2);
  SendMem(line);
}

bool TJGdata::SaveTempFile(const String& fn) {
  bool written = false;
  try {
    // A view of the used part of the list: a run that writes back a large drawing holds a
    // great many lines, and copying them into a temporary list would double the memory.
    const auto used = std::min(static_cast<std::size_t>(std::max(t_MemN, 0)), t_Mem.size());
    std::span<const String> lines = used > 0 ? std::span<const String>(t_Mem.data(), used)
                                             : std::span<const String>(kEmptyAnswer);
    written = platform::SaveTextLines(fn, lines, AnswerEncoding(MojiCode));
  } catch (...) {
    // Any failure (conversion, memory) counts as a file not written; the host must not read a
    // partial answer.
    written = false;
  }
  if (!written && FileExistsSafe(fn)) TryDeleteFile(fn);
  return written;
}
