// The reference for transform writers (docs/transform-writers.md) against the library: its table
// of exchange-file keys must be the reader's own table (exchange/ExchangeKeys.h), key by key in
// the reader's order, and every example line in it must be a line the reader takes under that
// key; the tables of its examples section are read from the text and each example is run (lines
// read and the fields they set, calls and the lines they write); and its code examples are
// compiled in here as they stand in the text (tests/CMakeLists.txt extracts them).
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/MyFunc.h"
#include "exchange/EntWalk.h"
#include "exchange/ExchangeKeys.h"
#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
#include "tests/support/ReferenceTable.h"
#include "tests/support/TestSupport.h"

namespace {

struct DocKey {
  std::string key, match, words, example;
};

std::string Unquote(std::string cell) {
  while (!cell.empty() && cell.front() == ' ') cell.erase(0, 1);
  while (!cell.empty() && cell.back() == ' ') cell.pop_back();
  if (cell.size() >= 2 && cell.front() == '`' && cell.back() == '`') {
    cell = cell.substr(1, cell.size() - 2);
  }
  return cell;
}

// The rows of the keys table between its two markers.
std::vector<DocKey> DocumentedKeys() {
  std::ifstream in(std::string(M726_SOURCE_DIR) + "/docs/transform-writers.md");
  std::vector<DocKey> keys;
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (line.find("<!-- exchange keys: begin -->") != std::string::npos) inside = true;
    if (line.find("<!-- exchange keys: end -->") != std::string::npos) break;
    if (!inside || line.rfind("| ", 0) != 0 || line.rfind("| Key", 0) == 0) continue;
    std::vector<std::string> cells;
    size_t start = 1;
    for (size_t bar; (bar = line.find(" | ", start)) != std::string::npos; start = bar + 2) {
      cells.push_back(Unquote(line.substr(start, bar - start)));
    }
    cells.push_back(Unquote(line.substr(start)));
    if (cells.size() < 5) continue;
    keys.push_back({cells[0], cells[1], cells[2], cells[3]});
  }
  return keys;
}

std::string_view MatchName(TJwwKeyMatch m) {
  switch (m) {
    case TJwwKeyMatch::Exact: return "exact";
    case TJwwKeyMatch::Prefix: return "prefix";
    case TJwwKeyMatch::Contains: return "contains";
    case TJwwKeyMatch::None: return "any 4 words";
  }
  return "";
}

// Everything a line of the exchange file can change, public and private, as one text.
std::string StateText(TJGdata& jg) {
  using A = TJGdataTestAccess;
  std::ostringstream o;
  o.precision(17);
  auto text = [&](const String& s) { o << platform::U8(s) << '|'; };
  text(jg.ZumenFile);
  o << jg.Jikukaku << ' ' << jg.ZumenXsize << ' ' << jg.ZumenYsize << ' ' << jg.Zusun << ' '
    << jg.AreaX1 << ' ' << jg.AreaY1 << ' ' << jg.AreaX2 << ' ' << jg.AreaY2 << ' ' << jg.WidF
    << ' ' << jg.IPointN << ';';
  for (double s : jg.LGrpScale) o << s << ' ';
  for (int k = 1; k <= 10; ++k) {
    o << jg.Mojisyu[k].w << ' ' << jg.Mojisyu[k].h << ' ' << jg.Mojisyu[k].d << ' '
      << jg.Mojisyu[k].col << ' ';
  }
  for (int v : jg.RGB) o << v << ' ';
  o << jg.CurLGrp << ' ' << jg.CurLay << ' ' << jg.CurCol << ' ' << jg.CurLtp << ' ' << jg.CurWid
    << ' ' << jg.CurMjs << ' ' << jg.CurMjsW << ' ' << jg.CurMjsH << ' ' << jg.CurMjsD << ' '
    << jg.CurMjsC << ';';
  text(jg.CurFont);
  for (const TJwwIndPoint& p : jg.IPoints) o << p.flg << p.x << ',' << p.y << ',' << p.sta << ' ';
  for (int v : jg.LGrpStat) o << v << ' ';
  for (int v : jg.LayStat) o << v << ' ';
  for (const String& s : jg.LGrpName) text(s);
  for (const String& s : jg.LayName) text(s);
  o << jg.EntN << ' ' << jg.EntLineN << ' ' << jg.EntSunLine.x2;
  o << ';' << A::IPNo(jg) << ' ' << A::LGrp(jg) << ' ' << A::Lay(jg) << ' ' << A::Col(jg) << ' '
    << A::Ltp(jg) << ' ' << A::Wid(jg) << ' ' << A::Mjs(jg) << ' ' << A::MjsW(jg) << ' '
    << A::MjsC(jg) << ' ' << A::Mbs(jg) << ' ' << A::Attr(jg) << ' ' << A::CrvNo(jg) << ' '
    << A::CrvFl(jg) << ' ' << A::DimFl(jg) << ' ' << A::PtCol(jg) << ' ' << A::SlCol(jg) << ' '
    << A::FlgLGrp(jg) << A::FlgLay(jg) << A::FlgCol(jg) << A::FlgLtp(jg) << A::FlgWid(jg)
    << A::FlgMjs(jg);
  text(A::Font(jg));
  return o.str();
}

