/*
 * Awake finds the four debug rows by name, and the lookup turns a seat number into an index by
 * subtracting one: seat 1 gives row 0, while seat 5 gives 4 and throws.
 */
#include "game/rummy/GameTestCards.h"

#include <stdexcept>
#include <string>

#include "engine/core/Node.h"

namespace quillo {

void GameTestCards::Awake() {
    for (int i = 0; i < 4; ++i)
        rows_[i] = GetNode().Find("TestPlayerCards" + std::to_string(i + 1));
}

engine::Node* GameTestCards::GetTestPlayerCardsByPlayerNo(rummy::PlayerNo playerNo) const {
    const int index = static_cast<int>(playerNo) - 1;
    if (index < 0 || index > 3) throw std::out_of_range("playerNo");
    return rows_[index].Get();
}

}  // namespace quillo
