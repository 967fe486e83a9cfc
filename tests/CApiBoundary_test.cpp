// The C interface's boundary: a NULL handle or pointer, a kind, index or count out of range, a
// wrong struct size, a text that is not UTF-8, a file that cannot be read or written, a buffer
// too small: each a status and a message naming the call, never a crash, and nothing changed.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "capi/jwwgaibu.h"
#include "exchange/JwwGaibuVersion.h"
#include "tests/support/PosixOnly.h"
#include "tests/support/TestSupport.h"

#if M726_POSIX
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

// Calls the jwg_ functions with bad or extreme arguments, checks the status each returns, then
// reads the handle back to see that a refused call left the data alone. Tests with many similar
// calls hold them in a table of named lambdas, so one loop applies the same checks and the name
// tells which entry failed. The struct ties a handle's life to a scope: it opens on construction
// and closes on destruction, so tests share no drawing and an ASSERT that leaves a test early
// still closes its handle.
struct Handle {
  // Starts null, so that the destructor passes jwg_close a value it accepts even if jwg_open
  // stored nothing.
  jwg_data* jg = nullptr;
  Handle() { EXPECT_EQ(jwg_open(&jg), JWG_OK); }
  ~Handle() { jwg_close(jg); }
};

// Copies the text into a string of its own. It has to be taken before the next jwg_ call that does
// work on the handle, since a later success clears the message.
std::string Message(jwg_data* jg) { return jwg_errmsg(jg); }

// n starts at -1, so a call that returned JWG_OK without storing a count would not pass for an
// empty list. The check is an EXPECT because an ASSERT cannot be used in a function that returns a
// value.
int32_t OutputCount(jwg_data* jg) {
  int32_t n = -1;
  EXPECT_EQ(jwg_output_count(jg, &n), JWG_OK);
  return n;
}

// The handle is the argument under test, so the rest are kept plausible: zeroed records, a real
// kind, the right struct size. Where a record pointer is null too, the count is 0.
TEST(CApiBoundary, NullHandleIsRefusedByEveryKindOfCall) {
  jwg_line line{};
  jwg_state state{};
  jwg_box box{};
  jwg_transform t{JWG_MOVE, 1, 1, 0, 0};
  int32_t n = 0;
  double v = 0;
  char buf[64];
  // std::function gives the lambdas, each of its own type, one common type to sit in the vector.
  // They capture by reference, so the locals above must outlive the loop.
  const std::vector<std::pair<const char*, std::function<int()>>> calls = {
      {"count", [&] { return jwg_count(nullptr, JWG_KIND_LINE, &n); }},
      {"get", [&] { return jwg_get_records(nullptr, JWG_KIND_LINE, 0, 0, &line, sizeof line); }},
      {"set", [&] { return jwg_set_records(nullptr, JWG_KIND_LINE, 0, 0, &line, sizeof line); }},
      {"append", [&] { return jwg_append_records(nullptr, JWG_KIND_LINE, 1, &line, sizeof line, &n); }},
      {"state", [&] { return jwg_get_state(nullptr, &state, sizeof state); }},
      {"layers", [&] { return jwg_get_layers(nullptr, 0, 0, nullptr, sizeof(jwg_layer)); }},
      {"groups", [&] { return jwg_set_layer_groups(nullptr, 0, 0, nullptr, sizeof(jwg_layer)); }},
      {"open", [&] { return jwg_OpenTempFile(nullptr, "x"); }},
      {"save", [&] { return jwg_SaveTempFile(nullptr, "x"); }},
      {"send", [&] { return jwg_SendMem(nullptr, "hr"); }},
      {"line", [&] { return jwg_S_Line(nullptr, 0, 0, 1, 1); }},
      {"append line", [&] { return jwg_A_Line(nullptr, 0, 0, 1, 1); }},
      {"write back", [&] { return jwg_write_back(nullptr); }},
      {"move", [&] { return jwg_Move(nullptr, 1, 1); }},
      {"extent", [&] { return jwg_Extent(nullptr, &box); }},
      {"apply", [&] { return jwg_apply_to_record(nullptr, &t, JWG_KIND_LINE, &line, sizeof line); }},
      {"path", [&] { return jwg_exchange_file_path(nullptr, buf, sizeof buf); }},
      {"number", [&] { return jwg_TryStrToFloat(nullptr, "1", &v); }},
  };
  // Streaming the name matters here, as the failed expression reads the same for each entry.
  for (const auto& [name, call] : calls) EXPECT_EQ(call(), JWG_MISUSE) << name;
  // With no handle there is nowhere to look up a last status, so the null itself is reported as
  // the misuse, and the message below is a text rather than a null pointer.
  EXPECT_EQ(jwg_errcode(nullptr), JWG_MISUSE);
  EXPECT_NE(std::string(jwg_errmsg(nullptr)), "");
  // Here the null is the place to store the new handle, not a handle.
  EXPECT_EQ(jwg_open(nullptr), JWG_MISUSE);
  jwg_close(nullptr);  // allowed
}

