#pragma once

#include <vector>

#include "game/rummy/rules/CardData.h"

namespace quillo::rummy {

// Types are ordered: pure sequences, sequences with a joker, pure sets, sets with a joker.
enum class CardGroupType : int { None = 0, PureSeq = 200, Seq = 201, PureSet = 300, Set = 301 };

enum class GroupLife : int { None = 0, FirstLife = 1, SecondLife = 2, Life = 3, Set = 4 };

// Bases of a group's order key.
enum class GroupOrderBase : int { Set = 256, Seq = 512, PureSeq = 1024 };

inline bool IsSequenceType(CardGroupType type) {
    return type == CardGroupType::PureSeq || type == CardGroupType::Seq;
}
inline bool IsSetType(CardGroupType type) {
    return type == CardGroupType::PureSet || type == CardGroupType::Set;
}

// One group of a grouping, its cards in display order.
struct CardGroup {
    std::vector<CardData*> cards;
    // A card of the wild rank that the first group uses at its own face value.
    CardData* naturalWildCard = nullptr;
    CardGroupType groupType = CardGroupType::None;
    GroupLife groupLife = GroupLife::None;
    int weight = 0;
    int jokersUsed = 0;

    CardGroup() { cards.reserve(14); }

    void Clear() {
        cards.clear();
        naturalWildCard = nullptr;
        groupType = CardGroupType::None;
        groupLife = GroupLife::None;
        weight = 0;
        jokersUsed = 0;
    }
};

}  // namespace quillo::rummy
