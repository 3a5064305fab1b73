#pragma once

#include <string_view>

namespace quillo {

class MiscUtil {
public:
    // Negative, zero or positive as a sorts before, with or after b, runs of digits comparing
    // as numbers of any length: "a2" before "a10", "a01" equal to "a1".
    static int NaturalCompare(std::string_view a, std::string_view b);
    static bool Is64BitProcess();
    // Whether the renderer takes ASTC compressed textures; the desktop renderers take none.
    static bool SupportsAstc();
};

}  // namespace quillo
