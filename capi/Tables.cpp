// The drawing's header values, current attributes and tables (character kinds, colours, layer
// groups and layers, indicated points), the output line list and the polyline buffer, read and
// written by range.
#include <cstring>
#include <string>
#include <vector>

#include "capi/RecordConversion.h"

using namespace jwwgaibu::capi;

namespace {

// Prints both ends of the range because tables differ in where they start. For an empty table,
// highest is -1 and the message ends in "0..-1".
Status OutsideTable(int32_t first, int32_t n, int lowest, int highest) {
  return Fail(JWG_RANGE, "entries " + std::to_string(first) + " (" + std::to_string(n) +
                             " of them) do not lie within " + std::to_string(lowest) + ".." +
                             std::to_string(highest));
}

// Takes inclusive bounds, unlike WithinCount. For 1..10, first 10 with n 1 gives 10 and passes,
// while n 2 gives 11 and fails. With n = 0, first may be one past the end, which also lets 0
// entries at 0 through for an empty table. The sum is made in long long so that a large first and
// n cannot overflow.
bool WithinTable(int32_t first, int32_t n, int lowest, int highest) {
  return first >= lowest && n >= 0 && static_cast<long long>(first) + n - 1 <= highest;
}

Status WrongSize(size_t size, size_t expected) {
  return Fail(JWG_SIZE, "struct size " + std::to_string(size) + " is not the struct's size (" +
                            std::to_string(expected) + ")");
}

// Copies entries first .. first + n - 1 out through `out(index, C&)` or in through
// `in(index, const C&)` (which may refuse a text), with the checks every table shares.
template <class C, class Out>
Status CopyOut(int32_t first, int32_t n, int lowest, int highest, void* dst, size_t size,
               Out&& out) {
  // The size comes first because it is also the step through dst; the range is settled before the
  // callback sees an index, so callbacks index their tables without checking again.
  if (!KnownSize<C>(size)) return WrongSize(size, sizeof(C));
  if (!WithinTable(first, n, lowest, highest)) return OutsideTable(first, n, lowest, highest);
  if (dst == nullptr && n > 0) return NullArgument("the entries");
  auto* bytes = static_cast<unsigned char*>(dst);
  for (int32_t i = 0; i < n; ++i) {
    // A fresh zeroed entry for each index, so a field the callback leaves alone reaches the caller
    // as zero and not as the previous entry's value.
    C c{};
    out(first + i, c);
    std::memcpy(bytes + static_cast<size_t>(i) * size, &c, size);
  }
  return Ok();
}

// Works in two passes: the first copies and checks every entry, the second stores them. A name
// refused anywhere in the batch therefore leaves the table unchanged.
template <class C, class Check, class In>
Status CopyIn(int32_t first, int32_t n, int lowest, int highest, const void* src, size_t size,
              Check&& check, In&& in) {
  if (!KnownSize<C>(size)) return WrongSize(size, sizeof(C));
  if (!WithinTable(first, n, lowest, highest)) return OutsideTable(first, n, lowest, highest);
  if (src == nullptr && n > 0) return NullArgument("the entries");
  const auto* bytes = static_cast<const unsigned char*>(src);
  // n is known to be non-negative here, as WithinTable has refused anything below 0.
  std::vector<C> entries(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    std::memcpy(&entries[static_cast<size_t>(i)], bytes + static_cast<size_t>(i) * size, size);
    if (!check(entries[static_cast<size_t>(i)])) {
      // Names the entry by its place in the table: with first 5 and the third entry refused, the
      // message says entry 7. The bulk record calls count from the caller's array instead.
      return NotUtf8("the name of entry " + std::to_string(first + i));
    }
  }
  for (int32_t i = 0; i < n; ++i) in(first + i, entries[static_cast<size_t>(i)]);
  return Ok();
}

// Entries without texts: nothing to refuse.
struct NoTextT {
  // A template, so that one object fits every entry type, and const because NoText is a constexpr
  // object.
  template <class C>
  bool operator()(const C&) const {
    return true;
  }
} constexpr NoText;

// Converts into a scratch string only to learn whether it can be done. The text is converted again
// when it is stored, which keeps this first pass free of changes to the drawing.
bool NameIsUtf8(const jwg_layer& l) {
  String s;
  return FromUtf8(l.name, s);
}

}  // namespace

