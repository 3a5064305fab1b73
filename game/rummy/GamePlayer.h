#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"
#include "game/config/rows/RobotProfileRow.h"
#include "game/frame/startup/AssetGroup.h"
#include "game/rummy/GameModel.h"
#include "game/rummy/TableContext.h"
#include "game/rummy/rules/PlayerHand.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace quillo {

class GameTimeCountDown;

using rummy::CardData;
using rummy::HandGroupInfo;

// One place at the table: the hand and its grouping, the turn state, the turn's start and end
// with the avatar pulse, and the 30-second turn timer. Its children: "Avatar", "TmpNickName" and
// "CountDown" (the timer ring). The human seat and the robot seats derive from it.
class GamePlayer : public engine::Component {
public:
    // Seconds of the avatar pulse before the turn timer starts.
    static constexpr float kPulseStep = 0.3f;

    GamePlayer(GameModel& model, PlayerNo no);

    // Takes the table's objects and hands them on to the turn timer.
    void BindTable(const TableContext& table);

    PlayerNo playerNo;
    PlayerTurnState playerTurnState = PlayerTurnState::Idle;
    // The turn timer ran out during the current turn.
    bool TimeOut = false;
    std::string NickName;
    std::string AvatarName;

    rummy::PlayerHand& Hand() { return hand_; }
    // 13 cards between turns, 14 between draw and discard.
    std::vector<CardData*>& handCards() { return hand_.handCards; }
    const std::vector<CardData*>& handCards() const { return hand_.handCards; }
    // The last best grouping computed for the hand.
    const HandGroupInfo& GetHandGroupInfo() const { return hand_.GroupInfo(); }
    GameTimeCountDown* CountDown() const { return countDown_.Get(); }
    bool IsPlayer0() const { return playerNo == PlayerNo::Player0; }

    void SetPlayer0Avatar();
    void SetAvatarAndNickName(const RobotProfileRow& profile);
    // Shows the seat.
    void StartWorking();

    void TurnToPlayerStart();
    virtual void TurnToPlayerEnd();
    void OnTurnTimeOut();

    void SearchBestAutoGroup();
    CardData* FindLeastWeightCardToDiscard() const;
    int GetWeightIfAdded(CardData* card);

    // Where cards drawn by this seat fly to (world space).
    virtual engine::Vector3 GetDrawCardPosition() const;
    // Plays one turn.
    virtual void DrawAndDiscard() = 0;

    // Diagnostic dump of the hand's cards with their keep-values.
    void DumpHandCardsValue() const;

protected:
    void Awake() override;
    void OnDestroy() override;

    // Whether the round is over; nothing of a turn continues after it.
    bool IsGameOver() const { return model_.IsGameOver; }
    GameModel& Model() const { return model_; }
    const TableContext& Table() const { return table_; }
    // The seat is the current one and its turn is running.
    bool IsMyTurn() const;
    void StopTurnTimer();

private:
    void StartTurnTimer();
    void ShowAvatar(const std::string& avatarName);

    GameModel& model_;
    TableContext table_;
    rummy::PlayerHand hand_;
    engine::Handle<engine::Image> avatar_;
    engine::Handle<engine::Text> nickName_;
    engine::Handle<GameTimeCountDown> countDown_;
    engine::Sequence pulse_;
    AssetGroup assetGroup_;
};

}  // namespace quillo
