// Code page 932 decoded as Windows decodes it without its error flag, for the POSIX backend:
// what the code page defines comes from iconv, and every byte or pair that it does not define
// becomes the character that Windows gives for it, so that both builds read a file alike.
#pragma once

#include <string>
#include <string_view>

namespace platform::detail {

// Decodes every byte of `bytes`; nothing is refused.
std::u16string DecodeCp932(std::string_view bytes);

}  // namespace platform::detail