TEST(TransformWritersDoc, KeysTableIsTheReadersTable) {
  const std::vector<DocKey> documented = DocumentedKeys();
  ASSERT_EQ(documented.size(), std::size(kExchangeKeys));
  for (size_t i = 0; i < documented.size(); ++i) {
    const TJwwExchangeKey& key = kExchangeKeys[i];
    const DocKey& doc = documented[i];
    SCOPED_TRACE(doc.key);
    EXPECT_EQ(doc.key, key.key.empty() ? "(none)" : std::string(key.key));
    EXPECT_EQ(doc.match, MatchName(key.match));
    EXPECT_EQ(doc.words, std::to_string(key.minWords));
  }
}

TEST(TransformWritersDoc, EveryExampleIsTakenByItsKey) {
  for (const DocKey& doc : DocumentedKeys()) {
    SCOPED_TRACE(doc.example);
    const String line = platform::U16(doc.example);
    const std::string key = doc.key == "(none)" ? "" : doc.key;
    // The example's first word carries the key as the table's match says.
    // (The reader drops the first double quote and keeps the spaces after it in the word.)
    std::string words = doc.example;
    if (const size_t quote = words.find('"'); quote != std::string::npos) words.erase(quote, 1);
    const std::string first = words.substr(0, words.find(' '));
    if (doc.match == "exact") {
      EXPECT_EQ(first, key);
    } else if (doc.match == "prefix") {
      EXPECT_EQ(first.rfind(key, 0), 0u);
    } else if (doc.match == "contains") {
      EXPECT_NE(first.find(key), std::string::npos);
    }

    // After an open curve (so that "#" and "pl" have something to change), the example must
    // change the state, and only the keyless rule may make a line of it.
    TJGdata before, after;
    TJGdataTestAccess::ReadTempLine(before, u"pl");
    TJGdataTestAccess::ReadTempLine(after, u"pl");
    TJGdataTestAccess::ReadTempLine(after, line);
    EXPECT_NE(StateText(after), StateText(before));
    if (!key.empty()) {
      EXPECT_EQ(after.EntLineN, 0);
    }
  }
}

// ---- The examples section: tables and code read from the reference itself ----

// The texts between backticks in a cell, in order: one line, one call or one field each. A
// colon and a space outside backticks begin the cell's comment, which is prose only.
std::vector<std::string> CodeSpans(std::string cell) {
  bool code = false;
  for (size_t i = 0; i + 1 < cell.size(); ++i) {
    if (cell[i] == '`') code = !code;
    if (!code && cell[i] == ':' && cell[i + 1] == ' ') {
      cell.resize(i);
      break;
    }
  }
  std::vector<std::string> spans;
  for (size_t open = cell.find('`'); open != std::string::npos;) {
    const size_t close = cell.find('`', open + 1);
    if (close == std::string::npos) break;
    spans.push_back(cell.substr(open + 1, close - open - 1));
    open = cell.find('`', close + 1);
  }
  return spans;
}