extern "C" {

int jwg_get_state(jwg_data* h, jwg_state* state, size_t state_size) {
  return Guard(h, "jwg_get_state", [&] {
    if (!KnownSize<jwg_state>(state_size)) return WrongSize(state_size, sizeof(jwg_state));
    if (state == nullptr) return NullArgument("state");
    const TJGdata& jg = h->jg;
    // Comes after both checks, so a refused call does not start a new round of handing out, and
    // before the two HandOut calls below that depend on it.
    StartHandingOut(h);
    // The struct is built here in full and copied to the caller in one step at the end, so the
    // caller's memory is not written field by field.
    jwg_state c{};
    c.MojiCode = jg.MojiCode;
    c.Jikukaku = jg.Jikukaku;
    c.ZumenFile = HandOut(h, jg.ZumenFile);
    for (int g = 0; g < 16; ++g) c.LGrpScale[g] = jg.LGrpScale[g];
    c.ZumenXsize = jg.ZumenXsize, c.ZumenYsize = jg.ZumenYsize;
    c.Zusun = jg.Zusun;
    c.AreaX1 = jg.AreaX1, c.AreaY1 = jg.AreaY1, c.AreaX2 = jg.AreaX2, c.AreaY2 = jg.AreaY2;
    c.CurLGrp = jg.CurLGrp, c.CurLay = jg.CurLay, c.CurCol = jg.CurCol;
    c.CurLtp = jg.CurLtp, c.CurWid = jg.CurWid, c.CurMjs = jg.CurMjs;
    c.CurMjsW = jg.CurMjsW, c.CurMjsH = jg.CurMjsH, c.CurMjsD = jg.CurMjsD;
    c.CurMjsC = jg.CurMjsC;
    c.CurFont = HandOut(h, jg.CurFont);
    c.IPointN = jg.IPointN;
    c.WidF = jg.WidF;
    c.aCol = jg.aCol, c.aSCol = jg.aSCol;
    std::memcpy(state, &c, state_size);
    return Ok();
  });
}

int jwg_set_state(jwg_data* h, const jwg_state* state, size_t state_size) {
  return Guard(h, "jwg_set_state", [&] {
    if (!KnownSize<jwg_state>(state_size)) return WrongSize(state_size, sizeof(jwg_state));
    if (state == nullptr) return NullArgument("state");
    jwg_state c{};
    std::memcpy(&c, state, state_size);
    // Both texts are converted into locals before the drawing is touched. If CurFont is refused,
    // ZumenFile has not been replaced either and the whole state stays as it was.
    String zumenFile, curFont;
    if (!FromUtf8(c.ZumenFile, zumenFile)) return NotUtf8("ZumenFile");
    if (!FromUtf8(c.CurFont, curFont)) return NotUtf8("CurFont");
    TJGdata& jg = h->jg;
    // The C struct's flag becomes a bool, with any value other than 0 counting as true. Zusun and
    // WidF below are treated the same way, so a 2 written here is read back as a plain true.
    jg.MojiCode = c.MojiCode != 0;
    jg.Jikukaku = c.Jikukaku;
    // Moved, since the local is not needed again; from here on nothing can refuse the call.
    jg.ZumenFile = std::move(zumenFile);
    for (int g = 0; g < 16; ++g) jg.LGrpScale[g] = c.LGrpScale[g];
    jg.ZumenXsize = c.ZumenXsize, jg.ZumenYsize = c.ZumenYsize;
    jg.Zusun = c.Zusun != 0;
    jg.AreaX1 = c.AreaX1, jg.AreaY1 = c.AreaY1, jg.AreaX2 = c.AreaX2, jg.AreaY2 = c.AreaY2;
    jg.CurLGrp = c.CurLGrp, jg.CurLay = c.CurLay, jg.CurCol = c.CurCol;
    jg.CurLtp = c.CurLtp, jg.CurWid = c.CurWid, jg.CurMjs = c.CurMjs;
    jg.CurMjsW = c.CurMjsW, jg.CurMjsH = c.CurMjsH, jg.CurMjsD = c.CurMjsD;
    jg.CurMjsC = c.CurMjsC;
    jg.CurFont = std::move(curFont);
    jg.IPointN = c.IPointN;
    jg.WidF = c.WidF != 0;
    jg.aCol = c.aCol, jg.aSCol = c.aSCol;
    return Ok();
  });
}

int jwg_get_mojisyu(jwg_data* h, int32_t first, int32_t n, jwg_mojisyu* kinds, size_t size) {
  return Guard(h, "jwg_get_mojisyu", [&] {
    // The numbering starts at 1, and the caller's index is used on the array directly, with no
    // shift: kind 1 is Mojisyu[1], and element 0 cannot be reached through this call.
    return CopyOut<jwg_mojisyu>(first, n, 1, 10, kinds, size, [&](int k, jwg_mojisyu& c) {
      const TJwwMojisyu& m = h->jg.Mojisyu[k];
      // Filled by position, so the order w, h, d, col must match the declaration of jwg_mojisyu.
      // The setter relies on the same order in TJwwMojisyu.
      c = jwg_mojisyu{m.w, m.h, m.d, m.col};
    });
  });
}

int jwg_set_mojisyu(jwg_data* h, int32_t first, int32_t n, const jwg_mojisyu* kinds,
                    size_t size) {
  return Guard(h, "jwg_set_mojisyu", [&] {
    return CopyIn<jwg_mojisyu>(first, n, 1, 10, kinds, size, NoText,
                               [&](int k, const jwg_mojisyu& c) {
                                 h->jg.Mojisyu[k] = TJwwMojisyu{c.w, c.h, c.d, c.col};
                               });
  });
}

int jwg_get_rgb(jwg_data* h, int32_t first, int32_t n, int32_t* values) {
  return Guard(h, "jwg_get_rgb", [&] {
    // The entries are plain int32_t, so the caller gives no size; sizeof is passed only to satisfy
    // the check CopyOut shares with the struct tables.
    return CopyOut<int32_t>(first, n, 0, 355, values, sizeof(int32_t),
                            [&](int i, int32_t& v) { v = h->jg.RGB[i]; });
  });
}

int jwg_set_rgb(jwg_data* h, int32_t first, int32_t n, const int32_t* values) {
  return Guard(h, "jwg_set_rgb", [&] {
    // The bounds must stay the same as in jwg_get_rgb and within the array's length. The values
    // are stored as given, without a check on their content.
    return CopyIn<int32_t>(first, n, 0, 355, values, sizeof(int32_t), NoText,
                           [&](int i, int32_t v) { h->jg.RGB[i] = v; });
  });
}

int jwg_pline_count(jwg_data* h, int32_t* count) {
  return Guard(h, "jwg_pline_count", [&] {
    if (count == nullptr) return NullArgument("count");
    *count = InUseCount(h->jg.t_PLine, h->jg.t_PLineN);
    return Ok();
  });
}

int jwg_get_plines(jwg_data* h, int32_t first, int32_t n, jwg_pline* segments,
                   size_t segment_size) {
  return Guard(h, "jwg_get_plines", [&] {
    // Limited by the list's length as well as by t_PLineN. When nothing is in use, the highest
    // index becomes -1 and only a request for 0 entries at 0 succeeds.
    const int inUse = InUseCount(h->jg.t_PLine, h->jg.t_PLineN);
    return CopyOut<jwg_pline>(first, n, 0, inUse - 1, segments, segment_size,
                              [&](int i, jwg_pline& c) {
                                const TJwwPLine& p = h->jg.t_PLine[static_cast<size_t>(i)];
                                c = jwg_pline{p.x1, p.y1, p.x2, p.y2};
                              });
  });
}

}  // extern "C"

