/*
 * Starts the idle count outside the newbie guide level, with a callback that asks the human seat
 * for the finger's position and gives nullopt when model or seat is missing.
 */
#include "game/rummy/GameInactivityGuide.h"

#include "game/rummy/GameModel.h"
#include "game/rummy/GamePlayer0.h"

namespace quillo {

void GameInactivityGuide::StartDetect() {
    GameModel* model = table_.gameModel.Get();
    if (model && model->IsNewbieGuideLevel()) return;
    engine::Handle<GameModel> held = table_.gameModel;
    BeginDetect([held]() -> std::optional<engine::Vector2> {
        GameModel* table = held.Get();
        GamePlayer0* human = table ? table->player0() : nullptr;
        if (!human) return std::nullopt;
        return human->GetInactivityGuidePosition();
    });
}

}  // namespace quillo
