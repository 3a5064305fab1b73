#pragma once

namespace quillo {

// The argument of DlgLevelStart: the level (0-based) it starts; the title shows level + 1.
struct DlgLevelStartData {
    int level = 0;
};

}  // namespace quillo