namespace {

// Layer groups and layers: a state list and a name list of the same length.
int GetLayers(jwg_data* h, const char* name, std::vector<int>& stat, std::vector<String>& names,
              int32_t first, int32_t n, jwg_layer* out, size_t size) {
  // The name passed in is that of the public function, so Guard is told which call the user made
  // and not this helper.
  return Guard(h, name, [&] {
    // The shorter list sets the limit, so one index is valid in both: 16 states with 15 names give
    // a highest index of 14. The 1 is taken off after the cast to int, because on an empty list
    // the unsigned size would wrap round instead of giving -1.
    const int highest = static_cast<int>(stat.size() < names.size() ? stat.size() : names.size()) - 1;
    if (highest >= 0) StartHandingOut(h);
    return CopyOut<jwg_layer>(first, n, 0, highest, out, size, [&](int i, jwg_layer& c) {
      c.stat = stat[static_cast<size_t>(i)];
      c.name = HandOut(h, names[static_cast<size_t>(i)]);
    });
  });
}

// The lists come in by reference and are written in place. Their lengths do not change, so layers
// can be altered here but not added.
int SetLayers(jwg_data* h, const char* name, std::vector<int>& stat, std::vector<String>& names,
              int32_t first, int32_t n, const jwg_layer* in, size_t size) {
  return Guard(h, name, [&] {
    const int highest = static_cast<int>(stat.size() < names.size() ? stat.size() : names.size()) - 1;
    // NameIsUtf8 runs over the whole batch before the first store, so neither list changes if a
    // name is refused.
    return CopyIn<jwg_layer>(first, n, 0, highest, in, size, NameIsUtf8,
                             [&](int i, const jwg_layer& c) {
                               stat[static_cast<size_t>(i)] = c.stat;
                               // The result can be ignored: the same text has already passed
                               // NameIsUtf8 in CopyIn's first pass.
                               FromUtf8(c.name, names[static_cast<size_t>(i)]);
                             });
  });
}

}  // namespace

