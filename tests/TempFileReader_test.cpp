// Tests of the exchange-file reader: loading files of every encoding, splitting lines into words,
// and the header, layer, attribute and indicated-point keys, each with the edge cases where a
// wrong index, a wrong order of keys or a wrong word count would show.
#include <gtest/gtest.h>

#include <charconv>
#include <functional>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "exchange/LineWords.h"
#include "platform/Encoding.h"
#include "tests/support/TestSupport.h"

namespace {

using A = TJGdataTestAccess;
using platform::U16;
using testing_support::CrLf;
using testing_support::TempDir;
using testing_support::WriteBytes;

// Feeds lines straight to the line reader, skipping the decoding and line splitting that file
// loading does, so MojiCode is never set from here. State builds up across lines and across calls
// on the same object, which makes the order of lines in a case part of the test.
void Read(TJGdata& jg, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) A::ReadTempLine(jg, U16(line));
}

// A fingerprint of every field the reader may change, to tell "nothing changed" for real.
std::u16string Fingerprint(TJGdata& jg) {
  std::string s;
  // Flags and ints widen to double without loss, and to_chars gives the shortest text that reads
  // back as the same double, so two different values cannot print alike. At most 24 characters are
  // needed, so 32 suffice. There is no terminating NUL, hence the append up to end. The comma
  // keeps 1 then 23 apart from 12 then 3.
  auto add = [&s](double v) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    s.append(buffer, end);
    s += ',';
  };
  for (bool f : {A::FlgLGrp(jg), A::FlgLay(jg), A::FlgCol(jg), A::FlgLtp(jg), A::FlgWid(jg),
                 A::FlgMjs(jg), A::CrvFl(jg), A::DimFl(jg), jg.MojiCode, jg.Zusun, jg.WidF}) {
    add(f);
  }
  for (int v : {A::IPNo(jg),  A::LGrp(jg), A::Lay(jg), A::Col(jg),  A::Ltp(jg),   A::Wid(jg),
                A::Mjs(jg),   A::MjsC(jg), A::Mbs(jg), A::Attr(jg), A::CrvNo(jg), A::PtCol(jg),
                A::SlCol(jg), jg.CurLGrp,  jg.CurLay,  jg.CurCol,   jg.CurLtp,    jg.CurWid,
                jg.CurMjs,    jg.CurMjsC,  jg.IPointN, jg.EntN}) {
    add(v);
  }
  for (double v :
       {A::MjsW(jg), A::MjsH(jg), A::MjsD(jg), jg.Jikukaku, jg.ZumenXsize, jg.ZumenYsize, jg.AreaX1,
        jg.AreaY1, jg.AreaX2, jg.AreaY2, jg.CurMjsW, jg.CurMjsH, jg.CurMjsD}) {
    add(v);
  }
  for (double v : jg.LGrpScale) add(v);
  for (int k = 1; k <= 10; ++k) {
    add(jg.Mojisyu[k].w), add(jg.Mojisyu[k].h), add(jg.Mojisyu[k].d), add(jg.Mojisyu[k].col);
  }
  for (int v : jg.RGB) add(v);
  for (int v : jg.LGrpStat) add(v);
  for (int v : jg.LayStat) add(v);
  // Unset points are included as well, so a line that fills in coordinates without raising the
  // flag would still show.
  for (const TJwwIndPoint& p : jg.IPoints) add(p.flg), add(p.x), add(p.y), add(p.sta);
  std::u16string text = U16(s);
  // Names come after the numbers, closed by a bar, so text that moves from one name to its
  // neighbour changes the result.
  for (const String* t : {&A::Font(jg), &jg.ZumenFile, &jg.CurFont}) text += *t + u'|';
  for (const String& t : jg.LGrpName) text += t + u'|';
  for (const String& t : jg.LayName) text += t + u'|';
  return text;
}

// ---------------------------------------------------------------------------------------------
// Splitting into words.

struct SplitCase {
  const char* name;
  std::u16string line;
  std::vector<std::u16string> words;
};

// Two modes are at work. In key mode blanks and tabs separate words and a run of them counts once,
// though a trailing run leaves one empty word: "  hk   30  " gives hk, 30 and an empty word. A
// quote is dropped and starts text mode, where spaces and further quotes are content. An equals
// sign also starts text mode but is kept, so in a b=c "d the quote survives. Characters below 0x20
// vanish, while 0x7F stays.
TEST(LineWordsTest, SplitsAsTheHostWritesAndReads) {
  const SplitCase cases[] = {
      {"blanks", u"  hk   30  ", {u"hk", u"30", u""}},
      {"tab separates in key mode", u"hk\t30", {u"hk", u"30"}},
      {"control characters are dropped",
       u"h\x01k 3\x7f\x1f"
       u"0",
       {u"hk",
        u"3\x7f"
        u"0"}},
      {"quote switches to text mode and is dropped",
       u"ch 0 0 1 0 \"AB  CD\" \"E",
       {u"ch", u"0", u"0", u"1", u"0", u"AB  CD\" \"E"}},
      {"tab after the quote is dropped", u"ch 1 \"A\tB", {u"ch", u"1", u"AB"}},
      {"quote inside a word does not end it", u"cn\"$Font Name", {u"cn$Font Name"}},
      {"equals sign is kept", u"file=C:\\dir name\\a.jww", {u"file=C:\\dir name\\a.jww"}},
      {"equals sign, then a quote kept", u"a b=c \"d", {u"a", u"b=c \"d"}},
      {"trailing space counts an empty word", u"ci 0 0 5 ", {u"ci", u"0", u"0", u"5", u""}},
      {"surrogate pair and full-width text stay",
       u"lyn\xD842\xDFB7 \x58F2",
       {u"lyn\xD842\xDFB7", u"\x58F2"}},
      {"half-width katakana stay in their word", u"lgn\xFF76\xFF9E", {u"lgn\xFF76\xFF9E"}},
      {"ideographic space is no separator",
       u"lgnA\x3000"
       u"B",
       {u"lgnA\x3000"
        u"B"}},
  };
  // One splitter serves all the cases, so words left from a longer line would show up in a shorter
  // one.
  LineWords words;
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.name);
    words.Split(c.line);
    // Must stop the test on a mismatch, because the loop below indexes the expected words by the
    // actual count.
    ASSERT_EQ(words.size(), static_cast<int>(c.words.size()));
    for (int k = 0; k < words.size(); ++k) EXPECT_EQ(words[k], c.words[static_cast<size_t>(k)]);
  }
}