TEST(CApiBoundary, NullPointerArgumentsAreRefused) {
  Handle h;
  jwg_line line{};
  jwg_transform t{JWG_MOVE, 1, 1, 0, 0};
  // One line and one polyline segment make the ranges 0, 1 below real ones. Without them the same
  // calls could be refused for their range and the null would go untested.
  ASSERT_EQ(jwg_A_Line(h.jg, 0, 0, 1, 1), JWG_OK);
  ASSERT_EQ(jwg_S_PLineSet(h.jg, 0, 0, 1, 1), JWG_OK);
  const std::vector<std::pair<const char*, std::function<int()>>> calls = {
      {"count", [&] { return jwg_count(h.jg, JWG_KIND_LINE, nullptr); }},
      {"get", [&] { return jwg_get_records(h.jg, JWG_KIND_LINE, 0, 1, nullptr, sizeof line); }},
      {"set", [&] { return jwg_set_records(h.jg, JWG_KIND_LINE, 0, 1, nullptr, sizeof line); }},
      {"append", [&] { return jwg_append_records(h.jg, JWG_KIND_LINE, 1, nullptr, sizeof line, nullptr); }},
      {"state", [&] { return jwg_get_state(h.jg, nullptr, sizeof(jwg_state)); }},
      {"open", [&] { return jwg_OpenTempFile(h.jg, nullptr); }},
      {"save", [&] { return jwg_SaveTempFile(h.jg, nullptr); }},
      {"send", [&] { return jwg_SendMem(h.jg, nullptr); }},
      {"text", [&] { return jwg_S_Text(h.jg, 0, 0, 0, 1, 0, nullptr); }},
      {"extent", [&] { return jwg_Extent(h.jg, nullptr); }},
      {"transform", [&] { return jwg_apply_to_record(h.jg, nullptr, JWG_KIND_LINE, &line, sizeof line); }},
      {"record", [&] { return jwg_apply_to_record(h.jg, &t, JWG_KIND_LINE, nullptr, sizeof line); }},
      {"escape", [&] { return jwg_EscapeStopped(h.jg, nullptr); }},
      {"polyline count", [&] { return jwg_pline_count(h.jg, nullptr); }},
      {"polyline segments", [&] { return jwg_get_plines(h.jg, 0, 1, nullptr, sizeof(jwg_pline)); }},
      {"table entries", [&] { return jwg_set_rgb(h.jg, 0, 1, nullptr); }},
  };
  for (const auto& [name, call] : calls) {
    EXPECT_EQ(call(), JWG_MISUSE) << name;
    // The status is returned and also kept on the handle. Asking for it does not disturb the
    // message read next.
    EXPECT_EQ(jwg_errcode(h.jg), JWG_MISUSE) << name;
    EXPECT_NE(Message(h.jg).find("NULL"), std::string::npos) << name << ": " << Message(h.jg);
  }
  // The refused jwg_SendMem and jwg_S_Text wrote no line, and neither did the jwg_S_PLineSet
  // above, which only fills the polyline buffer.
  EXPECT_EQ(OutputCount(h.jg), 0);
  // No entries need no place to go.
  EXPECT_EQ(jwg_get_plines(h.jg, 0, 0, nullptr, sizeof(jwg_pline)), JWG_OK);
}

