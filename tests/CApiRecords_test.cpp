// The records through the C interface, in bulk: read out as the library read them, written in
// and read back with every field changed, appended to another drawing, and refused as a whole
// when one text of them is not UTF-8. The sample drawing holds every kind.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "capi/jwwgaibu.h"
#include "exchange/EntViews.h"
#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
#include "tests/support/CApiFields.h"

namespace {

using testing_support::Numbers;
using testing_support::TextsOf;

// The macro must expand to a string literal, because the path is joined by literal concatenation
// at compile time.
const std::string kDrawing = M726_SOURCE_DIR "/examples/mirror/JWC_TEMP.TXT";

// A handle closed at the end of the test.
struct Handle {
  // The handle belongs to this object alone. Don't copy a Handle: the implicit copy would hold the
  // same pointer, and both destructors would pass it to jwg_close.
  jwg_data* jg = nullptr;
  // EXPECT rather than ASSERT, since a fatal gtest assertion returns from the function and can't
  // be used in a constructor.
  Handle() { EXPECT_EQ(jwg_open(&jg), JWG_OK); }
  ~Handle() { jwg_close(jg); }
};

// Calls `each(kind, (C*)nullptr, library list)` for every kind with the drawing's records.
template <class Each>
void ForEveryKind(const TJGdata& jg, Each&& each) {
  // The null pointer is a tag. Callers read only its type, through decltype, to name the C struct
  // that goes with the kind, and it must not be dereferenced.
  each(JWG_KIND_LINE, static_cast<jwg_line*>(nullptr), jwwgaibu::Lines(jg));
  each(JWG_KIND_CIRCLE, static_cast<jwg_circle*>(nullptr), jwwgaibu::Circles(jg));
  each(JWG_KIND_ARC, static_cast<jwg_arc*>(nullptr), jwwgaibu::Arcs(jg));
  each(JWG_KIND_TEXT, static_cast<jwg_text*>(nullptr), jwwgaibu::Texts(jg));
  each(JWG_KIND_POINT, static_cast<jwg_point_ent*>(nullptr), jwwgaibu::Points(jg));
  each(JWG_KIND_MARK, static_cast<jwg_mark*>(nullptr), jwwgaibu::Marks(jg));
  each(JWG_KIND_DIMENSION, static_cast<jwg_dim*>(nullptr), jwwgaibu::Dimensions(jg));
  each(JWG_KIND_BLOCK, static_cast<jwg_block*>(nullptr), jwwgaibu::Blocks(jg));
  each(JWG_KIND_SOLID_2, static_cast<jwg_solid2*>(nullptr), jwwgaibu::InUse(jg.EntSld2, jg.EntSld2N));
  each(JWG_KIND_SOLID_3, static_cast<jwg_solid3*>(nullptr), jwwgaibu::InUse(jg.EntSld3, jg.EntSld3N));
  each(JWG_KIND_SOLID_4, static_cast<jwg_solid4*>(nullptr), jwwgaibu::InUse(jg.EntSld4, jg.EntSld4N));
  each(JWG_KIND_SOLID_C, static_cast<jwg_solid_c*>(nullptr), jwwgaibu::InUse(jg.EntSldC, jg.EntSldCN));
  // Kinds C and E share one struct, as O and G do below, so the struct alone doesn't tell the kind
  // and both have to be passed along.
  each(JWG_KIND_SOLID_E, static_cast<jwg_solid_c*>(nullptr), jwwgaibu::InUse(jg.EntSldE, jg.EntSldEN));
  each(JWG_KIND_SOLID_O, static_cast<jwg_solid_d*>(nullptr), jwwgaibu::InUse(jg.EntSldO, jg.EntSldON));
  each(JWG_KIND_SOLID_G, static_cast<jwg_solid_d*>(nullptr), jwwgaibu::InUse(jg.EntSldG, jg.EntSldGN));
}

// Reads all records of a kind in two steps, the count and then the records into a buffer of that
// size. Text pointers in the result last only until the next call on the same handle, so callers
// compare or copy them before that.
template <class C>
std::vector<C> Get(jwg_data* jg, int kind) {
  // If the count were left at -1, the cast to size_t below would give a huge size and the vector
  // would throw, so a count that was not filled in can't pass for an empty kind.
  int32_t count = -1;
  EXPECT_EQ(jwg_count(jg, kind, &count), JWG_OK);
  std::vector<C> records(static_cast<size_t>(count));
  EXPECT_EQ(jwg_get_records(jg, kind, 0, count, records.data(), sizeof(C)), JWG_OK)
      << jwg_errmsg(jg);
  return records;
}

class CApiRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    // The same drawing is loaded twice, directly and through the C interface. The direct copy is
    // the reference, so the tests write only through handles. A fatal failure here keeps the test
    // body from running.
    ASSERT_TRUE(library.OpenTempFile(platform::U16(kDrawing)));
    ASSERT_EQ(jwg_OpenTempFile(h.jg, kDrawing.c_str()), JWG_OK) << jwg_errmsg(h.jg);
  }
  TJGdata library;
  Handle h;
};