TEST(LineWordsTest, BlankLinesAreRecognised) {
  LineWords words;
  // A line is blank when no character of content is left: control characters and the quote that
  // switches modes leave none, and neither does a tab after the quote.
  for (const std::u16string line : {u"", u"   ", u"\t \x01\x02", u"\"", u"  \"\t"}) {
    words.Split(line);
    EXPECT_TRUE(words.blank()) << words.size();
  }
  words.Split(u"\" ");
  EXPECT_FALSE(words.blank());  // a space in text mode is content
}

// A line keeps its first 400 words; the rest are dropped, and no earlier line shows through.
TEST(LineWordsTest, WordsAfterTheFourHundredthAreDropped) {
  LineWords words;
  std::u16string line;
  // Word k is the text of k, so finding 399 at index 399 proves that the first words are kept and
  // not the last ones.
  for (int k = 0; k < 500; ++k) line += U16(std::to_string(k)) + u' ';
  words.Split(line);
  ASSERT_EQ(words.size(), LineWords::kMaxWords);
  EXPECT_EQ(words[399], u"399");

  // The splitter is full at this point; the count must fall back to 2, and slot 1, which held "1",
  // must be overwritten.
  words.Split(u"a \"long text");
  ASSERT_EQ(words.size(), 2);
  EXPECT_EQ(words[1], u"long text");
}

// ---------------------------------------------------------------------------------------------
// Keys of orders 1 to 28.

struct KeyCase {
  const char* name;
  std::vector<std::string> lines;
  // Takes the object by non-const reference because the test accessors do; they also serve for
  // writing, as in A::LGrp(jg) = 40 further down.
  std::function<void(TJGdata&)> check;
};

// A new object for each case means that a value no line touched is the start value. Expectations
// such as 1189.0 for ZumenXsize or 3.0 for Mojisyu rely on that.
void RunKeyCases(const std::vector<KeyCase>& cases) {
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    TJGdata jg;
    Read(jg, c.lines);
    c.check(jg);
  }
}

