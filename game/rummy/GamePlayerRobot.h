#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/core/Tween.h"
#include "game/rummy/GamePlayer.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace quillo {

class CardsManager;

// A robot's seat ("Player1" to "Player4"): it plays its turns by itself, choosing between the
// piles by the evaluator's card weights after a thinking time, kept from winning a new player's
// first games, feeding the human from the seat before it, and declaring when its hand reaches
// 0 points. Its child "DealCards" holds the face-down cards of the deal animation.
class GamePlayerRobot final : public GamePlayer {
public:
    static constexpr float kMinThinkSeconds = 1;
    static constexpr float kMaxThinkSeconds = 3;
    static constexpr float kDealStagger = 0.08f;
    static constexpr int kDealCardOrder = 52;

    GamePlayerRobot(GameModel& model, PlayerNo no);

    // The Deal step: the dealt cards join the hand and the deal animation plays.
    void SetInitCards(const std::vector<CardData*>& cards);
    void DrawAndDiscard() override;
    void TurnToPlayerEnd() override;
    // Writes the hand into the seat's debug row (not in release builds).
    void ShowDebugHand();

    bool HasWon() const { return hasWon_; }
    int DealCardCount() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    CardsManager* Cards() const;
    void Draw(bool fromDiscard);
    void OnDrawLanded();
    engine::Task<> AfterDrawCheck();
    void ScheduleDiscard();
    void DiscardOneCard();
    void OnRobotDiscardComplete();
    float ThinkingTime();
    bool StillMyTurn() const { return IsMyTurn(); }

    std::vector<engine::Handle<engine::Image>> dealCards_;
    std::vector<engine::Handle<engine::Text>> debugLabels_;
    engine::Tween think_;
    engine::CancelSource turnCancel_;
    int drawValue_ = 0;
    bool hasWon_ = false;
};

}  // namespace quillo
