// The geometry through the C interface: moving, turning, scaling and mirroring a drawing or
// records, extents, and the box of a text.
#include <cstring>
#include <string>

#include "capi/RecordConversion.h"
#include "exchange/EntKind.h"
#include "exchange/Geometry.h"

using namespace jwwgaibu::capi;

namespace {

// The answer of a whole-drawing transform of the library: true when it changed the drawing,
// false when it left it because the result would not be drawable.
template <class Call>
bool Reported(Call&& call) {
  call();
  return true;
}

Status NotDrawable() {
  return Fail(JWG_NOT_DRAWABLE, "the result would not be drawable; nothing was changed");
}

// An empty box has no meaningful corners, so zeros are given and the last field is set to 1; a
// real box that happens to be all zeros has 0 there and can still be told apart.
jwg_box ToC(const jwwgaibu::Box& b) {
  if (b.empty()) return jwg_box{0.0, 0.0, 0.0, 0.0, 1};
  return jwg_box{b.x1, b.y1, b.x2, b.y2, 0};
}

// The caller's transform; false for a kind that names none.
bool ReadTransform(const jwg_transform& c, jwwgaibu::Transform& t) {
  // Moving reads only a and b, rotating and scaling also c, and mirroring all four; the fields a
  // kind does not use are ignored. An unlisted kind leaves the transform as it was.
  switch (c.kind) {
    case JWG_MOVE: t = jwwgaibu::Transform::Moving(c.a, c.b); return true;
    case JWG_ROTATE: t = jwwgaibu::Transform::Rotating(c.a, c.b, c.c); return true;
    case JWG_SCALE: t = jwwgaibu::Transform::Scaling(c.a, c.b, c.c); return true;
    case JWG_MIRROR: t = jwwgaibu::Transform::Mirroring(c.a, c.b, c.c, c.d); return true;
  }
  return false;
}

Status CheckTransform(const jwg_transform* c, jwwgaibu::Transform& t) {
  if (c == nullptr) return NullArgument("transform");
  if (!ReadTransform(*c, t)) {
    return Fail(JWG_RANGE, "no transform has the kind " + std::to_string(c->kind));
  }
  return Ok();
}

Status NoKind(int kind) { return Fail(JWG_RANGE, "no entity kind has the code " + std::to_string(kind)); }

// One record of the caller's as the library's record, handed to `work(R&, C&)`; the C record
// is what was read, to be written back when `write` is set.
template <class Work>
Status WithCallerRecord(jwg_data* h, int kind, void* record, size_t size, bool write, Work&& work) {
  // The lambda cannot return a Status through WithKind, so it leaves its outcome here. It stays
  // JWG_OK unless a check fails, and counts only when the kind was known.
  Status s;
  const bool known = WithKind(h->jg, kind, [&](auto& list, int&, auto* tag) {
    using C = std::remove_pointer_t<decltype(tag)>;
    using R = typename std::remove_reference_t<decltype(list)>::value_type;
    // The size is checked before the pointer, so a wrong size with a NULL record reports JWG_SIZE.
    // This check is also what bounds both memcpy calls below: a size larger than the C record must
    // never pass it.
    if (!KnownSize<C>(size)) {
      s = Fail(JWG_SIZE, "record size " + std::to_string(size) + " is not the record's size (" +
                             std::to_string(sizeof(C)) + ")");
      return;
    }
    if (record == nullptr) {
      s = NullArgument("record");
      return;
    }
    // Zeroed first, so that any field beyond the bytes copied has a defined value. Working on a
    // local copy also means the caller's record is untouched when a text fails to convert.
    C c{};
    std::memcpy(&c, record, size);
    R r;
    if (!In(c, r)) {
      s = NotUtf8("a text of the record");
      return;
    }
    work(r);
    if (write) {
      // The same number of bytes goes back as was read, so nothing past the caller's record is
      // written.
      Out(nullptr, r, c);  // numbers only: the caller's text pointers stay
      std::memcpy(record, &c, size);
    }
  });
  // For an unknown kind the lambda never ran, so the status still says JWG_OK and must not be
  // returned.
  return known ? s : NoKind(kind);
}

}  // namespace