// A key acts when enough words follow it; otherwise the line goes on to later rules and may be
// taken as something else. Cases that expect 0 from bad input first store another value, such as
// hk 45, because 0 is also the start value of Jikukaku and would prove nothing by itself.
TEST(TempFileReaderKeysTest, HeaderValues) {
  RunKeyCases({
      {"file= keeps spaces after the equals sign",
       {"file=C:\\dir name\\a.jww"},
       [](TJGdata& jg) { EXPECT_EQ(jg.ZumenFile, u"C:\\dir name\\a.jww"); }},
      {"file= anywhere in the key: the text from index 5",
       {"xfile=a"},
       [](TJGdata& jg) { EXPECT_EQ(jg.ZumenFile, u"=a"); }},
      {"hk", {"hk 30"}, [](TJGdata& jg) { EXPECT_EQ(jg.Jikukaku, 30.0); }},
      {"hk alone changes nothing", {"hk"}, [](TJGdata& jg) { EXPECT_EQ(jg.Jikukaku, 0.0); }},
      {"hk not a number reads 0",
       {"hk 45", "hk 1,5"},
       [](TJGdata& jg) { EXPECT_EQ(jg.Jikukaku, 0.0); }},
      {"hk in quotes keeps the closing quote: not a number",
       {"hk 45", "hk \"30\""},
       [](TJGdata& jg) { EXPECT_EQ(jg.Jikukaku, 0.0); }},
      {"hkx is not hk", {"hkx 30"}, [](TJGdata& jg) { EXPECT_EQ(jg.Jikukaku, 0.0); }},
      {"hs sets all 16 scales",
       {"hs 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16"},
       [](TJGdata& jg) {
         for (int g = 0; g < 16; ++g) EXPECT_EQ(jg.LGrpScale[g], g + 1.0);
       }},
      {"hs with 15 values changes nothing",
       {"hs 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15"},
       [](TJGdata& jg) {
         // The key and 15 values make 16 words, one short of a full set. No partial set is stored:
         // the scales keep their start value 1.0.
         for (double s : jg.LGrpScale) EXPECT_EQ(s, 1.0);
         EXPECT_EQ(jg.EntN, 0);
       }},
      {"hs with 3 values is a line",
       {"hs 1 2 3"},
       [](TJGdata& jg) {
         // Too short for a scale list, hs 1 2 3 is still four words and so falls through to the
         // rule for lines. The key itself becomes the first coordinate and, not being a number,
         // reads 0; the 3 ends up last.
         ASSERT_EQ(jg.EntLineN, 1);
         EXPECT_EQ(jg.EntLine[0].x1, 0.0);
         EXPECT_EQ(jg.EntLine[0].y2, 3.0);
         EXPECT_EQ(jg.LGrpScale[0], 1.0);
       }},
      {"hzs",
       {"hzs 420 297"},
       [](TJGdata& jg) {
         EXPECT_EQ(jg.ZumenXsize, 420.0);
         EXPECT_EQ(jg.ZumenYsize, 297.0);
       }},
      {"hzs with one value changes nothing",
       {"hzs 420"},
       [](TJGdata& jg) { EXPECT_EQ(jg.ZumenXsize, 1189.0); }},
      {"hcw hch hcd hcc",
       {"hcw 1 2 3 4 5 6 7 8 9 10", "hch 11 12 13 14 15 16 17 18 19 20",
        "hcd 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1", "hcc 1 2 3 4 5 6 7 8 9 $A"},
       [](TJGdata& jg) {
         // This table is used from index 1, matching the position of the word after the key. The
         // tenth colour $A is hexadecimal and reads 10, so the same formula covers it.
         for (int k = 1; k <= 10; ++k) {
           EXPECT_EQ(jg.Mojisyu[k].w, k);
           EXPECT_EQ(jg.Mojisyu[k].h, k + 10.0);
           // Compared with a tolerance of a few units in the last place, since tenths have no
           // exact binary form.
           EXPECT_DOUBLE_EQ(jg.Mojisyu[k].d, k / 10.0);
           EXPECT_EQ(jg.Mojisyu[k].col, k);
         }
       }},
      {"hcw hch hcd hcc with nine values change nothing",
       {"hcw 1 2 3 4 5 6 7 8 9", "hch 1 2 3 4 5 6 7 8 9", "hcd 1 2 3 4 5 6 7 8 9",
        "hcc 1 2 3 4 5 6 7 8 9"},
       [](TJGdata& jg) {
         // These are the start values. Ten values are required, so nine must not overwrite even
         // the first nine entries.
         for (int k = 1; k <= 10; ++k) {
           EXPECT_EQ(jg.Mojisyu[k].w, 3.0);
           EXPECT_EQ(jg.Mojisyu[k].h, 3.0);
           EXPECT_EQ(jg.Mojisyu[k].d, 0.0);
           EXPECT_EQ(jg.Mojisyu[k].col, 2);
         }
       }},
      {"bz", {"bz"}, [](TJGdata& jg) { EXPECT_TRUE(jg.Zusun); }},
      {"bz1 is not bz", {"bz1"}, [](TJGdata& jg) { EXPECT_FALSE(jg.Zusun); }},
      {"hn",
       {"hn 1 2 3 4"},
       [](TJGdata& jg) {
         EXPECT_EQ(jg.AreaX1, 1.0);
         EXPECT_EQ(jg.AreaY1, 2.0);
         EXPECT_EQ(jg.AreaX2, 3.0);
         EXPECT_EQ(jg.AreaY2, 4.0);
       }},
      {"hn with three values is a line",
       {"hn 1 2 3"},
       [](TJGdata& jg) {
         // As with a short hs, four words make this a line, and the area stays unset.
         EXPECT_EQ(jg.AreaX1, 0.0);
         EXPECT_EQ(jg.EntLineN, 1);
       }},
      {"hrgb with a trailing space reads the empty last word as 0",
       {"hrgb 9 9 9 9 9 9 9 9 9 9", "hrgb 1 2 3 4 5 6 7 8 "},
       [](TJGdata& jg) {
         // The first hrgb fills ten entries with 9. The second has eight numbers and a trailing
         // space, which counts as a ninth, empty word: entry 8 becomes 0, while entry 9 has no
         // word and keeps its 9.
         for (int k = 0; k < 8; ++k) EXPECT_EQ(jg.RGB[k], k + 1);
         EXPECT_EQ(jg.RGB[8], 0);
         EXPECT_EQ(jg.RGB[9], 9);
       }},
      {"hrgb with seven values changes nothing",
       {"hrgb 1 2 3 4 5 6 7"},
       [](TJGdata& jg) { EXPECT_EQ(jg.RGB[0], 0); }},
  });
}

// 400 values: the first 356 fill the table, the rest are dropped and what follows the table
// in the object stays intact.
TEST(TempFileReaderKeysTest, HrgbBeyondTheTableIsDropped) {
  TJGdata jg;
  std::u16string line = u"hrgb";
  // The line has 401 words, so the splitter already drops value 400. Values 357 to 399 do reach
  // the reader, and it has to stop at the end of the table.
  for (int k = 1; k <= 400; ++k) line += u" " + U16(std::to_string(k));
  A::ReadTempLine(jg, line);
  for (int k = 0; k < 356; ++k) ASSERT_EQ(jg.RGB[k], k + 1);
  EXPECT_FALSE(jg.Zusun);
  EXPECT_EQ(jg.AreaX1, 0.0);
  EXPECT_EQ(jg.CurCol, 1);
}

