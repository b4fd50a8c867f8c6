#pragma once

// UTF-8 checks for the JSON writer: the reader refuses a document with a malformed string, so
// the writer must never produce one. Internal to platform/Json*.cpp.

#include <string>
#include <string_view>

namespace Engine::Json::Utf8 {

// True when the text is well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF).
bool isValid(std::string_view text);

// The text with every ill-formed sequence replaced by U+FFFD, one replacement per maximal
// ill-formed subpart (the usual practice, so a lone bad byte becomes one replacement).
std::string repaired(std::string_view text);

} // namespace Engine::Json::Utf8