// Each bad range is paired with limits fixed at the start: two lines at indexes 0 and 1, one
// polyline segment, and tables of constant length. The second half then asks for the largest
// ranges that fit, so a limit that is off by one shows on one side or the other.
TEST(CApiBoundary, KindsIndexesAndCountsOutOfRange) {
  Handle h;
  ASSERT_EQ(jwg_A_Line(h.jg, 0, 0, 1, 1), JWG_OK);
  ASSERT_EQ(jwg_A_Line(h.jg, 0, 0, 2, 2), JWG_OK);
  // The arrays hold at least as many entries as the largest count passed with them, for example
  // 257 layers for a table of 256. A range let through by mistake would then fail the check
  // instead of writing past the array.
  jwg_line lines[3] = {};
  jwg_mojisyu kinds[11] = {};
  jwg_layer layers[257] = {};
  jwg_ind_point points[101] = {};
  jwg_ent_no order[3] = {};
  int32_t rgb[357] = {};
  const char* text[3] = {};
  jwg_pline segments[3] = {};
  int32_t n = 0;
  jwg_transform t{JWG_MOVE, 1, 1, 0, 0};
  ASSERT_EQ(jwg_S_PLineSet(h.jg, 0, 0, 1, 1), JWG_OK);
  struct Case {
    const char* name;
    std::function<int()> call;
  };
  // "past the end" asks for first 1 and n 2, so it ends at 3 with two lines stored. "huge first"
  // has first 2147483647 and n 1, whose sum does not fit in 32 bits, so a plain int32_t addition
  // cannot serve as the check. Kinds 16 and 99 come with n 0: the kind is judged even when no
  // record is asked for.
  const std::vector<Case> cases = {
      {"kind 0", [&] { return jwg_count(h.jg, 0, &n); }},
      {"kind 16", [&] { return jwg_get_records(h.jg, 16, 0, 0, lines, sizeof(jwg_line)); }},
      {"kind -1", [&] { return jwg_set_records(h.jg, -1, 0, 0, lines, sizeof(jwg_line)); }},
      {"append kind 0", [&] { return jwg_append_records(h.jg, 0, 1, lines, sizeof(jwg_line), nullptr); }},
      {"past the end", [&] { return jwg_get_records(h.jg, JWG_KIND_LINE, 1, 2, lines, sizeof(jwg_line)); }},
      {"three of two", [&] { return jwg_set_records(h.jg, JWG_KIND_LINE, 0, 3, lines, sizeof(jwg_line)); }},
      {"first -1", [&] { return jwg_get_records(h.jg, JWG_KIND_LINE, -1, 1, lines, sizeof(jwg_line)); }},
      {"n -1", [&] { return jwg_get_records(h.jg, JWG_KIND_LINE, 0, -1, lines, sizeof(jwg_line)); }},
      {"huge first", [&] { return jwg_get_records(h.jg, JWG_KIND_LINE, 2147483647, 1, lines, sizeof(jwg_line)); }},
      {"append -1", [&] { return jwg_append_records(h.jg, JWG_KIND_LINE, -1, lines, sizeof(jwg_line), nullptr); }},
      {"empty kind", [&] { return jwg_get_records(h.jg, JWG_KIND_ARC, 0, 1, lines, sizeof(jwg_arc)); }},
      {"order", [&] { return jwg_get_order(h.jg, 0, 3, order, sizeof(jwg_ent_no)); }},
      {"set order", [&] { return jwg_set_order(h.jg, 2, 1, order, sizeof(jwg_ent_no)); }},
      {"character kind 0", [&] { return jwg_get_mojisyu(h.jg, 0, 1, kinds, sizeof(jwg_mojisyu)); }},
      {"character kind 11", [&] { return jwg_set_mojisyu(h.jg, 1, 11, kinds, sizeof(jwg_mojisyu)); }},
      {"rgb 356", [&] { return jwg_get_rgb(h.jg, 0, 357, rgb); }},
      {"rgb -1", [&] { return jwg_set_rgb(h.jg, -1, 1, rgb); }},
      {"group 16", [&] { return jwg_get_layer_groups(h.jg, 15, 2, layers, sizeof(jwg_layer)); }},
      {"layer 256", [&] { return jwg_set_layers(h.jg, 0, 257, layers, sizeof(jwg_layer)); }},
      {"point 100", [&] { return jwg_get_ind_points(h.jg, 100, 1, points, sizeof(jwg_ind_point)); }},
      {"output line", [&] { return jwg_output_lines(h.jg, 0, 1, text); }},
      {"polyline segment", [&] { return jwg_get_plines(h.jg, 0, 2, segments, sizeof(jwg_pline)); }},
      {"polyline -1", [&] { return jwg_get_plines(h.jg, -1, 1, segments, sizeof(jwg_pline)); }},
      {"polyline n -1", [&] { return jwg_get_plines(h.jg, 0, -1, segments, sizeof(jwg_pline)); }},
      {"rgb n -1", [&] { return jwg_set_rgb(h.jg, 0, -1, rgb); }},
      {"transform kind", [&] {
         // Record 0 exists and the kind is valid, which leaves the transform's own first field, 9,
         // as the reason for the refusal.
         jwg_transform bad{9, 0, 0, 0, 0};
         return jwg_apply_to_records(h.jg, &bad, JWG_KIND_LINE, 0, 1);
       }},
      {"apply range", [&] { return jwg_apply_to_records(h.jg, &t, JWG_KIND_LINE, 1, 2); }},
      {"apply kind", [&] { return jwg_apply_to_records(h.jg, &t, 99, 0, 0); }},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.call(), JWG_RANGE) << c.name;
    EXPECT_NE(Message(h.jg), "") << c.name;
  }
  // Nothing moved: the lines are as appended.
  ASSERT_EQ(jwg_get_records(h.jg, JWG_KIND_LINE, 0, 2, lines, sizeof(jwg_line)), JWG_OK);
  // The second line was appended with x2 = 2. "apply range" covers indexes 1 and 2 with a move by
  // 1, 1, so applying it up to the first bad index would have left 3 here, and a zeroed record
  // written by a set call would have left 0.
  EXPECT_EQ(lines[1].x2, 2);
  // Still two, so the refused appends added nothing.
  EXPECT_EQ(jwg_count(h.jg, JWG_KIND_LINE, &n), JWG_OK);
  EXPECT_EQ(n, 2);
  // The edges themselves are inside.
  EXPECT_EQ(jwg_get_records(h.jg, JWG_KIND_LINE, 2, 0, lines, sizeof(jwg_line)), JWG_OK);
  // Character kinds are numbered from 1, so ten from 1 is the whole table, while the other tables
  // here are read from 0.
  EXPECT_EQ(jwg_get_mojisyu(h.jg, 1, 10, kinds, sizeof(jwg_mojisyu)), JWG_OK);
  EXPECT_EQ(jwg_get_rgb(h.jg, 0, 356, rgb), JWG_OK);
  EXPECT_EQ(jwg_get_layers(h.jg, 0, 256, layers, sizeof(jwg_layer)), JWG_OK);
  EXPECT_EQ(jwg_get_layer_groups(h.jg, 0, 16, layers, sizeof(jwg_layer)), JWG_OK);
  EXPECT_EQ(jwg_get_ind_points(h.jg, 0, 100, points, sizeof(jwg_ind_point)), JWG_OK);
  EXPECT_EQ(jwg_get_plines(h.jg, 0, 1, segments, sizeof(jwg_pline)), JWG_OK);
  // The segment set at the top ends at 1, 1, which shows that the accepted call filled the array
  // and did more than return JWG_OK.
  EXPECT_EQ(segments[0].y2, 1);
  // The status describes the latest call: the refusals above each left an error, and one success
  // is enough to reset it.
  EXPECT_EQ(jwg_errcode(h.jg), JWG_OK);
  EXPECT_EQ(Message(h.jg), "") << "a call that succeeds clears the message";
}

