// Reading the host's exchange file: loading it line by line, and the keys of its header values,
// layer tables, attributes and indicated points. The entity keys follow in EntityLines.cpp.
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "exchange/LineWords.h"
#include "platform/TextLineStream.h"

namespace {

using LineSink = std::function<void(std::u16string_view)>;
using Key = std::u16string_view;

double Num(const String& word) { return StrToFloatZero(word); }
int Int(const String& word) { return StrToIntZero(word); }

// Writes list[index] when the index lies inside the list. The reader keeps its layer indexes in
// range itself; this also holds when the output side has moved the working layer since.
template <class T>
void StoreAt(std::vector<T>& list, int index, T value) {
  if (index >= 0 && static_cast<size_t>(index) < list.size()) {
    list[static_cast<size_t>(index)] = std::move(value);
  }
}

// The index of a layer in the layer tables, or -1 for a group or layer outside 0..15.
int LayerIndex(int group, int layer) {
  if (group < 0 || group > 15 || layer < 0 || layer > 15) return -1;
  return group * 16 + layer;
}

// A layer group or layer number from the one character at `index` of the key: a hexadecimal
// digit gives 0..15, no character or any other character gives 0, so the number always indexes
// the layer tables.
int HexDigitAt(const String& key, size_t index) {
  if (index >= key.size()) return 0;
  const char16_t c = key[index];
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return 0;
}

// The text base point from the character at index 2 of the key: a digit 0..8, else 0.
int BasePointAt(const String& key) {
  if (key.size() <= 2) return 0;
  const char16_t c = key[2];
  return (c >= u'0' && c <= u'8') ? c - u'0' : 0;
}

// A layer or layer-group name: the key after its three letters, then each further word after one
// space.
String JoinName(const String* w, int n) {
  String name = TextFrom(w[0], 3);
  for (int k = 1; k < n; ++k) {
    name += u' ';
    name += w[k];
  }
  return name;
}

struct Marker {
  Key text;
  int code;
};

// Markers of an indicated-point key (hp5ln); a marker later in the list wins over an earlier one.
constexpr Marker kPointMarkers[] = {{u"-", 1}, {u"ln", 2}, {u"ci", 3}, {u"ch", 4}};

// An hp line with at least three words: the point number before the marker, the marker's code,
// and the point, stored when the number lies in 1..99.
void ReadIndicatedPoint(const String* w, std::vector<TJwwIndPoint>& points, int& count) {
  const String& key = w[0];
  String number = TextFrom(key, 2);
  int sta = 0;
  for (const Marker& marker : kPointMarkers) {
    const size_t p = Key(key).find(marker.text);
    if (p == Key::npos) continue;
    number = TextMid(key, 2, static_cast<int>(p) - 2);
    sta = marker.code;
  }
  const int k = StrToIntZero(number);
  if (k < 1 || k > 99 || static_cast<size_t>(k) >= points.size()) return;
  points[static_cast<size_t>(k)] = TJwwIndPoint{true, Num(w[1]), Num(w[2]), sta};
  ++count;
}

// The indicated-point number of an hhp key (hhp12ci): the characters after "hhp" up to the last
// of the markers ln, ci, ch that occurs.
int IndicatedPointNumber(const String& key) {
  static constexpr Key kMarkers[] = {u"ln", u"ci", u"ch"};
  int length = static_cast<int>(key.size());
  for (Key marker : kMarkers) {
    const size_t p = Key(key).find(marker);
    if (p != Key::npos && p >= 3) length = static_cast<int>(p) - 3;
  }
  return StrToIntZero(TextMid(key, 3, length));
}

// Reads every line of a text through `readLine`, from `forEachLine` (a file's lines or those of
// bytes in memory, by the same decoding); `mojiCode` is set only when the whole text was read.
// The text is decoded a piece at a time and each line read as it is split off, into one buffer
// that stops allocating once it has grown to the longest line: the file's bytes, its decoded text
// and the records made from them are never all held at once.
bool ReadLines(const std::function<bool(platform::TextEncoding&, const LineSink&)>& forEachLine,
               const std::function<void(const String&)>& readLine, bool& mojiCode) {
  platform::TextEncoding encoding = platform::TextEncoding::Ansi;
  String line;
  const bool read = forEachLine(encoding, [&line, &readLine](std::u16string_view s) {
    line.assign(s);
    readLine(line);
  });
  if (!read) return false;
  mojiCode = encoding == platform::TextEncoding::Utf8;
  return true;
}

}  // namespace