TEST_F(CApiRecords, EveryKindReadsAsTheLibraryReadIt) {
  ForEveryKind(library, [&](int kind, auto* tag, auto expected) {
    using C = std::remove_pointer_t<decltype(tag)>;
    SCOPED_TRACE(kind);
    EXPECT_GT(expected.size(), 0u) << "the sample drawing lacks this kind";
    const std::vector<C> got = Get<C>(h.jg, kind);
    // A fatal failure inside the lambda leaves only the lambda, so the remaining kinds are still
    // compared.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
      // Both sides are flattened to comparable lists of numbers. decay_t strips the reference and
      // const from the element type, so that Numbers is named with the plain library type.
      EXPECT_EQ(Numbers<C>::Of(got[i]), Numbers<std::decay_t<decltype(expected[i])>>::Of(expected[i]));
      EXPECT_EQ(TextsOf(got[i]), TextsOf(expected[i]));
    }
  });
  // A range from the middle.
  std::vector<jwg_line> two(2);
  // Start 1 and count 2 cover the library's entries 1 and 2, so two[0] is matched with EntLine[1]
  // and two[1] with EntLine[2].
  ASSERT_EQ(jwg_get_records(h.jg, JWG_KIND_LINE, 1, 2, two.data(), sizeof(jwg_line)), JWG_OK);
  EXPECT_EQ(two[0].x1, library.EntLine[1].x1);
  EXPECT_EQ(two[1].y2, library.EntLine[2].y2);
  // The order list.
  int32_t n = 0;
  ASSERT_EQ(jwg_order_count(h.jg, &n), JWG_OK);
  ASSERT_EQ(n, library.EntN);
  std::vector<jwg_ent_no> order(static_cast<size_t>(n));
  ASSERT_EQ(jwg_get_order(h.jg, 0, n, order.data(), sizeof(jwg_ent_no)), JWG_OK);
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(order[static_cast<size_t>(i)].yn, library.EntNo[static_cast<size_t>(i)].yn);
    EXPECT_EQ(order[static_cast<size_t>(i)].no, library.EntNo[static_cast<size_t>(i)].no);
  }
}

TEST_F(CApiRecords, EveryFieldWrittenInReadsBack) {
  ForEveryKind(library, [&](int kind, auto* tag, auto) {
    using C = std::remove_pointer_t<decltype(tag)>;
    SCOPED_TRACE(kind);
    std::vector<C> records = Get<C>(h.jg, kind);
    // Texts of the caller's own, Japanese among them; they are copied in.
    std::vector<std::string> own;
    // The records keep c_str() pointers into these strings, so the vector must not grow while it
    // is filled: moving a short string can move its characters. Two strings go in per record, so 3
    // records need 6 places and 8 are reserved.
    own.reserve(2 * records.size() + 2);
    for (size_t i = 0; i < records.size(); ++i) {
      // The amount differs from record to record, 3 for the first and 4 for the second.
      testing_support::AddToEveryNumber(records[i], static_cast<int>(i) + 3);
      own.push_back("文字 " + std::to_string(i));
      own.push_back("font " + std::to_string(i));
      if constexpr (std::is_same_v<C, jwg_text>) {
        // The two strings just added are the last two. For i = 1 the vector holds four, so size()
        // - 2 is 2, the Japanese text, and back() is "font 1".
        records[i].st = own[own.size() - 2].c_str();
        records[i].fo = own.back().c_str();
      } else if constexpr (std::is_same_v<C, jwg_dim>) {
        records[i].txt.st = own[own.size() - 2].c_str();
        records[i].txt.fo = nullptr;  // the empty text
      } else if constexpr (std::is_same_v<C, jwg_block>) {
        records[i].nam = own.back().c_str();
      }
    }
    const int32_t n = static_cast<int32_t>(records.size());
    ASSERT_EQ(jwg_set_records(h.jg, kind, 0, n, records.data(), sizeof(C)), JWG_OK)
        << jwg_errmsg(h.jg);
    // Assigning the same length overwrites the characters in place. A pointer kept from the call
    // above would therefore now show x's, and the text comparisons below would fail.
    for (std::string& s : own) s.assign(s.size(), 'x');  // the library kept copies
    const std::vector<C> back = Get<C>(h.jg, kind);
    for (size_t i = 0; i < back.size(); ++i) {
      EXPECT_EQ(Numbers<C>::Of(back[i]), Numbers<C>::Of(records[i]));
      if constexpr (std::is_same_v<C, jwg_text>) {
        // The expected text is built again from the index, because the strings that records[i]
        // points to have been overwritten.
        EXPECT_EQ(testing_support::Utf8(back[i].st), "文字 " + std::to_string(i));
        EXPECT_EQ(testing_support::Utf8(back[i].fo), "font " + std::to_string(i));
      } else if constexpr (std::is_same_v<C, jwg_dim>) {
        EXPECT_EQ(testing_support::Utf8(back[i].txt.st), "文字 " + std::to_string(i));
        EXPECT_EQ(testing_support::Utf8(back[i].txt.fo), "");
      } else if constexpr (std::is_same_v<C, jwg_block>) {
        EXPECT_EQ(testing_support::Utf8(back[i].nam), "font " + std::to_string(i));
      }
    }
  });
}

