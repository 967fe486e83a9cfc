// The exchange file through the C interface: loading it from a file or from memory, saving the
// answer, its place beside the program, and the whole drawing written back.
#include <cstring>
#include <string>
#include <string_view>

#include "capi/Handle.h"
#include "exchange/ExchangeFilePath.h"
#include "exchange/WriteBack.h"
#include "platform/Encoding.h"

using namespace jwwgaibu::capi;

namespace {

// A path argument: refused when NULL or not UTF-8.
Status ReadPath(const char* path, String& out) {
  if (path == nullptr) return NullArgument("path");
  if (!FromUtf8(path, out)) return NotUtf8("path");
  return Ok();
}

}  // namespace

extern "C" {

int jwg_DataInit(jwg_data* h) {
  return GuardState(h, "jwg_DataInit", [](TJGdata& jg) { jg.DataInit(); });
}

int jwg_OpenTempFile(jwg_data* h, const char* path) {
  return Guard(h, "jwg_OpenTempFile", [&] {
    String name;
    if (Status s = ReadPath(path, name); s.code != JWG_OK) return s;
    if (!h->jg.OpenTempFile(name)) {
      return Fail(JWG_IO, std::string("cannot read or decode ") + path);
    }
    return Ok();
  });
}

int jwg_OpenTempText(jwg_data* h, const void* bytes, size_t size) {
  return Guard(h, "jwg_OpenTempText", [&] {
    if (bytes == nullptr && size > 0) return NullArgument("bytes");
    const std::string_view text =
        size == 0 ? std::string_view() : std::string_view(static_cast<const char*>(bytes), size);
    if (!h->jg.OpenTempText(text)) return Fail(JWG_DECODE, "the bytes do not decode");
    return Ok();
  });
}

int jwg_SaveTempFile(jwg_data* h, const char* path) {
  return Guard(h, "jwg_SaveTempFile", [&] {
    String name;
    if (Status s = ReadPath(path, name); s.code != JWG_OK) return s;
    if (!h->jg.SaveTempFile(name)) return Fail(JWG_IO, std::string("cannot write ") + path);
    return Ok();
  });
}

int jwg_exchange_file_path(jwg_data* h, char* buf, size_t buf_size) {
  return Guard(h, "jwg_exchange_file_path", [&] {
    return CopyToBuffer(platform::Utf16ToUtf8(jwwgaibu::ExchangeFileBesideProgram()), buf, buf_size);
  });
}

int jwg_write_back(jwg_data* h) {
  return Guard(h, "jwg_write_back", [&] {
    if (!jwwgaibu::WriteBackDrawing(h->jg)) {
      return Fail(JWG_STOPPED, "Escape stopped the writing back; the answer is empty");
    }
    return Ok();
  });
}

}  // extern "C"