bool TJGdata::OpenTempFile(const String& fn) {
  MojiCode = false;
  if (!FileExistsSafe(fn)) return false;
  return ReadLines(
      [&fn](platform::TextEncoding& encoding, const LineSink& onLine) {
        return platform::ForEachTextLineStreamed(fn, encoding, onLine);
      },
      [this](const String& s) { ReadTempLine(s); }, MojiCode);
}

bool TJGdata::OpenTempText(std::string_view bytes) {
  MojiCode = false;
  return ReadLines(
      [bytes](platform::TextEncoding& encoding, const LineSink& onLine) {
        return platform::ForEachTextLineOfBytes(bytes, encoding, onLine);
      },
      [this](const String& s) { ReadTempLine(s); }, MojiCode);
}

void TJGdata::ReadTempLine(const String& s) {
  // One set of word buffers serves every line of the thread, so that splitting a line costs no
  // allocation once the buffers have grown to the longest words.
  thread_local LineWords words;
  words.Split(s);
  if (words.blank()) return;
  if (ReadKeyWords(words.data(), words.size())) return;
  ReadEntityWords(words.data(), words.size());
}

// The keys of orders 1 to 28, in their order. Apart from "file=", every key fixes the first
// letter of word 0, so the rules are grouped by that letter; within a group they keep their order,
// which matters where keys overlap (lgn before lg, cn$ before cn).
bool TJGdata::ReadKeyWords(const String* w, int n) {
  const String& word0 = w[0];
  const Key key(word0);
  if (key.empty()) return false;
  if (key.find(u"file=") != Key::npos) {
    ZumenFile = TextFrom(word0, 5);
    return true;
  }
  switch (key[0]) {
    case u'h':
      if (key == u"hk" && n >= 2) {
        Jikukaku = Num(w[1]);
      } else if (key == u"hs" && n >= 17) {
        for (int g = 0; g < 16; ++g) LGrpScale[g] = Num(w[g + 1]);
      } else if (key == u"hzs" && n >= 3) {
        ZumenXsize = Num(w[1]);
        ZumenYsize = Num(w[2]);
      } else if (key == u"hcw" && n >= 11) {
        for (int k = 1; k <= 10; ++k) Mojisyu[k].w = Num(w[k]);
      } else if (key == u"hch" && n >= 11) {
        for (int k = 1; k <= 10; ++k) Mojisyu[k].h = Num(w[k]);
      } else if (key == u"hcd" && n >= 11) {
        for (int k = 1; k <= 10; ++k) Mojisyu[k].d = Num(w[k]);
      } else if (key == u"hcc" && n >= 11) {
        for (int k = 1; k <= 10; ++k) Mojisyu[k].col = Int(w[k]);
      } else if (key == u"hn" && n >= 5) {
        AreaX1 = Num(w[1]);
        AreaY1 = Num(w[2]);
        AreaX2 = Num(w[3]);
        AreaY2 = Num(w[4]);
      } else if (key == u"hrgb" && n >= 9) {
        // The colour table has 356 entries; values beyond them are dropped.
        const int last = n - 1 < 356 ? n - 1 : 356;
        for (int k = 1; k <= last; ++k) RGB[k - 1] = Int(w[k]);
      } else if (key.starts_with(u"hp") && n >= 3) {
        ReadIndicatedPoint(w, IPoints, IPointN);
      } else if (key.starts_with(u"hhp")) {
        w_IPNo = IndicatedPointNumber(word0);
      } else {
        return false;
      }
      return true;
    case u'b':
      if (key != u"bz") return false;
      Zusun = true;
      return true;
    case u'l':
      if (key.starts_with(u"lgn")) {
        StoreAt(LGrpName, w_LGrp, JoinName(w, n));
        return true;
      }
      if (key.starts_with(u"lyn")) {
        StoreAt(LayName, LayerIndex(w_LGrp, w_Lay), JoinName(w, n));
        return true;
      }
      if (key.starts_with(u"lg")) {
        const int g = HexDigitAt(word0, 2);
        if (w_FlgLGrp) {
          CurLGrp = g;
          w_FlgLGrp = false;
        }
        w_LGrp = g;
        if (n >= 2) StoreAt(LGrpStat, g, Int(w[1]));
      } else if (key.starts_with(u"ly")) {
        const int l = HexDigitAt(word0, 2);
        if (w_FlgLay) {
          CurLay = l;
          w_FlgLay = false;
        }
        w_Lay = l;
        if (n >= 2) StoreAt(LayStat, LayerIndex(w_LGrp, l), Int(w[1]));
      } else if (key.starts_with(u"lc")) {
        const int c = Int(TextFrom(word0, 2));
        if (w_FlgCol) {
          CurCol = c;
          w_FlgCol = false;
        }
        w_Col = c;
        if (c == 10 && n >= 2) w_SlCol = Int(w[1]);
      } else if (key.starts_with(u"lt")) {
        const int t = Int(TextFrom(word0, 2));
        if (w_FlgLtp) {
          CurLtp = t;
          w_FlgLtp = false;
        }
        w_Ltp = t;
      } else if (key.starts_with(u"lw")) {
        const int wid = Int(TextFrom(word0, 2));
        if (w_FlgWid) {
          CurWid = wid;
          w_FlgWid = false;
        }
        w_Wid = wid;
        WidF = true;
      } else {
        return false;
      }
      w_CrvFl = false;
      return true;
    case u'c':
      if (key.starts_with(u"cn$")) {
        String font = TextFrom(word0, 3);
        if (CurFont.empty()) CurFont = font;
        w_Font = std::move(font);
      } else if (key.starts_with(u"cn")) {
        // Kind 0 is the free size, given by the four words after the key.
        const int k = Int(TextFrom(word0, 2));
        const bool freeSize = k == 0 && n >= 5;
        if (w_FlgMjs) {
          CurMjs = k;
          if (freeSize) {
            CurMjsW = Num(w[1]);
            CurMjsH = Num(w[2]);
            CurMjsD = Num(w[3]);
            CurMjsC = Int(w[4]);
          }
          w_FlgMjs = false;
        }
        w_Mjs = k;
        if (freeSize) {
          w_MjsW = Num(w[1]);
          w_MjsH = Num(w[2]);
          w_MjsD = Num(w[3]);
          w_MjsC = Int(w[4]);
        }
      } else if (key.starts_with(u"cc")) {
        w_Mbs = BasePointAt(word0);
      } else {
        return false;
      }
      w_CrvFl = false;
      return true;
    case u'z':
      if (key.size() == 2 && key[1] >= u'1' && key[1] <= u'5') {
        w_Attr |= 1 << (key[1] - u'1');
        return true;
      }
      return false;
    case u'p':
      if (key.starts_with(u"pn")) {
        w_PtCol = Int(TextFrom(word0, 2));
        w_CrvFl = false;
      } else if (key == u"pl") {
        ++w_CrvNo;
        w_CrvFl = true;
        w_DimFl = false;
      } else {
        return false;
      }
      return true;
    case u'm':
      if (key != u"msg") return false;
      w_DimFl = true;
      w_CrvFl = false;
      return true;
    case u'#':
      if (key != u"#") return false;
      w_CrvFl = false;
      w_DimFl = false;
      return true;
    default:
      return false;
  }
}
