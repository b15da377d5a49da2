#pragma once

#include <cstdint>
#include <string>

namespace kestrel {

// The key filter of the eight ID edits: backspace and hexadecimal digits of
// either case pass; every other character comes back as 0 (discarded).
char32_t IdEditKey(char32_t key);

// An ID edit's text as the ID word it stores: hexadecimal, $3FFF when the
// text is empty or no hexadecimal number, kept to 14 bits.
std::uint16_t IdEditValue(const std::string& text);

}  // namespace kestrel