// The first lg or ly sets both the current and the working value, later ones just the working
// value. A layer's slot is group * 16 + layer, so group A with layer 5 is 10 * 16 + 5 = 165. Names
// are the rest of the key and the following words joined by single spaces: "lyn  Outer   Walls  "
// has an empty rest, two words and an empty last word, giving " Outer Walls ".
TEST(TempFileReaderKeysTest, LayerGroupsLayersAndTheirNames) {
  RunKeyCases({
      {"first lg sets the current group",
       {"lgA 2", "lg3"},
       [](TJGdata& jg) {
         EXPECT_EQ(jg.CurLGrp, 10);
         EXPECT_EQ(A::LGrp(jg), 3);
         EXPECT_EQ(jg.LGrpStat[10], 2);
         // Without a second word the line selects the group but leaves its state alone.
         EXPECT_EQ(jg.LGrpStat[3], 0);
         EXPECT_FALSE(A::FlgLGrp(jg));
       }},
      {"lg takes one hex digit", {"lg12"}, [](TJGdata& jg) { EXPECT_EQ(A::LGrp(jg), 1); }},
      {"lg lower-case hex",
       {"lgf 1"},
       [](TJGdata& jg) {
         EXPECT_EQ(A::LGrp(jg), 15);
         EXPECT_EQ(jg.LGrpStat[15], 1);
       }},
      {"lg out of range gives 0",
       {"lgA", "lgZ 5"},
       [](TJGdata& jg) {
         // lgA comes first so that 0 is seen to be a result and not the start value. The state is
         // still stored, in group 0.
         EXPECT_EQ(A::LGrp(jg), 0);
         EXPECT_EQ(jg.LGrpStat[0], 5);
       }},
      {"lg without a digit gives 0",
       {"lgA", "lg 7"},
       [](TJGdata& jg) {
         // After the space, 7 is a word of its own and is read as the state, not as the group
         // digit.
         EXPECT_EQ(A::LGrp(jg), 0);
         EXPECT_EQ(jg.LGrpStat[0], 7);
       }},
      {"lg with a sign or a full-width digit gives 0",
       {"lg5", "lg-1 3", "lg\xEF\xBC\x95 4"},
       [](TJGdata& jg) {
         // Both bad digits select group 0, and the second state, 4, replaces the 3 before it.
         EXPECT_EQ(A::LGrp(jg), 0);
         EXPECT_EQ(jg.LGrpStat[0], 4);
       }},
      {"ly under the last group",
       {"lgA", "ly5 1"},
       [](TJGdata& jg) {
         EXPECT_EQ(jg.CurLay, 5);
         EXPECT_EQ(A::Lay(jg), 5);
         EXPECT_EQ(jg.LayStat[165], 1);
       }},
      {"second ly sets only the working layer",
       {"ly5", "lyF 2"},
       [](TJGdata& jg) {
         EXPECT_EQ(jg.CurLay, 5);
         EXPECT_EQ(A::Lay(jg), 15);
         // No lg line came before, so the group is 0 and layer F lands in slot 15.
         EXPECT_EQ(jg.LayStat[15], 2);
       }},
      {"ly out of range gives 0",
       {"lgF", "lyG 3"},
       [](TJGdata& jg) {
         EXPECT_EQ(A::Lay(jg), 0);
         // The bad layer digit falls back to 0 within group F: 15 * 16 + 0 = 240.
         EXPECT_EQ(jg.LayStat[240], 3);
       }},
      {"lyn stores under group and layer",
       {"lgA", "ly5", "lynWalls", "lyn Walls"},
       [](TJGdata& jg) { EXPECT_EQ(jg.LayName[165], u" Walls"); }},
      {"lyn joins words with one space",
       {"lyn  Outer   Walls  "},
       [](TJGdata& jg) { EXPECT_EQ(jg.LayName[0], u" Outer Walls "); }},
      {"lgn before lg",
       {"lg2", "lgnGround floor"},
       [](TJGdata& jg) {
         // The name key has to be tested before lg. Taken as lg, the line would read n as a bad
         // digit and move the working group from 2 to 0.
         EXPECT_EQ(jg.LGrpName[2], u"Ground floor");
         EXPECT_EQ(A::LGrp(jg), 2);
         EXPECT_EQ(jg.CurLGrp, 2);
       }},
      {"lgn alone is an empty name",
       {"lgnX", "lgn"},
       [](TJGdata& jg) { EXPECT_EQ(jg.LGrpName[0], u""); }},
  });
}

// The working layer may have been moved by the output side; a later name or state line must
// still stay inside the layer tables.
TEST(TempFileReaderKeysTest, LayerLinesStayInsideTheTablesWhateverTheWorkingLayer) {
  TJGdata jg;
  // Group 40 and layer -3 would give slot 40 * 16 - 3 = 637, far past 255, the slot of group F,
  // layer F.
  A::LGrp(jg) = 40;
  A::Lay(jg) = -3;
  Read(jg, {"lynX", "lgnY", "ly2 5"});
  // The working layer moves even though group 40 leaves no slot for the state 5, which is dropped
  // instead of landing in some other layer.
  EXPECT_EQ(A::Lay(jg), 2);
  for (const String& name : jg.LayName) EXPECT_TRUE(name.empty());
  for (int state : jg.LayStat) EXPECT_EQ(state, 0);
}

