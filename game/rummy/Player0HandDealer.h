#pragma once

#include <functional>
#include <vector>

#include "engine/core/Task.h"
#include "game/rummy/rules/CardData.h"

namespace quillo {

class Player0HandGroupManager;

// The hand's card views coming in: the deal from the closed pile to the two rows, and a drawn
// card taken into the hand. Part of the hand view, which owns it.
class Player0HandDealer {
public:
    using Completed = std::function<void()>;

    explicit Player0HandDealer(Player0HandGroupManager& hand) : hand_(hand) {}

    engine::Task<> AsyncSetInitCards(std::vector<rummy::CardData*> cards, Completed completed);
    void OnDrawComplete(rummy::CardData* card);

private:
    Player0HandGroupManager& hand_;
};

}  // namespace quillo
