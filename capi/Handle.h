// What stands behind the C interface's opaque handle, and the guard that every entry point
// runs its work in: no exception leaves it, and the handle keeps the status and message of the
// last call.
#pragma once

#include <deque>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "capi/jwwgaibu.h"
#include "common/MyFunc.h"
#include "exchange/JwwGaibu.h"

struct jwg_handle_s {
  TJGdata jg;
  int status = JWG_OK;
  std::string message;
  // The texts handed out by the last call that handed any out. A deque: entries never move,
  // so the pointers into them stay good while more are added.
  std::deque<std::string> texts;
};

namespace jwwgaibu::capi {

// The outcome of one call: JWG_OK with no message, or a status and why.
struct Status {
  int code = JWG_OK;
  std::string message;
};

inline Status Ok() { return {}; }
inline Status Fail(int code, std::string message) { return {code, std::move(message)}; }

// Runs `work` for the entry point `name` on handle `h`: a NULL handle, an exception of any kind
// and every failing status become the handle's status and message, prefixed with the name.
template <class Work>
int Guard(jwg_data* h, const char* name, Work&& work) noexcept {
  if (h == nullptr) return JWG_MISUSE;
  Status s;
  try {
    s = work();
  } catch (const std::bad_alloc&) {
    s = Fail(JWG_NOMEM, "out of memory");
  } catch (const std::exception& e) {
    s = Fail(JWG_ERROR, e.what());
  } catch (...) {
    s = Fail(JWG_ERROR, "unexpected failure");
  }
  h->status = s.code;
  try {
    h->message = s.code == JWG_OK ? std::string() : std::string(name) + ": " + s.message;
  } catch (...) {
    h->message.clear();  // no room for the message: the status still tells
  }
  return s.code;
}

// The drawing state of a handle, for work that only changes it.
template <class Work>
int GuardState(jwg_data* h, const char* name, Work&& work) noexcept {
  return Guard(h, name, [&] {
    work(h->jg);
    return Ok();
  });
}

// A text of the caller's in UTF-8, as the library's text; false when it is not valid UTF-8.
// NULL is the empty text.
bool FromUtf8(const char* text, String& out);
// A text handed out by the handle (valid until its next call).
const char* HandOut(jwg_data* h, const String& text);
// Forgets the texts handed out before: a call that hands texts out starts so.
void StartHandingOut(jwg_data* h);

// Copies `text` with its NUL into the caller's buffer of `size` bytes when it fits
// (JWG_TOO_SMALL, the buffer untouched, when not).
Status CopyToBuffer(const std::string& text, char* buf, size_t size);

// The failure of a NULL pointer argument, and of a text argument that is not UTF-8.
Status NullArgument(std::string_view what);
Status NotUtf8(std::string_view what);

// A text argument of a call: NULL is refused, bad UTF-8 too; then `work` gets it.
template <class Work>
int WithText(jwg_data* h, const char* name, const char* text, Work&& work) noexcept {
  return Guard(h, name, [&] {
    if (text == nullptr) return NullArgument("text");
    String s;
    if (!FromUtf8(text, s)) return NotUtf8("text");
    work(h->jg, std::move(s));
    return Ok();
  });
}

}  // namespace jwwgaibu::capi