// As with layers, the first key of a kind sets the current value as well as the working one, and
// later keys leave the current value alone. Numbers that cannot be read count as 0.
TEST(TempFileReaderKeysTest, AttributeKeys) {
  RunKeyCases({
      {"lc10 sets the solid colour",
       {"lc10 255"},
       [](TJGdata& jg) {
         EXPECT_EQ(jg.CurCol, 10);
         EXPECT_EQ(A::Col(jg), 10);
         EXPECT_EQ(A::SlCol(jg), 255);
       }},
      {"lc5 leaves the solid colour",
       {"lc10 255", "lc5 7"},
       [](TJGdata& jg) {
         EXPECT_EQ(jg.CurCol, 10);
         EXPECT_EQ(A::Col(jg), 5);
         // The second word of lc counts as a solid colour with number 10 alone; the 7 after lc5 is
         // ignored.
         EXPECT_EQ(A::SlCol(jg), 255);
       }},
      {"lc10 alone leaves the solid colour",
       {"lc10 255", "lc10"},
       [](TJGdata& jg) { EXPECT_EQ(A::SlCol(jg), 255); }},
      {"lc out of the integer range reads 0",
       {"lc99999999999"},
       [](TJGdata& jg) { EXPECT_EQ(A::Col(jg), 0); }},
      {"lt",
       {"lt2", "lt5"},
       [](TJGdata& jg) {
         EXPECT_EQ(jg.CurLtp, 2);
         EXPECT_EQ(A::Ltp(jg), 5);
       }},
      {"lw",
       {"lw3", "lw7"},
       [](TJGdata& jg) {
         EXPECT_EQ(jg.CurWid, 3);
         EXPECT_EQ(A::Wid(jg), 7);
         EXPECT_TRUE(jg.WidF);
       }},
      {"lt and lw that are not numbers",
       {"ltx", "lw"},
       [](TJGdata& jg) {
         EXPECT_EQ(jg.CurLtp, 0);
         EXPECT_EQ(jg.CurWid, 0);
         // WidF records that an lw line was seen, whether or not its number could be read.
         EXPECT_TRUE(jg.WidF);
       }},
      {"cn$ font; the first non-empty name is current",
       {"cn$", "cn$Mincho", "cn$Gothic"},
       [](TJGdata& jg) {
         // The empty name does not use up the first turn, so Mincho and not an empty string
         // becomes current.
         EXPECT_EQ(jg.CurFont, u"Mincho");
         EXPECT_EQ(A::Font(jg), u"Gothic");
         EXPECT_TRUE(A::FlgMjs(jg));  // cn$ is no character-kind line
       }},
      {"cn$ font name with spaces after a quote",
       {"cn\"$ＭＳ 明朝"},
       [](TJGdata& jg) { EXPECT_EQ(A::Font(jg), U16("ＭＳ 明朝")); }},
      {"cn$ font name without a quote ends at its space",
       {"cn$ＭＳ 明朝"},
       [](TJGdata& jg) { EXPECT_EQ(A::Font(jg), U16("ＭＳ")); }},
      {"cn0 with the free size",
       {"cn0 3 4 0.5 2", "cn0 5 6 7 8"},
       [](TJGdata& jg) {
         // The four sizes follow the same first-line rule as the number: the second cn0 changes
         // the working sizes and leaves the current ones.
         EXPECT_EQ(jg.CurMjs, 0);
         EXPECT_EQ(jg.CurMjsW, 3.0);
         EXPECT_EQ(jg.CurMjsH, 4.0);
         EXPECT_EQ(jg.CurMjsD, 0.5);
         EXPECT_EQ(jg.CurMjsC, 2);
         EXPECT_EQ(A::Mjs(jg), 0);
         EXPECT_EQ(A::MjsW(jg), 5.0);
         EXPECT_EQ(A::MjsH(jg), 6.0);
         EXPECT_EQ(A::MjsD(jg), 7.0);
         EXPECT_EQ(A::MjsC(jg), 8);
       }},
      {"cn0 with too few sizes sets only the kind",
       {"cn0 3 4"},
       [](TJGdata& jg) {
         // The number is taken although two sizes are missing, and the first turn is used up with
         // it. The sizes keep their start value 2.0 instead of being filled in part.
         EXPECT_EQ(jg.CurMjs, 0);
         EXPECT_EQ(jg.CurMjsW, 2.0);
         EXPECT_EQ(A::Mjs(jg), 0);
         EXPECT_EQ(A::MjsW(jg), 2.0);
         EXPECT_FALSE(A::FlgMjs(jg));
       }},
      {"cn5 with sizes ignores them",
       {"cn5 3 4 0.5 2", "cn7"},
       [](TJGdata& jg) {
         // Sizes belong to number 0; with any other number the words after the key are not read.
         EXPECT_EQ(jg.CurMjs, 5);
         EXPECT_EQ(jg.CurMjsW, 2.0);
         EXPECT_EQ(A::Mjs(jg), 7);
         EXPECT_EQ(A::MjsW(jg), 2.0);
       }},
      {"cc9 is out of range", {"cc5", "cc9"}, [](TJGdata& jg) { EXPECT_EQ(A::Mbs(jg), 0); }},
      {"cc12 takes one digit", {"cc12"}, [](TJGdata& jg) { EXPECT_EQ(A::Mbs(jg), 1); }},
      {"cc8", {"cc8"}, [](TJGdata& jg) { EXPECT_EQ(A::Mbs(jg), 8); }},
      {"cc alone or with a sign gives 0",
       {"cc4", "cc-1"},
       [](TJGdata& jg) { EXPECT_EQ(A::Mbs(jg), 0); }},
      {"z1 twice", {"z1", "z1"}, [](TJGdata& jg) { EXPECT_EQ(A::Attr(jg), 1); }},
      {"z1 and z3", {"z1", "z3"}, [](TJGdata& jg) { EXPECT_EQ(A::Attr(jg), 5); }},
      {"every z bit",
       {"z1", "z2", "z3", "z4", "z5"},
       [](TJGdata& jg) { EXPECT_EQ(A::Attr(jg), 31); }},
      {"z0, z6 and z12 are no bits",
       {"z0", "z6", "z12"},
       [](TJGdata& jg) { EXPECT_EQ(A::Attr(jg), 0); }},
      {"pn", {"pn3"}, [](TJGdata& jg) { EXPECT_EQ(A::PtCol(jg), 3); }},
      {"pn not a number", {"pnx"}, [](TJGdata& jg) { EXPECT_EQ(A::PtCol(jg), 0); }},
  });
}

