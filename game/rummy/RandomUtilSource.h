#pragma once

#include "game/config/RandomUtil.h"
#include "game/rummy/rules/RandomSource.h"

namespace quillo {

// The rules draw from the game's one process-wide generator at the table.
class RandomUtilSource final : public rummy::RandomSource {
public:
    int Range(int a, int b) override { return RandomUtil::Range(a, b); }
};

}  // namespace quillo
