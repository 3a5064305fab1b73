#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/config/TbTables.h"

namespace engine {
class Image;
}

namespace quillo {

class LumoButton;
class NumberText;

// One room of the room list: its stake, its card-pack pictures during a collection season, and
// the way into a match table. Main thread only.
class SecondEntranceItem final : public engine::Component {
public:
    // Keeps the row (it lives in the process-wide room table) and shows its stake.
    void BindData(const EntranceRow& row);
    const EntranceRow* Entrance() const { return row_; }
    LumoButton* Button() const { return button_.Get(); }
    NumberText* CostLabel() const { return cost_.Get(); }

    // Enters the room: the matchmaking screen with enough coins, the out-of-coins offer
    // otherwise. No coins are taken here: the table withholds its stake itself.
    void OnEnterClick();

protected:
    void Awake() override;
    void Start() override;

private:
    const EntranceRow* row_ = nullptr;
    engine::Handle<LumoButton> button_;
    engine::Handle<NumberText> cost_;
    engine::Handle<engine::Image> pack1_;
    engine::Handle<engine::Image> pack2_;
    engine::Handle<engine::Node> packObj_;
};

}  // namespace quillo