extern "C" {

int jwg_Move(jwg_data* h, double dx, double dy) {
  return Guard(h, "jwg_Move", [&] {
    return Reported([&] { return jwwgaibu::Move(h->jg, dx, dy); }) ? Ok() : NotDrawable();
  });
}

int jwg_Rotate(jwg_data* h, double cx, double cy, double degrees) {
  return Guard(h, "jwg_Rotate", [&] {
    return Reported([&] { return jwwgaibu::Rotate(h->jg, cx, cy, degrees); }) ? Ok()
                                                                                : NotDrawable();
  });
}

int jwg_Scale(jwg_data* h, double cx, double cy, double factor) {
  return Guard(h, "jwg_Scale", [&] {
    return Reported([&] { return jwwgaibu::Scale(h->jg, cx, cy, factor); }) ? Ok()
                                                                             : NotDrawable();
  });
}

int jwg_Mirror(jwg_data* h, double x1, double y1, double x2, double y2) {
  return Guard(h, "jwg_Mirror", [&] {
    return Reported([&] { return jwwgaibu::Mirror(h->jg, x1, y1, x2, y2); }) ? Ok()
                                                                              : NotDrawable();
  });
}

int jwg_Extent(jwg_data* h, jwg_box* box) {
  return Guard(h, "jwg_Extent", [&] {
    // Checked before the extent is computed, so a NULL box costs no walk over the drawing.
    if (box == nullptr) return NullArgument("box");
    *box = ToC(jwwgaibu::Extent(h->jg));
    return Ok();
  });
}

int jwg_apply_to_record(jwg_data* h, const jwg_transform* t, int kind, void* record,
                        size_t record_size) {
  return Guard(h, "jwg_apply_to_record", [&] {
    jwwgaibu::Transform transform;
    // The transform is checked before the record, so with both wrong the caller hears about the
    // transform. The handle's drawing only serves to find the record type; the change goes to the
    // caller's memory.
    if (Status s = CheckTransform(t, transform); s.code != JWG_OK) return s;
    return WithCallerRecord(h, kind, record, record_size, true,
                            [&](auto& r) { jwwgaibu::Apply(transform, r); });
  });
}

int jwg_apply_to_records(jwg_data* h, const jwg_transform* t, int kind, int32_t first,
                         int32_t n) {
  return Guard(h, "jwg_apply_to_records", [&] {
    jwwgaibu::Transform transform;
    // This status lives only inside the if statement; the one declared next is a separate variable
    // that the lambda fills.
    if (Status s = CheckTransform(t, transform); s.code != JWG_OK) return s;
    Status s;
    const bool known = WithKind(h->jg, kind, [&](auto& list, int& count, auto*) {
      // The range is measured against the records in use, which need not be the length of the
      // list. It is tested as a whole before the loop, so a bad range changes no record at all.
      const int inUse = InUseCount(list, count);
      if (!WithinCount(first, n, inUse)) {
        s = Fail(JWG_RANGE, "records " + std::to_string(first) + " (" + std::to_string(n) +
                                " of them) do not lie within the " + std::to_string(inUse) +
                                " in use");
        return;
      }
      // With first 2 and n 3 the records 2, 3 and 4 are transformed, in place in the handle's own
      // list.
      for (int32_t i = 0; i < n; ++i) jwwgaibu::Apply(transform, list[static_cast<size_t>(first + i)]);
    });
    return known ? s : NoKind(kind);
  });
}

int jwg_extent_of_record(jwg_data* h, int kind, const void* record, size_t record_size,
                         jwg_box* box) {
  return Guard(h, "jwg_extent_of_record", [&] {
    if (box == nullptr) return NullArgument("box");
    jwwgaibu::Box extent;
    // Casting the const away is sound only because write is false: the record is then read by
    // memcpy and never written.
    Status s = WithCallerRecord(h, kind, const_cast<void*>(record), record_size, false,
                                [&](const auto& r) {
                                  // The cast is reached only after WithKind has accepted the
                                  // number as a kind.
                                  extent = jwwgaibu::ExtentOf(static_cast<TJwwEntKind>(kind), r);
                                });
    // The caller's box is filled only on success and keeps its old content after any failure.
    if (s.code == JWG_OK) *box = ToC(extent);
    return s;
  });
}

int jwg_BoxOfText(jwg_data* h, const jwg_text* text, size_t text_size, jwg_text_box* box) {
  return Guard(h, "jwg_BoxOfText", [&] {
    if (box == nullptr) return NullArgument("box");
    jwwgaibu::TextBox b;
    Status s = WithCallerRecord(h, JWG_KIND_TEXT, const_cast<jwg_text*>(text), text_size, false,
                                [&](const auto& r) {
                                  // WithKind compiles this lambda for the record type of each
                                  // kind, while BoxOfText is meant for texts. The compile-time
                                  // test drops the call for the other types; at run time
                                  // JWG_KIND_TEXT selects the text record.
                                  if constexpr (std::is_same_v<std::decay_t<decltype(r)>,
                                                               TJwwEntText>) {
                                    b = jwwgaibu::BoxOfText(r);
                                  }
                                });
    if (s.code != JWG_OK) return s;
    // The result is built in a zeroed local and assigned in one step, after every check has
    // passed.
    jwg_text_box c{};
    c.valid = b.valid ? 1 : 0;
    c.width = b.width, c.height = b.height, c.angle = b.angle;
    for (int i = 0; i < 4; ++i) c.corner[i] = jwg_point{b.corner[i].x, b.corner[i].y};
    *box = c;
    return Ok();
  });
}

}  // extern "C"