String Num(double v) { return FloatToText(v); }
String Int(int v) { return IntToText(v); }

// A field of a record, by the name the reference writes (att.Col, x1, txt.st, ...).
std::optional<String> Field(const TJwwEntAttr& a, std::string_view f) {
  if (f == "IPNo") return Int(a.IPNo);
  if (f == "LGrp") return Int(a.LGrp);
  if (f == "Lay") return Int(a.Lay);
  if (f == "Col") return Int(a.Col);
  if (f == "Ltp") return Int(a.Ltp);
  if (f == "Wid") return Int(a.Wid);
  if (f == "Attr") return Int(a.Attr);
  return std::nullopt;
}

template <class R>
std::optional<String> AttField(const R& r, std::string_view f) {
  if (f.rfind("att.", 0) == 0) return Field(r.att, f.substr(4));
  return std::nullopt;
}

std::optional<String> Field(const TJwwEntLine& e, std::string_view f) {
  if (f == "CrvNo") return Int(e.CrvNo);
  if (f == "x1") return Num(e.x1);
  if (f == "y1") return Num(e.y1);
  if (f == "x2") return Num(e.x2);
  if (f == "y2") return Num(e.y2);
  return AttField(e, f);
}

std::optional<String> Field(const TJwwEntCircle& e, std::string_view f) {
  if (f == "cx") return Num(e.cx);
  if (f == "cy") return Num(e.cy);
  if (f == "cr") return Num(e.cr);
  return AttField(e, f);
}

std::optional<String> Field(const TJwwEntArc& e, std::string_view f) {
  if (f == "cr") return Num(e.cr);
  if (f == "sa") return Num(e.sa);
  if (f == "ea") return Num(e.ea);
  if (f == "he") return Num(e.he);
  if (f == "ka") return Num(e.ka);
  return AttField(e, f);
}

std::optional<String> Field(const TJwwEntText& e, std::string_view f) {
  if (f == "no") return Int(e.no);
  if (f == "cc") return Int(e.cc);
  if (f == "cn") return Int(e.cn);
  if (f == "mw") return Num(e.mw);
  if (f == "mh") return Num(e.mh);
  if (f == "md") return Num(e.md);
  if (f == "x1") return Num(e.x1);
  if (f == "y1") return Num(e.y1);
  if (f == "x2") return Num(e.x2);
  if (f == "y2") return Num(e.y2);
  if (f == "fo") return e.fo;
  if (f == "st") return e.st;
  return AttField(e, f);
}

std::optional<String> Field(const TJwwEntPnt& e, std::string_view f) {
  if (f == "px") return Num(e.px);
  if (f == "py") return Num(e.py);
  return AttField(e, f);
}

std::optional<String> Field(const TJwwEntMark& e, std::string_view f) {
  if (f == "px") return Num(e.px);
  if (f == "py") return Num(e.py);
  if (f == "bai") return Num(e.bai);
  if (f == "ang") return Num(e.ang);
  if (f == "cod") return Int(e.cod);
  return AttField(e, f);
}

std::optional<String> Field(const TJwwEntDim& e, std::string_view f) {
  if (f.rfind("lin.", 0) == 0) return Field(e.lin, f.substr(4));
  if (f.rfind("txt.", 0) == 0) return Field(e.txt, f.substr(4));
  return AttField(e, f);
}

std::optional<String> Field(const TJwwEntBlk& e, std::string_view f) {
  if (f == "px") return Num(e.px);
  if (f == "py") return Num(e.py);
  if (f == "nam") return e.nam;
  return AttField(e, f);
}

template <class Solid>
std::optional<String> Field(const Solid& e, std::string_view f) {
  if (f == "Color") return Int(e.Color);
  return AttField(e, f);
}

template <class R>
std::optional<String> Entry(const std::vector<R>& list, int count, int index,
                            std::string_view field) {
  if (index < 0 || index >= count || static_cast<size_t>(index) >= list.size()) {
    return std::nullopt;
  }
  return Field(list[static_cast<size_t>(index)], field);
}