// The caller passes the size of its own struct, and it has to equal the size the library has for
// that kind exactly; larger is refused as well as smaller.
TEST(CApiBoundary, WrongStructSizesAreRefused) {
  Handle h;
  ASSERT_EQ(jwg_A_Circle(h.jg, 0, 0, 1), JWG_OK);
  // One zeroed block serves as the record for many types. Had a refused set gone through, the
  // stored circle would hold zeros and the radius check at the end would fail.
  unsigned char bytes[4096] = {};
  jwg_transform t{JWG_MOVE, 1, 1, 0, 0};
  jwg_text_box box{};
  // A mark to recognise later: the call that takes this box must not touch it when it refuses the
  // text's size.
  box.width = 7;
  jwg_box extent{1, 2, 3, 4, 0};
  // "zero" and "polyline" ask for no entries and are refused all the same, so the size is checked
  // whatever the count. "another kind's" passes a size that is right for lines but not for
  // circles.
  const std::vector<std::pair<const char*, std::function<int()>>> calls = {
      {"one less", [&] { return jwg_get_records(h.jg, JWG_KIND_CIRCLE, 0, 1, bytes, sizeof(jwg_circle) - 1); }},
      {"one more", [&] { return jwg_set_records(h.jg, JWG_KIND_CIRCLE, 0, 1, bytes, sizeof(jwg_circle) + 8); }},
      {"zero", [&] { return jwg_get_records(h.jg, JWG_KIND_CIRCLE, 0, 0, bytes, 0); }},
      {"another kind's", [&] { return jwg_get_records(h.jg, JWG_KIND_CIRCLE, 0, 1, bytes, sizeof(jwg_line)); }},
      {"append", [&] { return jwg_append_records(h.jg, JWG_KIND_CIRCLE, 1, bytes, sizeof(jwg_arc), nullptr); }},
      {"state", [&] { return jwg_get_state(h.jg, reinterpret_cast<jwg_state*>(bytes), sizeof(jwg_state) - 8); }},
      {"set state", [&] { return jwg_set_state(h.jg, reinterpret_cast<jwg_state*>(bytes), 1); }},
      {"order", [&] { return jwg_get_order(h.jg, 0, 1, reinterpret_cast<jwg_ent_no*>(bytes), 4); }},
      {"character kinds", [&] { return jwg_get_mojisyu(h.jg, 1, 1, reinterpret_cast<jwg_mojisyu*>(bytes), 8); }},
      {"layers", [&] { return jwg_get_layers(h.jg, 0, 1, reinterpret_cast<jwg_layer*>(bytes), 4); }},
      {"points", [&] { return jwg_set_ind_points(h.jg, 1, 1, reinterpret_cast<jwg_ind_point*>(bytes), 16); }},
      {"polyline", [&] { return jwg_get_plines(h.jg, 0, 0, reinterpret_cast<jwg_pline*>(bytes), 16); }},
      {"record to apply", [&] { return jwg_apply_to_record(h.jg, &t, JWG_KIND_CIRCLE, bytes, sizeof(jwg_arc)); }},
      {"record to measure", [&] { return jwg_extent_of_record(h.jg, JWG_KIND_CIRCLE, bytes, 8, &extent); }},
      {"text box", [&] { return jwg_BoxOfText(h.jg, reinterpret_cast<jwg_text*>(bytes), sizeof(jwg_dim), &box); }},
  };
  for (const auto& [name, call] : calls) {
    EXPECT_EQ(call(), JWG_SIZE) << name;
    EXPECT_NE(Message(h.jg).find("size"), std::string::npos) << name << ": " << Message(h.jg);
  }
  // The boxes of the calls refused are left as they were.
  EXPECT_EQ((std::vector<double>{extent.x1, extent.y1, extent.x2, extent.y2}),
            (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(extent.empty, 0);
  EXPECT_EQ(box.width, 7);
  int32_t n = 0;
  ASSERT_EQ(jwg_count(h.jg, JWG_KIND_CIRCLE, &n), JWG_OK);
  // The append with the size of an arc added no second circle.
  EXPECT_EQ(n, 1);
  jwg_circle c{};
  ASSERT_EQ(jwg_get_records(h.jg, JWG_KIND_CIRCLE, 0, 1, &c, sizeof c), JWG_OK);
  EXPECT_EQ(c.cr, 1);
}

TEST(CApiBoundary, TextsThatAreNotUtf8AreRefusedAndWriteNothing) {
  Handle h;
  // FF never occurs in UTF-8. C3 opens a two-byte character that the end of the text cuts off. ED
  // A0 80 would decode to D800, a surrogate. C1 81 is an overlong form: its payload bits give 41
  // hex, the letter A, which must be written as one byte.
  const char* bad[] = {"\xFF", "ab\xC3", "\xED\xA0\x80" /* an encoded surrogate */, "\xC1\x81"};
  jwg_state state{};
  jwg_layer layer{};
  double v = 0;
  for (const char* text : bad) {
    EXPECT_EQ(jwg_SendMem(h.jg, text), JWG_UTF8);
    EXPECT_NE(Message(h.jg).find("jwg_SendMem"), std::string::npos) << Message(h.jg);
    EXPECT_EQ(jwg_S_Comment(h.jg, text), JWG_UTF8);
    EXPECT_EQ(jwg_S_Text(h.jg, 0, 0, 0, 1, 0, text), JWG_UTF8);
    EXPECT_EQ(jwg_S_Dim(h.jg, 0, 0, 1, 0, 0, 0, 1, 0, text), JWG_UTF8);
    EXPECT_EQ(jwg_S_Font(h.jg, text), JWG_UTF8);
    EXPECT_EQ(jwg_A_Text(h.jg, 0, 0, 0, 1, 0, text), JWG_UTF8);
    EXPECT_EQ(jwg_A_Dim(h.jg, 0, 0, 1, 0, 0, 0, 1, 0, text), JWG_UTF8);
    EXPECT_EQ(jwg_A_Font(h.jg, text), JWG_UTF8);
    EXPECT_EQ(jwg_OpenTempFile(h.jg, text), JWG_UTF8);
    EXPECT_EQ(jwg_SaveTempFile(h.jg, text), JWG_UTF8);
    EXPECT_EQ(jwg_TryStrToFloat(h.jg, text, &v), JWG_UTF8);
    // The rest of the struct is zero. If numbers were stored before the texts were checked,
    // ZumenXsize would turn 0, and the check for 1189.0 after the loop would catch it.
    state.CurFont = text;
    EXPECT_EQ(jwg_set_state(h.jg, &state, sizeof state), JWG_UTF8);
    layer.name = text;
    EXPECT_EQ(jwg_set_layers(h.jg, 3, 1, &layer, sizeof layer), JWG_UTF8);
  }
  EXPECT_EQ(OutputCount(h.jg), 0);
  int32_t n = 0;
  ASSERT_EQ(jwg_order_count(h.jg, &n), JWG_OK);
  // The refused jwg_A_ calls added no entity either.
  EXPECT_EQ(n, 0);
  ASSERT_EQ(jwg_get_state(h.jg, &state, sizeof state), JWG_OK);
  EXPECT_EQ(std::string(state.CurFont), "");
  EXPECT_EQ(state.ZumenXsize, 1189.0) << "the refused state left the start values";

  // A range whose later entry is refused writes none of it, the good entry before included.
  jwg_layer before[2] = {}, after[2] = {};
  ASSERT_EQ(jwg_get_layers(h.jg, 4, 2, before, sizeof(jwg_layer)), JWG_OK);
  // The names are copied because the handle's texts are only promised until the next call, and the
  // set and second get come before they are compared.
  const std::string beforeNames[2] = {before[0].name, before[1].name};
  // Each stat is one more than the stored one, so a write of either entry could not go unnoticed.
  // The first entry is good on purpose: it is the one a check made entry by entry would already
  // have stored.
  const jwg_layer two[2] = {{before[0].stat + 1, "good"}, {before[1].stat + 1, "\xFF"}};
  EXPECT_EQ(jwg_set_layers(h.jg, 4, 2, two, sizeof(jwg_layer)), JWG_UTF8);
  // The message counts in the table's own index: first 4 plus position 1 in the array gives 5.
  EXPECT_NE(Message(h.jg).find("entry 5"), std::string::npos) << Message(h.jg);
  ASSERT_EQ(jwg_get_layers(h.jg, 4, 2, after, sizeof(jwg_layer)), JWG_OK);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(after[i].stat, before[i].stat);
    EXPECT_EQ(std::string(after[i].name), beforeNames[i]);
  }
}

TEST(CApiBoundary, FilesThatCannotBeReadOrWritten) {
  TempDir dir;
  Handle h;
  const std::string missing = dir.file("missing/JWC_TEMP.TXT");
  EXPECT_EQ(jwg_OpenTempFile(h.jg, missing.c_str()), JWG_IO);
  EXPECT_NE(Message(h.jg).find(missing), std::string::npos) << Message(h.jg);
  EXPECT_EQ(jwg_OpenTempFile(h.jg, ""), JWG_IO);
  // Bytes that do not decode after the UTF-8 mark: the state stays as it was.
  const std::string undecodable = dir.file("bad.txt");
  // "hk 30" is readable and stands before the bad bytes, so a reader that applied each line as it
  // went could have changed the state before failing. The letter h also ends the escape: a hex
  // escape runs on through any hex digits that follow it.
  WriteBytes(undecodable, "\xEF\xBB\xBFhk 30\r\n\xFF\xFE\xFD\r\n");
  EXPECT_EQ(jwg_OpenTempFile(h.jg, undecodable.c_str()), JWG_IO);
  jwg_state state{};
  ASSERT_EQ(jwg_get_state(h.jg, &state, sizeof state), JWG_OK);
  EXPECT_EQ(state.Jikukaku, 0.0);
  EXPECT_EQ(state.MojiCode, 0);
  const std::string bytes = "\xEF\xBB\xBFhk 30\r\n\xFF\r\n";
  // The same kind of bytes give JWG_DECODE from memory but JWG_IO when they come from a file.
  EXPECT_EQ(jwg_OpenTempText(h.jg, bytes.data(), bytes.size()), JWG_DECODE);
  // A null text is misuse when a length says there are bytes to read, and an empty text when the
  // length is 0.
  EXPECT_EQ(jwg_OpenTempText(h.jg, nullptr, 1), JWG_MISUSE);
  EXPECT_EQ(jwg_OpenTempText(h.jg, nullptr, 0), JWG_OK);

  ASSERT_EQ(jwg_SendMem(h.jg, "hr"), JWG_OK);
  EXPECT_EQ(jwg_SaveTempFile(h.jg, missing.c_str()), JWG_IO);
  EXPECT_NE(Message(h.jg).find("cannot write"), std::string::npos) << Message(h.jg);
  // A failed save does not create the parent folder.
  EXPECT_FALSE(testing_support::PathExists(dir.file("missing")));
  // A folder where the file should be is no file to write, and stays.
  const std::string folder = dir.file("JWC_TEMP.TXT");
  std::filesystem::create_directory(testing_support::FsPath(folder));
  EXPECT_EQ(jwg_SaveTempFile(h.jg, folder.c_str()), JWG_IO);
  EXPECT_TRUE(std::filesystem::is_directory(testing_support::FsPath(folder)));
  // A file that can be written is, and the list stays for another try.
  const std::string good = dir.file("answer.txt");
  ASSERT_EQ(jwg_SaveTempFile(h.jg, good.c_str()), JWG_OK) << Message(h.jg);
  // The line sent before the two failed saves is still there, written with a CR LF ending.
  EXPECT_EQ(ReadBytes(good), "hr\r\n");
  EXPECT_EQ(jwg_OpenTempFile(h.jg, good.c_str()), JWG_OK);
}

TEST(CApiBoundary, FullDiskIsAStatusAndLeavesNoFile) {
  M726_POSIX_ONLY("a file-size limit (setrlimit) in a forked child stands for a full disk");
#if M726_POSIX
  TempDir dir;
  const std::string fn = dir.file("JWC_TEMP.TXT");
  WriteBytes(fn, "host's lines\r\n");
  // The size limit holds for the whole process and, with the hard limit lowered too, may not be
  // raised again. In a child it ends with the child and the other tests keep writing freely.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Passing the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with an error that the library can report.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{100, 100};
    // The child leaves through _exit, with a code of its own for each failing step. A return or
    // exit would run code meant for the parent, such as the destructor that cleans up the shared
    // folder or the rest of the test run.
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
    jwg_data* jg = nullptr;
    if (jwg_open(&jg) != JWG_OK) _exit(11);
    // Each line is 15 characters plus CR LF, so 100 of them make 1700 bytes, well past the limit
    // of 100.
    for (int i = 0; i < 100; ++i) jwg_SendMem(jg, "1.5 2.5 3.5 4.5");
    if (jwg_SaveTempFile(jg, fn.c_str()) != JWG_IO) _exit(12);
    if (std::string(jwg_errmsg(jg)).find("cannot write") == std::string::npos) _exit(13);
    jwg_close(jg);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The exit code only has meaning if the child exited rather than being ended by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The host's old file is gone too, so neither its lines nor a partly written answer can be taken
  // for a result.
  EXPECT_TRUE(dir.entries().empty());
#endif
}

TEST(CApiBoundary, BuffersTooSmallAreLeftAsTheyWere) {
  Handle h;
  char buf[8];
  // The fill has no terminator, so the check below builds its string from an explicit length.
  std::memset(buf, '#', sizeof buf);
  EXPECT_EQ(jwg_FloatToText(h.jg, 1.0 / 3.0, buf, sizeof buf), JWG_TOO_SMALL);
  EXPECT_EQ(std::string(buf, sizeof buf), std::string(8, '#'));
  // One third is written as 0. and fifteen digits, 17 characters, and the terminator makes 18.
  EXPECT_NE(Message(h.jg).find("needs 18 bytes"), std::string::npos) << Message(h.jg);
  // "0.5" with its terminator fits 4 bytes exactly, and the next call with 3 is one short.
  EXPECT_EQ(jwg_FloatToText(h.jg, 0.5, buf, 4), JWG_OK);
  EXPECT_STREQ(buf, "0.5");
  EXPECT_EQ(jwg_FloatToText(h.jg, 0.5, buf, 3), JWG_TOO_SMALL);
  // A null buffer of size 0 is just too small; a null buffer that claims 8 bytes is misuse.
  EXPECT_EQ(jwg_FloatToText(h.jg, 0.5, nullptr, 0), JWG_TOO_SMALL);
  EXPECT_EQ(jwg_FloatToText(h.jg, 0.5, nullptr, 8), JWG_MISUSE);

  char path[4096];
  ASSERT_EQ(jwg_exchange_file_path(h.jg, path, sizeof path), JWG_OK);
  const std::string full = path;
  EXPECT_TRUE(full.ends_with("JWC_TEMP.TXT")) << full;
  std::memset(path, '#', sizeof path);
  // The length without the terminator is one byte too few, and the same length plus one is
  // accepted below.
  EXPECT_EQ(jwg_exchange_file_path(h.jg, path, full.size()), JWG_TOO_SMALL);
  EXPECT_EQ(path[0], '#');
  EXPECT_EQ(jwg_exchange_file_path(h.jg, path, full.size() + 1), JWG_OK);
  EXPECT_EQ(std::string(path), full);
}

TEST(CApiBoundary, NumbersAsTheExchangeFileHasThem) {
  Handle h;
  double v = 7;
  EXPECT_EQ(jwg_TryStrToFloat(h.jg, " -1.5E3", &v), JWG_OK);
  EXPECT_EQ(v, -1500.0);
  // A leading space is accepted above but a trailing one is not. "1e999" is well formed but beyond
  // the largest double, about 1.8e308, and is refused rather than turned into infinity.
  for (const char* text : {"", "1,5", "1.5 ", "inf", "1e999", "0x10"}) {
    // Set again for each text, so a value changed by one refusal cannot hide behind the next.
    v = 7;
    EXPECT_EQ(jwg_TryStrToFloat(h.jg, text, &v), JWG_NOT_A_NUMBER) << text;
    EXPECT_EQ(v, 7) << text;
  }
  char buf[32];
  ASSERT_EQ(jwg_FloatToText(h.jg, 0.00001, buf, sizeof buf), JWG_OK);
  // The exponent has a capital E and no padding zeros, unlike the 1e-05 that printf's %g gives.
  EXPECT_STREQ(buf, "1E-5");
}

TEST(CApiBoundary, VersionAndStatusNames) {
  EXPECT_STREQ(jwg_version(), JWWGAIBU_VERSION_STRING);
  EXPECT_EQ(jwg_version_number(), JWWGAIBU_VERSION);
  EXPECT_EQ(jwg_abi_version(), JWG_ABI_VERSION);
  // This relies on the statuses being consecutive, with JWG_NOT_A_NUMBER as the last. A status
  // added after it needs a new upper bound here.
  for (int status = JWG_OK; status <= JWG_NOT_A_NUMBER; ++status) {
    EXPECT_NE(std::string(jwg_errstr(status)), "unknown status") << status;
  }
  // rfind from position 0 can only match at the start, so this is a prefix test.
  EXPECT_EQ(std::string(jwg_errstr(JWG_STOPPED)).rfind("JWG_STOPPED", 0), 0u);
  EXPECT_EQ(std::string(jwg_errstr(999)), "unknown status");
}

TEST(CApiBoundary, TextsHandedOutStayUntilTheNextCall) {
  Handle h;
  ASSERT_EQ(jwg_SendMem(h.jg, "h#一"), JWG_OK);
  ASSERT_EQ(jwg_SendMem(h.jg, "hr"), JWG_OK);
  const char* lines[2] = {};
  // The array receives pointers to text the handle owns; the caller frees nothing.
  ASSERT_EQ(jwg_output_lines(h.jg, 0, 2, lines), JWG_OK);
  EXPECT_STREQ(lines[0], "h#一");
  EXPECT_STREQ(lines[1], "hr");
  // The error calls do not end them.
  EXPECT_EQ(jwg_errcode(h.jg), JWG_OK);
  EXPECT_STREQ(jwg_errmsg(h.jg), "");
  EXPECT_STREQ(lines[0], "h#一");
}

}  // namespace
