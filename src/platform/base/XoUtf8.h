#pragma once
// UTF-8 as the client reads it: one well-formed sequence at a time.
#include <cstddef>
#include <string_view>

namespace XoUtf8 {
// The byte count of the well-formed sequence that starts at s[i] (1 to 4), with
// its code point in cp; 0 when none starts there (a stray continuation byte, an
// overlong form, a surrogate, a value past U+10FFFF, a sequence cut short).
size_t decode(std::string_view s, size_t i, char32_t& cp);
// Whether the whole text is well-formed.
bool wellFormed(std::string_view s);
}  // namespace XoUtf8