template <class T>
std::optional<String> TableEntry(const std::vector<T>& table, int index) {
  if (index < 0 || static_cast<size_t>(index) >= table.size()) return std::nullopt;
  if constexpr (std::is_same_v<T, String>) {
    return table[static_cast<size_t>(index)];
  } else {
    return Int(table[static_cast<size_t>(index)]);
  }
}

// The value of a field of the state as the reference names it: EntN, EntLine[1].CrvNo,
// LayName[165], ZumenFile. Nothing for a name this test does not know.
std::optional<String> StateField(const TJGdata& jg, const std::string& name) {
  const std::pair<const char*, int> counts[] = {
      {"EntN", jg.EntN},         {"EntLineN", jg.EntLineN}, {"EntCircN", jg.EntCircN},
      {"EntArcN", jg.EntArcN},   {"EntTextN", jg.EntTextN}, {"EntPntN", jg.EntPntN},
      {"EntMarkN", jg.EntMarkN}, {"EntDimN", jg.EntDimN},   {"EntBlkN", jg.EntBlkN},
      {"EntSld2N", jg.EntSld2N}, {"EntSld3N", jg.EntSld3N}, {"EntSld4N", jg.EntSld4N},
      {"CurLGrp", jg.CurLGrp},   {"CurLay", jg.CurLay},     {"CurCol", jg.CurCol},
  };
  for (const auto& [key, value] : counts) {
    if (name == key) return Int(value);
  }
  if (name == "ZumenFile") return jg.ZumenFile;
  if (name == "CurFont") return jg.CurFont;
  if (name == "Jikukaku") return Num(jg.Jikukaku);
  const size_t open = name.find('[');
  const size_t close = name.find(']');
  if (open == std::string::npos || close == std::string::npos || close < open) {
    return std::nullopt;
  }
  const std::string list = name.substr(0, open);
  const int index = StrToIntZero(platform::U16(name.substr(open + 1, close - open - 1)));
  if (list == "LGrpName") return TableEntry(jg.LGrpName, index);
  if (list == "LayName") return TableEntry(jg.LayName, index);
  if (list == "LGrpStat") return TableEntry(jg.LGrpStat, index);
  if (list == "LayStat") return TableEntry(jg.LayStat, index);
  if (close + 1 >= name.size() || name[close + 1] != '.') return std::nullopt;
  const std::string_view field = std::string_view(name).substr(close + 2);
  if (list == "EntLine") return Entry(jg.EntLine, jg.EntLineN, index, field);
  if (list == "EntCirc") return Entry(jg.EntCirc, jg.EntCircN, index, field);
  if (list == "EntArc") return Entry(jg.EntArc, jg.EntArcN, index, field);
  if (list == "EntText") return Entry(jg.EntText, jg.EntTextN, index, field);
  if (list == "EntPnt") return Entry(jg.EntPnt, jg.EntPntN, index, field);
  if (list == "EntMark") return Entry(jg.EntMark, jg.EntMarkN, index, field);
  if (list == "EntDim") return Entry(jg.EntDim, jg.EntDimN, index, field);
  if (list == "EntBlk") return Entry(jg.EntBlk, jg.EntBlkN, index, field);
  if (list == "EntSld2") return Entry(jg.EntSld2, jg.EntSld2N, index, field);
  if (list == "EntSld3") return Entry(jg.EntSld3, jg.EntSld3N, index, field);
  if (list == "EntSld4") return Entry(jg.EntSld4, jg.EntSld4N, index, field);
  return std::nullopt;
}

std::vector<String> Lines16(const std::vector<std::string>& lines) {
  std::vector<String> out;
  for (const std::string& line : lines) out.push_back(platform::U16(line));
  return out;
}

std::vector<std::string> Written(const TJGdata& jg) {
  std::vector<std::string> lines;
  for (int i = 0; i < jg.t_MemN; ++i) lines.push_back(platform::U8(jg.t_Mem[static_cast<size_t>(i)]));
  return lines;
}

