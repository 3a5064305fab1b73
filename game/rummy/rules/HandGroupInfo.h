#pragma once

#include <vector>

#include "game/rummy/rules/CardGroup.h"

namespace quillo::rummy {

// The best grouping of one hand. Only the first groupCount entries of groups are the grouping.
struct HandGroupInfo {
    std::vector<CardGroup> groups;
    // Cards in no group, heaviest weight first: the last one is the least useful.
    std::vector<CardData*> looseCards;
    int groupCount = 0;
    // 0..80; 0 means the hand may be declared.
    int points = 0;

    HandGroupInfo() : groups(5) { looseCards.reserve(14); }
};

}  // namespace quillo::rummy
