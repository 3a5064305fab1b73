#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"
#include "game/rummy/rules/CardData.h"

namespace engine {
class Node;
}

namespace quillo {

class CardComponent;
class GameAudioSounds;

// The card flights between the piles and the seats. Two flying card views (children
// "ClosedCardToMove" and "DiscardCardToMove") and one running flight: starting a flight first
// completes the running one, so its callback and end actions run before the new card shows.
// Every flight returns at once; its callback (may be empty) runs when it lands, before the
// flight's own end actions (the discard pile's top view refreshed where a card lands on it, the
// flying view hidden). Positions are world positions. Flights die with the table object without
// calling back.
class CardMoveManager : public engine::Component {
public:
    using Completed = std::function<void()>;

    static constexpr float LegDuration = 0.3f;
    static constexpr float DeclareHold = 0.5f;

    void DrawClosedCardToRobotPlayer(engine::Vector3 to, Completed completed);
    void DrawDiscardedCardToRobotPlayer(rummy::CardData* card, engine::Vector3 to,
                                        Completed completed);
    void DrawClosedCardToPlayer0(rummy::CardData* card, engine::Vector3 to, Completed completed);
    void DrawDiscardedCardToPlayer0(rummy::CardData* card, engine::Vector3 to, Completed completed);
    void RobotPlayerDiscardCard(rummy::CardData* card, engine::Vector3 from, Completed completed);
    void RobotPlayerDeclareDiscardCard(rummy::CardData* card, engine::Vector3 from,
                                       Completed completed);
    void Player0DiscardCard(rummy::CardData* card, engine::Vector3 from, Completed completed);
    void Player0DeclareDiscardCard(rummy::CardData* card, engine::Vector3 from,
                                   Completed completed);
    void DiscardFirstCard(rummy::CardData* card, Completed completed);

    // Whether the screen point lies in "BigDiscardArea", where a dragged card is discarded.
    bool InBigDiscardedArea(engine::Vector2 screenPoint) const;
    // At the start of a round: the running flight is dropped without its callback (it belongs
    // to the round that ended) and the flying views are hidden.
    void Clear();
    bool IsFlying() const { return running_.IsActive(); }

    // The pile view's refreshes: the card under the top discard shown when a card leaves the
    // discard pile, and the top discard shown when a card lands on it.
    void SetDiscardTopHooks(Completed updateDropTopCardBeforeDraw,
                            Completed updateDiscardTopCardAfterDiscard);
    // The sound bank to play with; found in the table's tree when not set.
    void SetAudioSounds(GameAudioSounds* sounds);

    CardComponent* ClosedCardToMove() const { return closedView_.Get(); }
    CardComponent* DiscardCardToMove() const { return discardView_.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    enum class Landing { Seat, DiscardPile };
    enum class Sound { None, DrawClosed, DrawDiscard, Declare };

    void FinishRunning();
    // Ends the running flight, shows the view at `from` and plays the flight's sound.
    CardComponent* Launch(const engine::Handle<CardComponent>& view, engine::Vector3 from,
                          Sound sound);
    void Fly(CardComponent* view, engine::Sequence flight, Landing landing, Completed completed);
    void FlyToSeat(CardComponent* view, engine::Vector3 to, bool shrink, Completed completed);
    void FlyToDiscardPile(CardComponent* view, bool declare, bool grow, Completed completed);
    void PlaySound(Sound sound);
    engine::Vector3 DiscardPilePosition() const;
    engine::Vector3 ClosedPilePosition() const;

    engine::Handle<CardComponent> closedView_;
    engine::Handle<CardComponent> discardView_;
    engine::Handle<engine::Node> discardPile_;
    engine::Handle<engine::Node> closedPile_;
    engine::Handle<engine::Node> bigDiscardArea_;
    engine::Handle<GameAudioSounds> sounds_;
    Completed updateDropTopCardBeforeDraw_;
    Completed updateDiscardTopCardAfterDiscard_;
    engine::Sequence running_;
    engine::Handle<CardComponent> runningView_;
    // The face-down card shown on a robot's closed draw.
    rummy::CardData faceDown_{};
};

}  // namespace quillo