// The lines of a "Lines written" cell: its code spans, or none for "none".
std::vector<std::string> ExpectedLines(const std::string& cell) {
  if (cell.rfind("none", 0) == 0) return {};
  return CodeSpans(cell);
}

TEST(TransformWritersDoc, ReaderExamplesStoreWhatTheyShow) {
  auto rows = testing_support::ReferenceTableRows("reader examples");
  ASSERT_GE(rows.size(), 30u);
  const auto handedOver = testing_support::ReferenceTableRows("handed over, lines read");
  ASSERT_GE(handedOver.size(), 4u);
  rows.insert(rows.end(), handedOver.begin(), handedOver.end());
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 2u);
    SCOPED_TRACE(row[0]);
    TJGdata jg;
    TJGdataTestAccess::ReadLines(jg, Lines16(CodeSpans(row[0])));
    const std::vector<std::string> checks = CodeSpans(row[1]);
    ASSERT_FALSE(checks.empty());
    for (const std::string& check : checks) {
      const size_t eq = check.find(" = ");
      ASSERT_NE(eq, std::string::npos) << check;
      const std::optional<String> value = StateField(jg, check.substr(0, eq));
      ASSERT_TRUE(value.has_value()) << "no such field here: " << check;
      EXPECT_EQ(platform::U8(*value), check.substr(eq + 3)) << check;
    }
  }
}

// One call of the writer examples, "Name(arguments)": numbers, and texts in double quotes.
struct Call {
  std::string name;
  std::vector<std::string> args;
  double Number(size_t i) const { return StrToFloatZero(platform::U16(args.at(i))); }
  int Integer(size_t i) const { return static_cast<int>(Number(i)); }
  String Text(size_t i) const {
    const std::string& a = args.at(i);
    return platform::U16(a.size() >= 2 && a.front() == '"' ? a.substr(1, a.size() - 2) : a);
  }
};

Call ParseCall(const std::string& text) {
  Call call;
  const size_t open = text.find('(');
  call.name = text.substr(0, open);
  const std::string inner = text.substr(open + 1, text.rfind(')') - open - 1);
  std::string arg;
  bool quoted = false;
  for (char c : inner) {
    if (c == '"') quoted = !quoted;
    if (c == ',' && !quoted) {
      call.args.push_back(arg);
      arg.clear();
    } else if (c != ' ' || quoted) {
      arg += c;
    }
  }
  if (!arg.empty()) call.args.push_back(arg);
  return call;
}