// A point needs at least three words and a number from 1 to 99, which stands between hp and an
// optional marker. The key is cut at the marker found last in the order of the checks: hp4lnci is
// cut at ci, leaving 4ln, which is no number.
TEST(TempFileReaderKeysTest, IndicatedPoints) {
  RunKeyCases({
      {"hp5ln",
       {"hp5ln 10 20"},
       [](TJGdata& jg) {
         EXPECT_TRUE(jg.IPoints[5].flg);
         EXPECT_EQ(jg.IPoints[5].x, 10.0);
         EXPECT_EQ(jg.IPoints[5].y, 20.0);
         EXPECT_EQ(jg.IPoints[5].sta, 2);
         EXPECT_EQ(jg.IPointN, 1);
       }},
      {"markers and their codes",
       {"hp1 1 1", "hp2- 1 1", "hp3ln 1 1", "hp4ci 1 1", "hp5ch 1 1"},
       [](TJGdata& jg) {
         // The lines are ordered so that the code is one less than the point number: no marker 0,
         // the minus sign 1, ln 2, ci 3 and ch 4.
         for (int k = 1; k <= 5; ++k) {
           EXPECT_TRUE(jg.IPoints[static_cast<size_t>(k)].flg);
           EXPECT_EQ(jg.IPoints[static_cast<size_t>(k)].sta, k - 1);
         }
       }},
      {"hp99 and a repeat count every line",
       {"hp99 1 2", "hp99 3 4"},
       [](TJGdata& jg) {
         // The repeat replaces the coordinates, yet IPointN goes to 2: it counts accepted lines,
         // not distinct points.
         EXPECT_EQ(jg.IPoints[99].x, 3.0);
         EXPECT_EQ(jg.IPointN, 2);
       }},
      {"hp0 and hp100 change nothing",
       {"hp0 1 2", "hp100 1 2", "hp-5 1 2", "hpx 1 2"},
       [](TJGdata& jg) {
         for (const TJwwIndPoint& p : jg.IPoints) EXPECT_FALSE(p.flg);
         EXPECT_EQ(jg.IPointN, 0);
       }},
      {"hp7 with two words is no point",
       {"hp7 1"},
       [](TJGdata& jg) {
         EXPECT_FALSE(jg.IPoints[7].flg);
         EXPECT_EQ(jg.IPointN, 0);
       }},
      {"a later marker wins: hp4lnci reads 4ln, no number",
       {"hp4lnci 1 2"},
       [](TJGdata& jg) { EXPECT_EQ(jg.IPointN, 0); }},
      {"hp with four words is still a point",
       {"hp6 1 2 3"},
       [](TJGdata& jg) {
         // Four words would also fit the rule for lines, so hp has to be tried first. EntN at 0
         // shows that no line was made.
         EXPECT_TRUE(jg.IPoints[6].flg);
         EXPECT_EQ(jg.EntN, 0);
       }},
      {"hhp12ci", {"hhp12ci"}, [](TJGdata& jg) { EXPECT_EQ(A::IPNo(jg), 12); }},
      {"hhp7", {"hhp7"}, [](TJGdata& jg) { EXPECT_EQ(A::IPNo(jg), 7); }},
      {"hhp3ln", {"hhp3ln"}, [](TJGdata& jg) { EXPECT_EQ(A::IPNo(jg), 3); }},
      {"hhp alone or not a number gives 0",
       {"hhp7", "hhpx"},
       [](TJGdata& jg) { EXPECT_EQ(A::IPNo(jg), 0); }},
      {"hhp with a marker first reads nothing",
       {"hhp5", "hhpch"},
       [](TJGdata& jg) { EXPECT_EQ(A::IPNo(jg), 0); }},
  });
}

// Which keys end the curve and the dimension, and which leave them as they are.
TEST(TempFileReaderKeysTest, CurveAndDimensionState) {
  struct StateCase {
    const char* line;
    // CrvFl after a pl line followed by this line.
    bool curveOpenAfterPl;
    // DimFl after a msg line followed by this line.
    bool dimensionOpenAfterMsg;
  };
  const StateCase cases[] = {
      {"lg1", false, true},
      {"ly1", false, true},
      {"lc2", false, true},
      {"lt2", false, true},
      {"lw2", false, true},
      {"cn$F", false, true},
      {"cn1", false, true},
      {"cc1", false, true},
      {"pn2", false, true},
      {"msg", false, true},
      {"#", false, false},
      {"pl", true, false},
      {"z1", true, true},
      {"hhp3", true, true},
      {"hp3 1 2", true, true},
      {"lgnA", true, true},
      {"lynA", true, true},
      {"hk 3", true, true},
      {"bz", true, true},
      {"file=x", true, true},
      {"hzs 1 2", true, true},
      {"unknown", true, true},
      {"hrgb 1 2 3 4 5 6 7 8", true, true},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.line);
    TJGdata jg;
    Read(jg, {"pl", c.line});
    EXPECT_EQ(A::CrvFl(jg), c.curveOpenAfterPl);
    // Needs its own object: pl closes an open dimension and msg closes an open curve, so one
    // object could not hold both open.
    TJGdata dim;
    Read(dim, {"msg", c.line});
    EXPECT_EQ(A::DimFl(dim), c.dimensionOpenAfterMsg);
  }
}

TEST(TempFileReaderKeysTest, PlCountsCurvesAndMsgClosesTheCurve) {
  TJGdata jg;
  Read(jg, {"pl", "#", "pl"});
  // The # between the two closes the first curve without resetting the count, so the second pl
  // makes it 2.
  EXPECT_EQ(A::CrvNo(jg), 2);
  EXPECT_TRUE(A::CrvFl(jg));
  Read(jg, {"msg"});
  EXPECT_FALSE(A::CrvFl(jg));
  EXPECT_TRUE(A::DimFl(jg));
  EXPECT_EQ(A::CrvNo(jg), 2);
}

// Lines that no rule takes, or known keys with too few words: not a field moves.
TEST(TempFileReaderKeysTest, UnknownLinesAndShortKeysChangeNothing) {
  // Several entries sit just beside a valid form: hs 1 2 and hn 1 2 have three words, one too few
  // to be a line, and a b c d e has one too many. HK and Lg1 show that keys are case-sensitive,
  // and the control characters leave a blank line.
  const std::vector<std::string> lines = {
      "",
      "   ",
      "\t",
      "unknown",
      "xyz 1 2",
      "hs 1 2",
      "hzs",
      "hn 1 2",
      "hcw 1",
      "hp7 1",
      "ci 0 0 5 0 90",
      "BL 10 20",
      "pt",
      "sl 1 2 3 4 5 6 7",
      "sc 1 2 3 4 5 6 7",
      "a b c d e",
      "\"",
      "=",
      "HK 30",
      "Lg1",
      " #x",
      "\x01\x02\x03",
  };
  TJGdata fresh, jg;
  Read(jg, lines);
  // An untouched object is the baseline, so the test holds whatever the start values are.
  EXPECT_EQ(Fingerprint(jg), Fingerprint(fresh));
  EXPECT_EQ(jg.EntN, 0);
}

