#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/rummy/rules/GameModel.h"

namespace engine {
class Node;
}

namespace quillo {

// The debug rows of the robots' hands, on the table's child "TestCards" (active in Debug builds
// only): the children "TestPlayerCards1" to "TestPlayerCards4", one text label per card.
class GameTestCards final : public engine::Component {
public:
    // The row of a robot seat; any other seat is an std::out_of_range naming "playerNo".
    engine::Node* GetTestPlayerCardsByPlayerNo(rummy::PlayerNo playerNo) const;

protected:
    void Awake() override;

private:
    engine::Handle<engine::Node> rows_[4];
};

}  // namespace quillo
