#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/lobby/GameBoardLauncherArgs.h"
#include "game/rummy/TableContext.h"
#include "game/rummy/rules/GameModel.h"

namespace quillo {

class GamePlayer;
class GamePlayer0;

using rummy::PlayerNo;
using rummy::PlayerTurnState;

// The table model on the table's runtime object: the deck, the rule constants and the newbie
// checks of the rules model, plus the five seat components, the seats in play, the current seat
// and the table's arguments. Lives as long as the table scene. Main thread only.
class GameModel final : public engine::Component, public rummy::GameModel {
public:
    // The table's arguments, or null when the scene was opened without them.
    std::shared_ptr<GameBoardLauncherArgs> gameBoardLauncherArgs;

    // Takes the table's objects and hands them on to the seats.
    void BindTable(const TableContext& table);

    // The five seats in PlayerNo order (null for a seat whose object is missing).
    GamePlayer* GetPlayer(PlayerNo no) const;
    GamePlayer0* player0() const;
    // The seats in play this round, in turn order.
    std::vector<GamePlayer*> WorkingGamePlayers() const;
    // The seat whose turn it is; null before the first turn of a round.
    GamePlayer* currentPlayer() const;
    bool IsCurrent(const GamePlayer* seat) const { return seat && seat == currentPlayer(); }

    // Clears the seats in play and the current seat, and the joker flags of the last round.
    void Reset();
    // Shows the seats in play for the table's player number and gives the robots their profiles.
    void InitializeWorkingPlayers();
    // Ends the current seat's turn and starts the next working seat's.
    void NextPlayer();
    // Chooses the first seat of the round and starts its turn.
    void MakeBanker();

    // The newbie checks read the player's saved standing as it is now.
    bool IsNewbieGuideLevel();
    bool IsInNewbieProtect();
    bool IsFirstFiveRounds();
    bool IsContinuousChallengeLevel();
    // Reads the play count, the protect count, the levels passed and the guide progress.
    void RefreshStanding();

    GameMode Mode() const;
    std::int64_t Stake() const;

protected:
    void Awake() override;
    void Start() override;

private:
    std::vector<engine::Handle<GamePlayer>> gamePlayers_;
    TableContext table_;
    bool hasCurrent_ = false;
};

}  // namespace quillo