// Junk of every kind, a 500-word line among it: nothing crashes, every index stays in its list.
TEST(TempFileReaderKeysTest, OddLinesKeepTheStateIntact) {
  std::string longLine = "lynLong";
  for (int k = 0; k < 500; ++k) longLine += " w" + std::to_string(k);
  std::string longKeyed = "hs";
  for (int k = 0; k < 500; ++k) longKeyed += " 2";
  TJGdata jg;
  // A quote inside the key turns the rest into one word, so hp"5 1 2 gives no point; point 5 comes
  // from the tabbed line after it. For the same reason "hk 30 is a single word and no hk key. In
  // lyF with two tabs the run is one separator; were it two, the state would be an empty word and
  // read 0.
  Read(jg, {longLine, longKeyed, "lg\t\"A", "ly\"F", "cc\t9", "\"hk 30", "hp 1 2", "hp\"5 1 2",
            "lgn\"a\tb", "hp5\t1\t2", "lyF\t\t7"});
  EXPECT_EQ(jg.LGrpScale[15], 2.0);
  std::u16string expected = u"Long";
  // The key with Long attached is the first of the 400 words kept, which leaves room for w0 to
  // w398.
  for (int k = 0; k < 399; ++k) expected += U16(" w" + std::to_string(k));
  EXPECT_EQ(jg.LayName[0], expected);
  EXPECT_EQ(A::LGrp(jg), 0);  // lg, tab, "A: the digit is a word of its own
  EXPECT_EQ(A::Lay(jg), 15);  // ly"F: the quote drops inside the key, which reads lyF
  EXPECT_EQ(A::Mbs(jg), 0);   // cc, tab, 9: no digit in the key
  EXPECT_EQ(jg.LGrpName[0], u"ab");
  EXPECT_TRUE(jg.IPoints[5].flg);
  EXPECT_EQ(jg.LayStat[15], 7);
  EXPECT_EQ(jg.Jikukaku, 0.0);
}

// ---------------------------------------------------------------------------------------------
// Loading files.

class OpenTempFileTest : public ::testing::Test {
 protected:
  // Has to be declared before file_, whose initializer calls it; members are initialised in order
  // of declaration.
  TempDir dir_;
  String file_ = dir_.u16file("JWC_TEMP.TXT");
  void Write(const std::string& bytes) { WriteBytes(dir_.file("JWC_TEMP.TXT"), bytes); }
};