// Makes a call that the examples use; false for one this test does not know.
bool MakeCall(TJGdata& jg, const Call& c) {
  const size_t n = c.args.size();
  if (c.name == "S_Attr" && n == 1) jg.S_Attr(c.Integer(0));
  else if (c.name == "S_Mbs" && n == 1) jg.S_Mbs(c.Integer(0));
  else if (c.name == "S_Col" && n == 2) jg.S_Col(c.Integer(0), c.Integer(1));
  else if (c.name == "A_Col" && n == 2) jg.A_Col(c.Integer(0), c.Integer(1));
  else if (c.name == "S_Ltp" && n == 2) jg.S_Ltp(c.Integer(0), c.Integer(1));
  else if (c.name == "S_LGrp" && n == 1) jg.S_LGrp(c.Integer(0));
  else if (c.name == "S_Lay" && n == 1) jg.S_Lay(c.Integer(0));
  else if (c.name == "S_Wid" && n == 1) jg.S_Wid(c.Integer(0));
  else if (c.name == "S_Mjs" && n == 6) {
    jg.S_Mjs(c.Integer(0), c.Number(1), c.Number(2), c.Number(3), c.Integer(4), c.Integer(5));
  } else if (c.name == "S_Line" && n == 4) {
    jg.S_Line(c.Number(0), c.Number(1), c.Number(2), c.Number(3));
  } else if (c.name == "S_Circle" && n == 3) {
    jg.S_Circle(c.Number(0), c.Number(1), c.Number(2));
  } else if (c.name == "S_Text" && n == 6) {
    jg.S_Text(c.Integer(0), c.Number(1), c.Number(2), c.Number(3), c.Number(4), c.Text(5));
  } else if (c.name == "S_Solid2" && n == 4) {
    jg.S_Solid2(c.Number(0), c.Number(1), c.Number(2), c.Number(3));
  } else if (c.name == "S_PLineReset" && n == 0) {
    jg.S_PLineReset();
  } else if (c.name == "S_PLineSet" && n == 4) {
    jg.S_PLineSet(c.Number(0), c.Number(1), c.Number(2), c.Number(3));
  } else if (c.name == "S_PLine" && n == 0) {
    jg.S_PLine();
  } else if (c.name == "S_Comment" && n == 1) {
    jg.S_Comment(c.Text(0));
  } else if (c.name == "SendMem" && n == 1) {
    jg.SendMem(c.Text(0));
  } else if ((c.name == "S_EntAll" || c.name == "S_EntAllp" || c.name == "S_EntAllInPlace") &&
             n == 8) {
    int a[8];
    for (size_t i = 0; i < 8; ++i) a[i] = c.Integer(i);
    if (c.name == "S_EntAll") jg.S_EntAll(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
    else if (c.name == "S_EntAllp") jg.S_EntAllp(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
    else jg.S_EntAllInPlace(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
  } else {
    return false;
  }
  return true;
}

TEST(TransformWritersDoc, WriterExamplesWriteWhatTheyShow) {
  const auto rows = testing_support::ReferenceTableRows("writer examples");
  ASSERT_GE(rows.size(), 15u);
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 2u);
    SCOPED_TRACE(row[0]);
    TJGdata jg;
    jg.S_Init();
    for (const std::string& call : CodeSpans(row[0])) {
      ASSERT_TRUE(MakeCall(jg, ParseCall(call))) << "no such call here: " << call;
    }
    EXPECT_EQ(Written(jg), ExpectedLines(row[1]));
  }
}

TEST(TransformWritersDoc, WriteBackExamplesWriteWhatTheyShow) {
  auto rows = testing_support::ReferenceTableRows("write-back examples");
  ASSERT_GE(rows.size(), 5u);
  const auto handedOver = testing_support::ReferenceTableRows("handed over, write-back");
  ASSERT_GE(handedOver.size(), 5u);
  rows.insert(rows.end(), handedOver.begin(), handedOver.end());
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 3u);
    SCOPED_TRACE(row[0] + " " + row[1]);
    TJGdata jg;
    TJGdataTestAccess::ReadLines(jg, Lines16(CodeSpans(row[0])));
    jg.S_Init();
    const std::vector<std::string> calls = CodeSpans(row[1]);
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_TRUE(MakeCall(jg, ParseCall(calls[0]))) << "no such call here: " << calls[0];
    EXPECT_EQ(Written(jg), ExpectedLines(row[2]));
  }
}

// ---- The reference's code, compiled as it stands in the text ----

// A drawing of `circles` circles of radius 1 along the x axis, read as from the host.
void ReadCircles(TJGdata& jg, int circles) {
  for (int i = 0; i < circles; ++i) {
    TJGdataTestAccess::ReadTempLine(jg, u"ci " + IntToText(i * 100) + u" 0 1");
  }
}

void WalkCopyFirst(TJGdata& jg) {
#include "doc-examples/walk-copy-first.inc"
}

void WalkCollectThenAppend(TJGdata& jg) {
#include "doc-examples/walk-collect-then-append.inc"
}

void TextSize(TJGdata& jg) {
#include "doc-examples/text-size.inc"
}

// What the reference warns of: with 1000 circles stored, the first append inside the walk
// moves the list under the visitor's record.
TEST(TransformWritersDoc, FirstAppendInsideTheWalkMovesTheRecord) {
  TJGdata jg;
  ReadCircles(jg, 1000);
  bool moved = false;
  bool first = true;
  jwwgaibu::ForEachEntity(jg, [&](TJwwEntKind, const auto& e) {
    if (!first) return;
    first = false;
    const auto before = reinterpret_cast<std::uintptr_t>(&e);
    jg.A_Circle(0, 0, 1);
    moved = reinterpret_cast<std::uintptr_t>(&jg.EntCirc[0]) != before;
  });
  EXPECT_TRUE(moved);
}