extern "C" {

int jwg_get_layer_groups(jwg_data* h, int32_t first, int32_t n, jwg_layer* groups,
                         size_t layer_size) {
  // Has to be tested before the helper is called: its arguments refer to members of h->jg, so they
  // are formed from h before Guard gets to run. The three calls that follow test for the same
  // reason.
  if (h == nullptr) return JWG_MISUSE;
  return GetLayers(h, "jwg_get_layer_groups", h->jg.LGrpStat, h->jg.LGrpName, first, n, groups,
                   layer_size);
}

int jwg_set_layer_groups(jwg_data* h, int32_t first, int32_t n, const jwg_layer* groups,
                         size_t layer_size) {
  if (h == nullptr) return JWG_MISUSE;
  return SetLayers(h, "jwg_set_layer_groups", h->jg.LGrpStat, h->jg.LGrpName, first, n, groups,
                   layer_size);
}

int jwg_get_layers(jwg_data* h, int32_t first, int32_t n, jwg_layer* layers, size_t layer_size) {
  if (h == nullptr) return JWG_MISUSE;
  return GetLayers(h, "jwg_get_layers", h->jg.LayStat, h->jg.LayName, first, n, layers,
                   layer_size);
}

int jwg_set_layers(jwg_data* h, int32_t first, int32_t n, const jwg_layer* layers,
                   size_t layer_size) {
  if (h == nullptr) return JWG_MISUSE;
  return SetLayers(h, "jwg_set_layers", h->jg.LayStat, h->jg.LayName, first, n, layers,
                   layer_size);
}

int jwg_get_ind_points(jwg_data* h, int32_t first, int32_t n, jwg_ind_point* points,
                       size_t point_size) {
  return Guard(h, "jwg_get_ind_points", [&] {
    // The whole table is open to the caller, whatever IPointN says; that number is read and set
    // separately through jwg_state.
    const int highest = static_cast<int>(h->jg.IPoints.size()) - 1;
    return CopyOut<jwg_ind_point>(first, n, 0, highest, points, point_size,
                                  [&](int i, jwg_ind_point& c) {
                                    const TJwwIndPoint& p = h->jg.IPoints[static_cast<size_t>(i)];
                                    c = jwg_ind_point{p.flg, p.x, p.y, p.sta};
                                  });
  });
}

int jwg_set_ind_points(jwg_data* h, int32_t first, int32_t n, const jwg_ind_point* points,
                       size_t point_size) {
  return Guard(h, "jwg_set_ind_points", [&] {
    const int highest = static_cast<int>(h->jg.IPoints.size()) - 1;
    return CopyIn<jwg_ind_point>(first, n, 0, highest, points, point_size, NoText,
                                 [&](int i, const jwg_ind_point& c) {
                                   // Replaces the entry as a whole and turns flg into a bool.
                                   // Neither the table's length nor IPointN changes, so a caller
                                   // that fills more points has to set IPointN itself.
                                   h->jg.IPoints[static_cast<size_t>(i)] =
                                       TJwwIndPoint{c.flg != 0, c.x, c.y, c.sta};
                                 });
  });
}

int jwg_output_count(jwg_data* h, int32_t* count) {
  return Guard(h, "jwg_output_count", [&] {
    if (count == nullptr) return NullArgument("count");
    *count = InUseCount(h->jg.t_Mem, h->jg.t_MemN);
    return Ok();
  });
}

int jwg_output_lines(jwg_data* h, int32_t first, int32_t n, const char** lines) {
  return Guard(h, "jwg_output_lines", [&] {
    // Taken once, before the copying, so that the range check and the loop work with the same
    // number of lines.
    const int inUse = InUseCount(h->jg.t_Mem, h->jg.t_MemN);
    StartHandingOut(h);
    // The entry type is the pointer itself, so the caller supplies an array of n pointers and
    // receives no characters in it. The texts they point to come from HandOut.
    return CopyOut<const char*>(first, n, 0, inUse - 1, lines, sizeof(const char*),
                                [&](int i, const char*& line) {
                                  line = HandOut(h, h->jg.t_Mem[static_cast<size_t>(i)]);
                                });
  });
}

}  // extern "C"
