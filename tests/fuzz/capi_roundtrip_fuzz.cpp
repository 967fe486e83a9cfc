// Arbitrary bytes read through the C interface as an exchange file, then every kind's records
// copied out, written back in and appended again, the state and the tables likewise, ranges and
// sizes picked from the input, the drawing written back and its answer read out. No call may
// crash or leak, every status must be one the call can give, and what was written in must read
// back the same.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "capi/jwwgaibu.h"
#include "tests/fuzz/StateInvariants.h"
#include "tests/support/CApiFields.h"

namespace {

using testing_support::Numbers;
using testing_support::TextsOf;

// Bytes of the input after the file, read as small numbers for ranges and sizes.
struct Picks {
  const uint8_t* p;
  size_t n;
  int32_t Next() {
    if (n == 0) return 0;
    --n;
    return static_cast<int8_t>(*p++);
  }
};

template <class C>
void RoundTrip(jwg_data* jg, int kind, Picks& picks) {
  int32_t count = -1;
  fuzz_support::Expect(jwg_count(jg, kind, &count) == JWG_OK && count >= 0, "count");
  std::vector<C> records(static_cast<size_t>(count) + 1);
  fuzz_support::Expect(jwg_get_records(jg, kind, 0, count, records.data(), sizeof(C)) == JWG_OK,
                       "get all");
  // Copies of what was read: the handle's texts last only until its next call.
  std::vector<std::vector<double>> numbers;
  std::vector<std::vector<std::string>> texts;
  for (int32_t i = 0; i < count; ++i) {
    numbers.push_back(Numbers<C>::Of(records[static_cast<size_t>(i)]));
    texts.push_back(TextsOf(records[static_cast<size_t>(i)]));
  }
  fuzz_support::Expect(jwg_set_records(jg, kind, 0, count, records.data(), sizeof(C)) == JWG_OK,
                       "set all");
  std::vector<C> back(static_cast<size_t>(count) + 1);
  fuzz_support::Expect(jwg_get_records(jg, kind, 0, count, back.data(), sizeof(C)) == JWG_OK,
                       "get again");
  for (int32_t i = 0; i < count; ++i) {
    const std::vector<double> again = Numbers<C>::Of(back[static_cast<size_t>(i)]);
    // NaN is not equal to itself: compare the bytes of the numbers.
    fuzz_support::Expect(again.size() == numbers[static_cast<size_t>(i)].size() &&
                             std::memcmp(again.data(), numbers[static_cast<size_t>(i)].data(),
                                         again.size() * sizeof(double)) == 0,
                         "numbers read back");
    fuzz_support::Expect(TextsOf(back[static_cast<size_t>(i)]) == texts[static_cast<size_t>(i)],
                         "texts read back");
  }
  if (count > 0) {
    int32_t first = -1;
    fuzz_support::Expect(
        jwg_append_records(jg, kind, 1, back.data(), sizeof(C), &first) == JWG_OK && first == count,
        "append");
  }
  // A range and a size from the input: inside, a status of its kind, never a crash.
  const int32_t from = picks.Next(), n = picks.Next();
  const size_t size = picks.Next() % 3 == 0 ? sizeof(C) + 8 : sizeof(C);
  std::vector<C> some(n > 0 ? static_cast<size_t>(n) : 1);
  const int status = jwg_get_records(jg, kind, from, n, some.data(), size);
  fuzz_support::Expect(status == JWG_OK || status == JWG_RANGE || status == JWG_SIZE,
                       "status of a picked range");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte: how many bytes at the end pick ranges; the rest up to them is the file.
  const size_t pickCount = data[0] % 32 < size - 1 ? data[0] % 32 : 0;
  const size_t fileSize = size - 1 - pickCount;
  Picks picks{data + 1 + fileSize, pickCount};

  jwg_data* jg = nullptr;
  fuzz_support::Expect(jwg_open(&jg) == JWG_OK, "open");
  const int read = jwg_OpenTempText(jg, data + 1, fileSize);
  fuzz_support::Expect(read == JWG_OK || read == JWG_DECODE, "read status");

  RoundTrip<jwg_line>(jg, JWG_KIND_LINE, picks);
  RoundTrip<jwg_circle>(jg, JWG_KIND_CIRCLE, picks);
  RoundTrip<jwg_arc>(jg, JWG_KIND_ARC, picks);
  RoundTrip<jwg_text>(jg, JWG_KIND_TEXT, picks);
  RoundTrip<jwg_point_ent>(jg, JWG_KIND_POINT, picks);
  RoundTrip<jwg_mark>(jg, JWG_KIND_MARK, picks);
  RoundTrip<jwg_dim>(jg, JWG_KIND_DIMENSION, picks);
  RoundTrip<jwg_block>(jg, JWG_KIND_BLOCK, picks);
  RoundTrip<jwg_solid2>(jg, JWG_KIND_SOLID_2, picks);
  RoundTrip<jwg_solid3>(jg, JWG_KIND_SOLID_3, picks);
  RoundTrip<jwg_solid4>(jg, JWG_KIND_SOLID_4, picks);
  RoundTrip<jwg_solid_c>(jg, JWG_KIND_SOLID_C, picks);
  RoundTrip<jwg_solid_c>(jg, JWG_KIND_SOLID_E, picks);
  RoundTrip<jwg_solid_d>(jg, JWG_KIND_SOLID_O, picks);
  RoundTrip<jwg_solid_d>(jg, JWG_KIND_SOLID_G, picks);

  jwg_state state{};
  fuzz_support::Expect(jwg_get_state(jg, &state, sizeof state) == JWG_OK, "get state");
  const std::string font = testing_support::Utf8(state.CurFont);
  fuzz_support::Expect(jwg_set_state(jg, &state, sizeof state) == JWG_OK, "set state");
  fuzz_support::Expect(jwg_get_state(jg, &state, sizeof state) == JWG_OK &&
                           testing_support::Utf8(state.CurFont) == font,
                       "state read back");
  jwg_layer layers[256];
  fuzz_support::Expect(jwg_get_layers(jg, 0, 256, layers, sizeof(jwg_layer)) == JWG_OK &&
                           jwg_set_layers(jg, 0, 256, layers, sizeof(jwg_layer)) == JWG_OK,
                       "layers");

  jwg_box box{};
  fuzz_support::Expect(jwg_Extent(jg, &box) == JWG_OK, "extent");
  const int moved = jwg_Mirror(jg, 0, 0, picks.Next(), 1);
  fuzz_support::Expect(moved == JWG_OK || moved == JWG_NOT_DRAWABLE, "mirror");
  fuzz_support::Expect(jwg_write_back(jg) == JWG_OK, "write back");
  int32_t lines = -1;
  fuzz_support::Expect(jwg_output_count(jg, &lines) == JWG_OK && lines >= 0, "output count");
  std::vector<const char*> out(static_cast<size_t>(lines) + 1);
  fuzz_support::Expect(jwg_output_lines(jg, 0, lines, out.data()) == JWG_OK, "output lines");
  for (int32_t i = 0; i < lines; ++i) {
    fuzz_support::Expect(out[static_cast<size_t>(i)] != nullptr, "an output line");
  }
  jwg_close(jg);
  return 0;
}
