#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"
#include "game/rummy/GamePlayer.h"
#include "game/rummy/rules/HandCardsModel.h"

namespace engine {
class Node;
}

namespace quillo {

class CardsManager;
class Player0HandGroupManager;

// The human's seat: its turn waits for the player's draw and discard, or acts by itself when the
// turn timer runs out or auto-play is on. The hand on screen carries out its discards and calls
// back here. Its child "DrawCardHere" is where drawn cards fly to.
class GamePlayer0 final : public GamePlayer {
public:
    static constexpr float kAutoDrawDelay = 2;
    static constexpr float kGuideTimeout = 10;

    GamePlayer0(GameModel& model, PlayerNo no);

    // Cards taken from each pile in this game (a press on an empty closed pile counts too).
    int ClosedCardDrawn = 0;
    int DiscardedCardDrawn = 0;
    // Whether the discard pile's hint was shown at the start of this turn.
    bool DiscardHint() const { return discardHint_; }

    void DrawAndDiscard() override;
    void TurnToPlayerEnd() override;
    engine::Vector3 GetDrawCardPosition() const override;

    // A draw from each pile; refused outside this seat's draw state.
    void Player0DrawClosedCard();
    void Player0DrawDiscardedCard();
    void OnPlayer0DrawComplete(CardData* card);
    void AutoDiscard();
    void OnTimeOutAction();
    // The hand view starts the human's discard, and reports when its flight has landed.
    void Player0DiscardCard(CardData* card);
    void OnPlayer0DiscardComplete();
    // Where the idle hint's finger points (world space).
    engine::Vector2 GetInactivityGuidePosition();

    // Whether a 14-card hand leaves 0 points without this card.
    bool WinsWithout(CardData* card);

protected:
    void Awake() override;

private:
    CardsManager* Cards() const;
    Player0HandGroupManager* HandView() const;
    void StartIdleHint();
    void StopIdleHint();
    bool CanDraw() const;
    void StartDrawing(CardData* card, bool fromDiscard);
    void ShowDrawGuide(bool closedPile);
    bool ComputeDiscardHint();

    engine::Handle<engine::Node> drawCardHere_;
    engine::Tween autoDraw_;
    rummy::HandCardsModel checker_;
    bool discardHint_ = false;
};

}  // namespace quillo