TEST_F(OpenTempFileTest, MissingEmptyAndBlankFilesKeepTheStartValues) {
  const struct {
    const char* name;
    bool exists;
    std::string bytes;
    bool read;
  } cases[] = {
      {"missing", false, "", false},
      {"empty", true, "", true},
      {"blank lines", true, "\r\n\n\r  \r\n\t\r\n", true},
      {"only the UTF-8 mark", true, "\xEF\xBB\xBF", true},
      {"bytes that do not decode after the mark", true, "\xEF\xBB\xBFhk 30\r\n\xC3\x28\r\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder per case, so that the missing file is really missing and no case sees another's
    // bytes.
    testing_support::TempDir dir;
    if (c.exists) WriteBytes(dir.file("JWC_TEMP.TXT"), c.bytes);
    TJGdata jg, fresh;
    // Set beforehand to show that loading clears it, even when the load fails.
    jg.MojiCode = true;
    EXPECT_EQ(jg.OpenTempFile(dir.u16file("JWC_TEMP.TXT")), c.read);
    // The mark by itself sets MojiCode. It is put back by hand so that the fingerprint can still
    // check that nothing else moved.
    if (c.read && std::string(c.name) == "only the UTF-8 mark") {
      EXPECT_TRUE(jg.MojiCode);
      jg.MojiCode = false;
    }
    // In the last case hk 30 stands before the bytes that do not decode, and Jikukaku must still
    // be untouched: the text is decoded as a whole before any line takes effect.
    EXPECT_EQ(Fingerprint(jg), Fingerprint(fresh));
  }
  TJGdata jg;
  EXPECT_FALSE(jg.OpenTempFile(u""));
}

// The answer of a transform keeps its comment; read back, from a file or from memory, the comment
// is no record, not even one of four words whose numbers reach far.
TEST_F(OpenTempFileTest, CommentsOfFourWordsAreNoLines) {
  // h#scale 2 0 0 splits into four words, the shape of a line, so the comment must be recognised
  // before that rule. Otherwise there would be three lines, one of them reaching to 1E300.
  const std::string text = CrLf({"lc1", "h#scale 2 0 0", "0 0 1 1", "h#scale 1E300 5 5", "hr"});
  Write(text);
  TJGdata fromFile, fromMemory;
  ASSERT_TRUE(fromFile.OpenTempFile(file_));
  ASSERT_TRUE(fromMemory.OpenTempText(text));
  for (const TJGdata* jg : {&fromFile, &fromMemory}) {
    EXPECT_EQ(jg->EntN, 1);
    ASSERT_EQ(jg->EntLineN, 1);
    EXPECT_EQ(jg->EntLine[0].x2, 1.0);
  }
}

TEST_F(OpenTempFileTest, AFolderInPlaceOfTheFileReadsNothing) {
  TJGdata jg;
  EXPECT_FALSE(jg.OpenTempFile(U16(dir_.path())));
  EXPECT_FALSE(jg.MojiCode);
}

TEST_F(OpenTempFileTest, Utf8WithMarkSetsMojiCode) {
  Write("\xEF\xBB\xBF" + CrLf({"hk 30", "lgA", "ly5", "lyn壁 外", "ci 0 0 5"}));
  TJGdata jg;
  EXPECT_TRUE(jg.OpenTempFile(file_));
  EXPECT_TRUE(jg.MojiCode);
  EXPECT_EQ(jg.Jikukaku, 30.0);
  EXPECT_EQ(jg.LayName[165], U16("壁 外"));
  EXPECT_EQ(jg.EntCircN, 1);
}

TEST_F(OpenTempFileTest, TextWithoutMarkIsAnsiAndLeavesMojiCodeFalse) {
  // Mixes LF, CR and CRLF and ends without a line break; all three must split lines, and the last
  // line must still be read.
  Write("hk 30\nlgA 2\rly5 1\r\nci 0 0 5");
  TJGdata jg;
  jg.MojiCode = true;
  EXPECT_TRUE(jg.OpenTempFile(file_));
  EXPECT_FALSE(jg.MojiCode);
  EXPECT_EQ(jg.Jikukaku, 30.0);
  EXPECT_EQ(jg.LGrpStat[10], 2);
  EXPECT_EQ(jg.LayStat[165], 1);
  EXPECT_EQ(jg.EntCircN, 1);
}

TEST_F(OpenTempFileTest, Cp932FileWithJapaneseNames) {
  // The quote in cn"$ keeps the space inside the font name; without it the name would end at the
  // first word. Group 1 with layer 2 is slot 1 * 16 + 2 = 18.
  Write(testing_support::Cp932(CrLf(
      {"lg1", "lgn１階 平面", "ly2", "lyn壁・柱", "cn\"$ＭＳ 明朝", "ch 0 0 10 0 \"寸法 ｱｲｳ"})));
  TJGdata jg;
  EXPECT_TRUE(jg.OpenTempFile(file_));
  EXPECT_FALSE(jg.MojiCode);
  EXPECT_EQ(jg.LGrpName[1], U16("１階 平面"));
  EXPECT_EQ(jg.LayName[18], U16("壁・柱"));
  EXPECT_EQ(jg.CurFont, U16("ＭＳ 明朝"));
  ASSERT_EQ(jg.EntTextN, 1);
  EXPECT_EQ(jg.EntText[0].st, U16("寸法 ｱｲｳ"));
  EXPECT_EQ(jg.EntText[0].fo, U16("ＭＳ 明朝"));
}

TEST_F(OpenTempFileTest, Utf16FilesOfBothByteOrders) {
  const std::u16string text = U16("hk 30\r\nlynレイヤ\r\n0 0 1 1\r\n");
  for (bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t unit : text) {
      // Writes each unit in the order the mark announces: h, 0x0068, becomes 00 68 in big-endian
      // and 68 00 in little-endian. The braces matter, as they build a string of these two
      // characters, where parentheses would mean a count and a fill character.
      const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
      bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    Write(bytes);
    TJGdata jg;
    EXPECT_TRUE(jg.OpenTempFile(file_));
    // MojiCode stands for the UTF-8 mark, not for Unicode in general, so UTF-16 leaves it false.
    EXPECT_FALSE(jg.MojiCode);
    EXPECT_EQ(jg.Jikukaku, 30.0);
    EXPECT_EQ(jg.LayName[0], U16("レイヤ"));
    EXPECT_EQ(jg.EntLineN, 1);
  }
}

// A NUL ends the text; nothing after it is read.
TEST_F(OpenTempFileTest, NulEndsTheText) {
  // The NUL is added separately because a string built from a plain literal would stop at it. The
  // text before it is 9 bytes, and its last line, bz, counts although no line break follows.
  Write(std::string("hk 30\r\nbz", 9) + std::string(1, '\0') + "\r\nhzs 1 2\r\n");
  TJGdata jg;
  EXPECT_TRUE(jg.OpenTempFile(file_));
  EXPECT_EQ(jg.Jikukaku, 30.0);
  EXPECT_TRUE(jg.Zusun);
  EXPECT_EQ(jg.ZumenXsize, 1189.0);
}

// The file's lines are read through one reused buffer: a line shorter than the one before must
// be read as itself, with nothing of the longer line left over, exactly as line by line.
TEST_F(OpenTempFileTest, ShorterLinesAfterLongerOnesReadAsThemselves) {
  // A long name comes first, then mostly shorter lines of several kinds, so that leftovers would
  // show as a wrong name, number or word count.
  const std::vector<std::string> lines = {
      "lynA very long layer name that is longer than any line after it",
      "ly1",
      "lyn壁",
      "ci 100.5 200.25 30.125 0 360 1 0",
      "0 0 1 1",
      "hk 3",
      "lg2",
      "lgnB",
  };
  Write("\xEF\xBB\xBF" + CrLf(lines));
  TJGdata fromFile, lineByLine;
  ASSERT_TRUE(fromFile.OpenTempFile(file_));
  Read(lineByLine, lines);
  EXPECT_TRUE(fromFile.MojiCode);
  lineByLine.MojiCode = true;  // the mark, which reading single lines never sees
  EXPECT_EQ(Fingerprint(fromFile), Fingerprint(lineByLine));
  EXPECT_EQ(fromFile.LayName[1], U16("壁"));
  EXPECT_EQ(fromFile.LGrpName[2], U16("B"));
  EXPECT_EQ(fromFile.Jikukaku, 3.0);
}

// Loading does not reset: a second file adds to what the first left.
TEST_F(OpenTempFileTest, ASecondFileAddsToTheFirst) {
  Write(CrLf({"0 0 1 1", "hk 30"}));
  TJGdata jg;
  ASSERT_TRUE(jg.OpenTempFile(file_));
  // Rewrites the same file, so the second load sees just this one line and the count of 2 includes
  // the line kept from the first load.
  Write("\xEF\xBB\xBF" + CrLf({"0 0 2 2"}));
  ASSERT_TRUE(jg.OpenTempFile(file_));
  EXPECT_EQ(jg.EntLineN, 2);
  EXPECT_EQ(jg.Jikukaku, 30.0);
  // Unlike the drawing data, MojiCode follows the latest file: the first had no mark, the second
  // has one.
  EXPECT_TRUE(jg.MojiCode);
}

}  // namespace