// The safe patterns: every circle gets its copies, at the places the copies were taken from,
// over several block boundaries (the sanitizer build reads no freed memory here).
TEST(TransformWritersDoc, SafeWalkPatternsAppendFromIntactRecords) {
  constexpr int kCircles = 1000;
  TJGdata copying;
  ReadCircles(copying, kCircles);
  WalkCopyFirst(copying);
  ASSERT_EQ(copying.EntCircN, 4 * kCircles);
  for (int i = 0; i < kCircles; ++i) {
    for (int k = 1; k <= 3; ++k) {
      const TJwwEntCircle& c = copying.EntCirc[static_cast<size_t>(kCircles + 3 * i + k - 1)];
      EXPECT_EQ(c.cx, i * 100 + 10 * k) << i;
      EXPECT_EQ(c.cr, 1);
    }
  }

  TJGdata collecting;
  ReadCircles(collecting, kCircles);
  WalkCollectThenAppend(collecting);
  ASSERT_EQ(collecting.EntCircN, 2 * kCircles);
  for (int i = 0; i < kCircles; ++i) {
    EXPECT_EQ(collecting.EntCirc[static_cast<size_t>(kCircles + i)].cx, i * 100 + 10) << i;
  }
}

// A text of kind 1..10 is written back as its kind alone; kind 0 keeps a changed size.
TEST(TransformWritersDoc, ChangedTextSizeIsKeptOnlyAsKindZero) {
  auto textLines = [](TJGdata& jg) {
    std::vector<std::string> kinds;
    for (const std::string& line : Written(jg)) {
      if (line.rfind("cn", 0) == 0 && line.rfind("cn\"", 0) != 0) kinds.push_back(line);
    }
    return kinds;
  };
  TJGdata sized;
  TJGdataTestAccess::ReadLines(sized, {u"cn3", u"ch 0 0 10 0 \"A"});
  TextSize(sized);
  EXPECT_EQ(textLines(sized), std::vector<std::string>{"cn0 5 5 0 2"});

  // The same change without cn 0, as the comment of the example says: cn3, and the size lost.
  TJGdata lost;
  TJGdataTestAccess::ReadLines(lost, {u"cn3", u"ch 0 0 10 0 \"A"});
  lost.EntText[0].mw = 5;
  lost.EntText[0].mh = 5;
  lost.S_Init();
  lost.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(textLines(lost), std::vector<std::string>{"cn3"});
  TJGdata host;
  TJGdataTestAccess::ReadLines(host, Lines16(Written(lost)));
  ASSERT_EQ(host.EntTextN, 1);
  EXPECT_EQ(host.EntText[0].mw, 3);
}

// The pitfalls that a file shows: an answer of no line is the one line hq; a text with a line
// break in it becomes two lines of the file; a second OpenTempFile adds to the state.
TEST(TransformWritersDoc, PitfallsShownByTheFile) {
  testing_support::TempDir dir;
  TJGdata empty;
  ASSERT_TRUE(empty.SaveTempFile(dir.u16file("empty.txt")));
  EXPECT_EQ(testing_support::ReadBytes(dir.file("empty.txt")), "hq\r\n");

  TJGdata broken;
  broken.S_Init();
  broken.S_Text(0, 0, 0, 10, 0, u"A\r\nB");
  ASSERT_EQ(broken.t_MemN, 1);
  ASSERT_TRUE(broken.SaveTempFile(dir.u16file("broken.txt")));
  EXPECT_EQ(testing_support::ReadBytes(dir.file("broken.txt")), "ch 0 0 10 0 \"A\r\nB\r\n");

  testing_support::WriteBytes(dir.file("a.txt"), "lc3\r\nci 0 0 5\r\n");
  TJGdata twice;
  ASSERT_TRUE(twice.OpenTempFile(dir.u16file("a.txt")));
  ASSERT_TRUE(twice.OpenTempFile(dir.u16file("a.txt")));
  EXPECT_EQ(twice.EntCircN, 2);
}

}  // namespace