TEST_F(CApiRecords, AppendedRecordsJoinTheEndOfTheOrderList) {
  Handle other;
  // With a circle already there, the append of circles has to start after an existing record and
  // not at index 0.
  ASSERT_EQ(jwg_A_Circle(other.jg, 1, 2, 3), JWG_OK);
  ForEveryKind(library, [&](int kind, auto* tag, auto) {
    using C = std::remove_pointer_t<decltype(tag)>;
    SCOPED_TRACE(kind);
    // These texts belong to h.jg. The calls that follow go to other.jg, so the pointers stay valid
    // until the next kind is read.
    const std::vector<C> records = Get<C>(h.jg, kind);
    // first starts at -1, which no count can equal, so a call that succeeds without filling it in
    // fails the check against before.
    int32_t before = 0, first = -1, orderBefore = 0, orderAfter = 0;
    ASSERT_EQ(jwg_count(other.jg, kind, &before), JWG_OK);
    // Taken anew for each kind, since the same drawing keeps growing from one kind to the next.
    ASSERT_EQ(jwg_order_count(other.jg, &orderBefore), JWG_OK);
    ASSERT_EQ(jwg_append_records(other.jg, kind, static_cast<int32_t>(records.size()),
                                 records.data(), sizeof(C), &first),
              JWG_OK)
        << jwg_errmsg(other.jg);
    EXPECT_EQ(first, before);
    const std::vector<C> got = Get<C>(other.jg, kind);
    ASSERT_EQ(got.size(), before + records.size());
    for (size_t i = 0; i < records.size(); ++i) {
      std::vector<double> expected = Numbers<C>::Of(records[i]);
      if constexpr (std::is_same_v<C, jwg_line>) expected[7] = 0;  // CrvNo: no curve is open
      EXPECT_EQ(Numbers<C>::Of(got[static_cast<size_t>(before) + i]), expected);
      EXPECT_EQ(TextsOf(got[static_cast<size_t>(before) + i]), TextsOf(records[i]));
    }
    ASSERT_EQ(jwg_order_count(other.jg, &orderAfter), JWG_OK);
    ASSERT_EQ(orderAfter, orderBefore + static_cast<int32_t>(records.size()));
    jwg_ent_no last{};
    ASSERT_EQ(jwg_get_order(other.jg, orderAfter - 1, 1, &last, sizeof last), JWG_OK);
    EXPECT_EQ(last.yn, kind);
    // The last appended record closes the list. With 1 circle before and 4 appended, the number
    // expected is 1 + 4 - 1 = 4.
    EXPECT_EQ(last.no, before + static_cast<int32_t>(records.size()) - 1);
  });
}

