// The records of every kind, in bulk: counted, copied out, copied in, appended; and the order
// list. Each call checks the kind, the range and the record size before it touches anything.
#include <cstring>
#include <string>
#include <vector>

#include "capi/RecordConversion.h"
#include "exchange/AppendCopy.h"
#include "exchange/EntKind.h"

using namespace jwwgaibu::capi;

namespace {

// Used when WithKind returns false. Its callback has not run then, so no list was looked at and no
// output was written.
Status NoKind(int kind) { return Fail(JWG_RANGE, "no entity kind has the code " + std::to_string(kind)); }

// The count passed in is the one already limited by InUseCount, so the message shows the limit
// that was really applied. With first 8, n 5 and 10 in use it reads "records 8 (5 of them) do not
// lie within the 10 in use".
Status OutsideCount(int32_t first, int32_t n, int count) {
  return Fail(JWG_RANGE, "records " + std::to_string(first) + " (" + std::to_string(n) +
                             " of them) do not lie within the " + std::to_string(count) +
                             " in use");
}

Status WrongSize(size_t size, size_t expected) {
  return Fail(JWG_SIZE, "record size " + std::to_string(size) + " is not the record's size (" +
                            std::to_string(expected) + ")");
}

// The C records of the caller as the library's records; the index of the first whose text is
// not UTF-8 in `bad` (and false).
template <class R, class C>
bool ConvertIn(const void* records, int32_t n, size_t size, std::vector<R>& out, int32_t& bad) {
  // Callers must have ruled out a negative n before this point, since the cast to size_t would
  // turn it into a huge length.
  out.resize(static_cast<size_t>(n));
  const auto* bytes = static_cast<const unsigned char*>(records);
  for (int32_t i = 0; i < n; ++i) {
    C c{};
    // Steps through the caller's buffer by the size the caller gave and copies bytes instead of
    // casting the pointer, so the buffer needs no particular alignment. Should KnownSize ever
    // accept a shorter older struct, the zeroed c leaves the newer fields at zero.
    std::memcpy(&c, bytes + static_cast<size_t>(i) * size, size);
    if (!In(c, out[static_cast<size_t>(i)])) {
      // Counts from the start of the caller's array, not from the position in the drawing: with
      // first 5 and the third record refused, the message names record 2.
      bad = i;
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" {

int jwg_count(jwg_data* h, int kind, int32_t* count) {
  return Guard(h, "jwg_count", [&] {
    if (count == nullptr) return NullArgument("count");
    int n = 0;
    // Only the list and its count matter here, so the type tag stays unnamed. InUseCount limits
    // the stored count to the list's length and turns a negative one into 0.
    if (!WithKind(h->jg, kind, [&](auto& list, int& c, auto*) { n = InUseCount(list, c); })) {
      return NoKind(kind);
    }
    *count = n;
    return Ok();
  });
}

int jwg_get_records(jwg_data* h, int kind, int32_t first, int32_t n, void* records,
                    size_t record_size) {
  return Guard(h, "jwg_get_records", [&] {
    // Not assigned on the path that copies, so a default Status is what a successful call returns.
    Status s;
    // The tag is a null pointer that is never dereferenced; it only carries the C record type into
    // the generic lambda, where decltype recovers it.
    const bool known = WithKind(h->jg, kind, [&](auto& list, int& count, auto* tag) {
      using C = std::remove_pointer_t<decltype(tag)>;
      const int inUse = InUseCount(list, count);
      // The checks run from size to range to pointer, and the first failure decides the answer. A
      // NULL buffer is accepted when n is 0, as nothing is written then.
      if (!KnownSize<C>(record_size)) {
        s = WrongSize(record_size, sizeof(C));
      } else if (!WithinCount(first, n, inUse)) {
        s = OutsideCount(first, n, inUse);
      } else if (records == nullptr && n > 0) {
        s = NullArgument("records");
      } else {
        // Called once, after the last check and before the first Out: a refused request does not
        // reach it, and the texts of all n records are handed out under one start.
        StartHandingOut(h);
        auto* bytes = static_cast<unsigned char*>(records);
        for (int32_t i = 0; i < n; ++i) {
          C c{};
          // WithinCount has shown that first + n fits within the entries in use, so the index
          // neither overflows nor runs past the list.
          Out(h, list[static_cast<size_t>(first + i)], c);
          std::memcpy(bytes + static_cast<size_t>(i) * record_size, &c, record_size);
        }
      }
    });
    return known ? s : NoKind(kind);
  });
}

int jwg_set_records(jwg_data* h, int kind, int32_t first, int32_t n, const void* records,
                    size_t record_size) {
  return Guard(h, "jwg_set_records", [&] {
    Status s;
    const bool known = WithKind(h->jg, kind, [&](auto& list, int& count, auto* tag) {
      using C = std::remove_pointer_t<decltype(tag)>;
      using R = typename std::remove_reference_t<decltype(list)>::value_type;
      const int inUse = InUseCount(list, count);
      // The whole batch is converted into this separate vector first. If record 3 of 5 has a bad
      // text, records 0 to 2 have not yet reached the drawing and its list is unchanged.
      std::vector<R> in;
      int32_t bad = 0;
      if (!KnownSize<C>(record_size)) {
        s = WrongSize(record_size, sizeof(C));
      } else if (!WithinCount(first, n, inUse)) {
        s = OutsideCount(first, n, inUse);
      } else if (records == nullptr && n > 0) {
        s = NullArgument("records");
      } else if (!ConvertIn<R, C>(records, n, record_size, in, bad)) {
        s = NotUtf8("a text of record " + std::to_string(bad));
      } else {
        for (int32_t i = 0; i < n; ++i) {
          // Replaces entries in place. The count and the order list are not touched, so this call
          // cannot lengthen a list.
          list[static_cast<size_t>(first + i)] = std::move(in[static_cast<size_t>(i)]);
        }
      }
    });
    return known ? s : NoKind(kind);
  });
}

int jwg_append_records(jwg_data* h, int kind, int32_t n, const void* records, size_t record_size,
                       int32_t* first_index) {
  return Guard(h, "jwg_append_records", [&] {
    Status s;
    TJGdata& jg = h->jg;
    const bool known = WithKind(jg, kind, [&](auto& list, int& count, auto* tag) {
      using C = std::remove_pointer_t<decltype(tag)>;
      using R = typename std::remove_reference_t<decltype(list)>::value_type;
      std::vector<R> in;
      int32_t bad = 0;
      if (!KnownSize<C>(record_size)) {
        s = WrongSize(record_size, sizeof(C));
      } else if (n < 0) {
        // Appending has no range to lie within, so the sign of n is checked here by itself;
        // ConvertIn relies on it.
        s = Fail(JWG_RANGE, "a negative number of records");
      } else if (records == nullptr && n > 0) {
        s = NullArgument("records");
      } else if (!ConvertIn<R, C>(records, n, record_size, in, bad)) {
        s = NotUtf8("a text of record " + std::to_string(bad));
      } else {
        // Covers n = 0, where the loop does not run: the caller then gets the number in use as the
        // index. Otherwise the first copy's index replaces it.
        int32_t firstCopy = InUseCount(list, count);
        for (int32_t i = 0; i < n; ++i) {
          // The kind is passed as well as the record because some kinds share a record type. The
          // cast relies on the JWG_KIND codes having the same values as TJwwEntKind, so the two
          // must be kept in step.
          const int at = jwwgaibu::AppendCopy(jg, in[static_cast<size_t>(i)],
                                              static_cast<TJwwEntKind>(kind));
          if (i == 0) firstCopy = at;
        }
        // The index is optional: a caller that passes NULL still gets its records appended.
        if (first_index != nullptr) *first_index = firstCopy;
      }
    });
    return known ? s : NoKind(kind);
  });
}

int jwg_order_count(jwg_data* h, int32_t* count) {
  return Guard(h, "jwg_order_count", [&] {
    if (count == nullptr) return NullArgument("count");
    *count = InUseCount(h->jg.EntNo, h->jg.EntN);
    return Ok();
  });
}

int jwg_get_order(jwg_data* h, int32_t first, int32_t n, jwg_ent_no* entries, size_t entry_size) {
  return Guard(h, "jwg_get_order", [&] {
    // EntN is limited in the same way as the entity counts, so a count larger than the list cannot
    // lead the loop past its end.
    const int inUse = InUseCount(h->jg.EntNo, h->jg.EntN);
    if (!KnownSize<jwg_ent_no>(entry_size)) return WrongSize(entry_size, sizeof(jwg_ent_no));
    if (!WithinCount(first, n, inUse)) return OutsideCount(first, n, inUse);
    if (entries == nullptr && n > 0) return NullArgument("entries");
    auto* bytes = reinterpret_cast<unsigned char*>(entries);
    for (int32_t i = 0; i < n; ++i) {
      const TJwwEntNo& e = h->jg.EntNo[static_cast<size_t>(first + i)];
      // Filled by position, so this depends on jwg_ent_no declaring yn before no; the same holds
      // for the assignment in jwg_set_order.
      const jwg_ent_no c{e.yn, e.no};
      std::memcpy(bytes + static_cast<size_t>(i) * entry_size, &c, entry_size);
    }
    return Ok();
  });
}

// Overwrites existing entries only; EntN stays as it is. The values are stored without being
// compared with the entity lists, so keeping the entries in step with those lists is up to the
// caller.
int jwg_set_order(jwg_data* h, int32_t first, int32_t n, const jwg_ent_no* entries,
                  size_t entry_size) {
  return Guard(h, "jwg_set_order", [&] {
    const int inUse = InUseCount(h->jg.EntNo, h->jg.EntN);
    if (!KnownSize<jwg_ent_no>(entry_size)) return WrongSize(entry_size, sizeof(jwg_ent_no));
    if (!WithinCount(first, n, inUse)) return OutsideCount(first, n, inUse);
    if (entries == nullptr && n > 0) return NullArgument("entries");
    const auto* bytes = reinterpret_cast<const unsigned char*>(entries);
    for (int32_t i = 0; i < n; ++i) {
      jwg_ent_no c{};
      std::memcpy(&c, bytes + static_cast<size_t>(i) * entry_size, entry_size);
      h->jg.EntNo[static_cast<size_t>(first + i)] = TJwwEntNo{c.yn, c.no};
    }
    return Ok();
  });
}

}  // extern "C"
