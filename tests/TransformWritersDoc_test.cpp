// The reference for transform writers (docs/transform-writers.md) against the reader: its table
// of exchange-file keys must be the reader's own table (exchange/ExchangeKeys.h), key by key in
// the reader's order, and every example line in it must be a line the reader takes under that
// key.
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/ExchangeKeys.h"
#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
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

}  // namespace