TEST_F(CApiRecords, OneTextThatIsNotUtf8RefusesTheWholeCall) {
  std::vector<jwg_text> texts = Get<jwg_text>(h.jg, JWG_KIND_TEXT);
  ASSERT_GE(texts.size(), 2u);
  // Copied into strings now, because the pointers in texts expire with the next call on the
  // handle.
  const std::vector<std::string> before0 = TextsOf(texts[0]);
  const std::vector<std::string> before1 = TextsOf(texts[1]);
  // The caller's own texts: those read out last only until the handle's next call.
  std::vector<jwg_text> changed = texts;
  changed[0].st = "fine";
  changed[0].fo = "font";
  // Record 0 is valid and really differs, so the check of x1 after the refusal shows whether it
  // was stored before record 1 was found bad.
  changed[0].x1 += 1;
  changed[1].st = "also fine";
  changed[1].fo = "\xE6\x96";  // cut in the middle of a character
  EXPECT_EQ(jwg_set_records(h.jg, JWG_KIND_TEXT, 0, 2, changed.data(), sizeof(jwg_text)), JWG_UTF8);
  // The message counts records from 0, so "record 1" is changed[1], the one with the broken font
  // text.
  EXPECT_NE(std::string(jwg_errmsg(h.jg)).find("record 1"), std::string::npos) << jwg_errmsg(h.jg);
  const std::vector<jwg_text> after = Get<jwg_text>(h.jg, JWG_KIND_TEXT);
  EXPECT_EQ(TextsOf(after[0]), before0);
  EXPECT_EQ(after[0].x1, library.EntText[0].x1);
  EXPECT_EQ(TextsOf(after[1]), before1);

  int32_t count = 0, appended = 0;
  ASSERT_EQ(jwg_count(h.jg, JWG_KIND_TEXT, &count), JWG_OK);
  EXPECT_EQ(jwg_append_records(h.jg, JWG_KIND_TEXT, 2, changed.data(), sizeof(jwg_text), nullptr),
            JWG_UTF8);
  ASSERT_EQ(jwg_count(h.jg, JWG_KIND_TEXT, &appended), JWG_OK);
  EXPECT_EQ(appended, count);
  jwg_block block{};
  // Decoded without a check for length, C0 AF would give 0x2F, the slash. UTF-8 allows only the
  // shortest form, so the bytes must be refused even though their bit pattern looks well formed.
  block.nam = "\xC0\xAF";  // an overlong form of "/"
  EXPECT_EQ(jwg_append_records(h.jg, JWG_KIND_BLOCK, 1, &block, sizeof block, nullptr), JWG_UTF8);
  // A dimension's text, which lies in a record within the record, as well.
  jwg_dim dim{};
  dim.txt.st = "\xFF";
  int32_t dims = 0, dimsAfter = 0;
  ASSERT_EQ(jwg_count(h.jg, JWG_KIND_DIMENSION, &dims), JWG_OK);
  // The set call below overwrites index 0, so a dimension has to exist for the refusal to be about
  // the text and not the range.
  ASSERT_GE(dims, 1);
  EXPECT_EQ(jwg_append_records(h.jg, JWG_KIND_DIMENSION, 1, &dim, sizeof dim, nullptr), JWG_UTF8);
  EXPECT_EQ(jwg_set_records(h.jg, JWG_KIND_DIMENSION, 0, 1, &dim, sizeof dim), JWG_UTF8);
  ASSERT_EQ(jwg_count(h.jg, JWG_KIND_DIMENSION, &dimsAfter), JWG_OK);
  EXPECT_EQ(dimsAfter, dims);
  // The numbers in dim are all zero, so a partly stored record would show here as an x1 of 0
  // wherever the drawing's own value is not 0.
  EXPECT_EQ(Get<jwg_dim>(h.jg, JWG_KIND_DIMENSION)[0].txt.x1, library.EntDim[0].txt.x1);
}

// A range from the middle is written where it lies; the records around it stay. So is an entry
// of the order list.
TEST_F(CApiRecords, ARangeFromTheMiddleIsWrittenThereAlone) {
  const std::vector<jwg_line> lines = Get<jwg_line>(h.jg, JWG_KIND_LINE);
  // Three lines give index 1 a neighbour on each side, so a write that spills either way can be
  // seen.
  ASSERT_GE(lines.size(), 3u);
  jwg_line changed = lines[1];
  changed.x1 += 1000;
  ASSERT_EQ(jwg_set_records(h.jg, JWG_KIND_LINE, 1, 1, &changed, sizeof changed), JWG_OK);
  const std::vector<jwg_line> back = Get<jwg_line>(h.jg, JWG_KIND_LINE);
  for (size_t i = 0; i < back.size(); ++i) {
    EXPECT_EQ(back[i].x1, i == 1 ? changed.x1 : library.EntLine[i].x1) << i;
  }
  const int last = library.EntN - 1;
  // With a single entry, last would be 0 and the write would hit the very entry that is expected
  // to stay unchanged.
  ASSERT_GE(last, 1);
  const jwg_ent_no e{JWG_KIND_CIRCLE, 0};
  ASSERT_EQ(jwg_set_order(h.jg, last, 1, &e, sizeof e), JWG_OK);
  jwg_ent_no first{}, end{};
  ASSERT_EQ(jwg_get_order(h.jg, 0, 1, &first, sizeof first), JWG_OK);
  ASSERT_EQ(jwg_get_order(h.jg, last, 1, &end, sizeof end), JWG_OK);
  EXPECT_EQ(first.yn, library.EntNo[0].yn);
  EXPECT_EQ(first.no, library.EntNo[0].no);
  EXPECT_EQ(end.yn, JWG_KIND_CIRCLE);
}

TEST_F(CApiRecords, OrderListIsWrittenInPlace) {
  jwg_ent_no e{JWG_KIND_CIRCLE, 0};
  ASSERT_EQ(jwg_set_order(h.jg, 0, 1, &e, sizeof e), JWG_OK);
  jwg_ent_no back{};
  ASSERT_EQ(jwg_get_order(h.jg, 0, 1, &back, sizeof back), JWG_OK);
  EXPECT_EQ(back.yn, JWG_KIND_CIRCLE);
  EXPECT_EQ(back.no, 0);
}

}  // namespace
