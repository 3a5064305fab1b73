#pragma once

#include <string_view>

namespace engine {

// Deeper than this, a JSON text from outside the app is refused before it is parsed: a tree some
// 100,000 levels deep would overflow the stack of whatever walks, copies or prints it later.
inline constexpr int kJsonNestingLimit = 64;

// Whether no array or object in text lies deeper than limit. Brackets inside strings do not
// count; the text need not be valid JSON (the parser decides that).
bool JsonNestingWithin(std::string_view text, int limit = kJsonNestingLimit);

}  // namespace engine
