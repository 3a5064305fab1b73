#pragma once

#include <vector>

#include "game/rummy/rules/CardGroup.h"

namespace quillo::rummy::test {

// The grouping search written plainly, step by step over card lists, with no pruning: the oracle
// that the fast evaluator must agree with.
struct ReferenceGroup {
    std::vector<CardData*> cards;
    CardGroupType type = CardGroupType::None;
    GroupLife life = GroupLife::None;
    int key = 0;
    int jokers = 0;
    CardData* naturalWild = nullptr;
};

struct ReferenceResult {
    std::vector<ReferenceGroup> groups;
    int points = 0;
    // In hand order.
    std::vector<CardData*> looseCards;
};

ReferenceResult ReferenceBestGroups(const std::vector<CardData*>& hand);

}  // namespace quillo::rummy::test
