// Numbers through the C interface, written and read as the exchange file has them.
#include <cstring>
#include <string>

#include "capi/Handle.h"
#include "platform/Encoding.h"

using namespace jwwgaibu::capi;

extern "C" {

int jwg_FloatToText(jwg_data* h, double value, char* buf, size_t buf_size) {
  return Guard(h, "jwg_FloatToText", [&] {
    const std::string text = platform::Utf16ToUtf8(FloatToText(value));
    return CopyToBuffer(text, buf, buf_size);
  });
}

int jwg_TryStrToFloat(jwg_data* h, const char* text, double* value) {
  return Guard(h, "jwg_TryStrToFloat", [&] {
    if (text == nullptr) return NullArgument("text");
    if (value == nullptr) return NullArgument("value");
    String s;
    if (!FromUtf8(text, s)) return NotUtf8("text");
    if (!TryStrToFloat(s, *value)) return Fail(JWG_NOT_A_NUMBER, "not a number: " + std::string(text));
    return Ok();
  });
}

}  // extern "C"
