// The C interface's handle, its errors, its version and its texts.
#include <cstring>
#include <string>

#include "capi/Handle.h"
#include "exchange/JwwGaibuVersion.h"
#include "platform/Encoding.h"

namespace jwwgaibu::capi {

// NULL succeeds here, so a caller that must refuse it has to test for it first, as WithText does.
// The output is cleared so that no earlier content passes for the converted text.
bool FromUtf8(const char* text, String& out) {
  if (text == nullptr) {
    out.clear();
    return true;
  }
  return platform::Utf8ToUtf16(text, out);
}

// Every pointer that HandOut gave before dangles after this.
void StartHandingOut(jwg_data* h) { h->texts.clear(); }

// The pointer is taken from the stored string, not from the temporary. Short strings may keep
// their characters inside the string object itself, so a container that moves its entries would
// break pointers already given out.
const char* HandOut(jwg_data* h, const String& text) {
  h->texts.push_back(platform::Utf16ToUtf8(text));
  return h->texts.back().c_str();
}

Status CopyToBuffer(const std::string& text, char* buf, size_t size) {
  // NULL with size 0 is let through on purpose of asking the size: it always ends in JWG_TOO_SMALL
  // below, as even an empty text needs one byte. For "12.5" the message says "needs 5 bytes, has
  // 0".
  if (buf == nullptr && size > 0) return NullArgument("buf");
  if (text.size() + 1 > size) {
    return Fail(JWG_TOO_SMALL, "needs " + std::to_string(text.size() + 1) + " bytes, has " +
                                   std::to_string(size));
  }
  std::memcpy(buf, text.c_str(), text.size() + 1);
  return Ok();
}

Status NullArgument(std::string_view what) {
  return Fail(JWG_MISUSE, std::string(what) + " is NULL");
}

Status NotUtf8(std::string_view what) {
  return Fail(JWG_UTF8, std::string(what) + " is not valid UTF-8");
}

}  // namespace jwwgaibu::capi

extern "C" {

const char* jwg_version(void) { return JWWGAIBU_VERSION_STRING; }
int32_t jwg_version_number(void) { return JWWGAIBU_VERSION; }
int32_t jwg_abi_version(void) { return JWG_ABI_VERSION; }

int jwg_open(jwg_data** out) {
  // There is no handle yet to hold a status or message, so Guard cannot be used and the return
  // value alone tells the outcome. Exceptions are caught here because none may cross into C.
  if (out == nullptr) return JWG_MISUSE;
  *out = nullptr;
  try {
    *out = new jwg_handle_s();
    return JWG_OK;
  } catch (...) {
    return JWG_NOMEM;
  }
}

// NULL is accepted, as deleting a null pointer does nothing. The message and the texts handed out
// die with the handle.
void jwg_close(jwg_data* jg) { delete jg; }

int jwg_errcode(const jwg_data* jg) { return jg == nullptr ? JWG_MISUSE : jg->status; }

// The pointer leads into the handle's own message, which the next guarded call replaces.
const char* jwg_errmsg(const jwg_data* jg) {
  if (jg == nullptr) return "the handle is NULL";
  return jg->message.c_str();
}

// Needs no handle. The switch has no default, so a number outside the list falls through to the
// last return.
const char* jwg_errstr(int status) {
  switch (status) {
    case JWG_OK: return "JWG_OK: no error";
    case JWG_ERROR: return "JWG_ERROR: internal error";
    case JWG_MISUSE: return "JWG_MISUSE: NULL handle or pointer";
    case JWG_RANGE: return "JWG_RANGE: kind, index or count out of range";
    case JWG_SIZE: return "JWG_SIZE: wrong struct size";
    case JWG_UTF8: return "JWG_UTF8: text is not valid UTF-8";
    case JWG_IO: return "JWG_IO: file cannot be read or written";
    case JWG_DECODE: return "JWG_DECODE: bytes do not decode";
    case JWG_NOMEM: return "JWG_NOMEM: out of memory";
    case JWG_NOT_DRAWABLE: return "JWG_NOT_DRAWABLE: the result would not be drawable, nothing changed";
    case JWG_STOPPED: return "JWG_STOPPED: Escape stopped the writing back";
    case JWG_TOO_SMALL: return "JWG_TOO_SMALL: buffer too small";
    case JWG_NOT_A_NUMBER: return "JWG_NOT_A_NUMBER: text is not a number";
  }
  return "unknown status";
}

}  // extern "C"
