/*
 * Joins the rules model to the seat components of the table scene. Awake creates the seats,
 * BindTable hands them the table's objects, and Start hides them until InitializeWorkingPlayers
 * shows those in play. MakeBanker then opens the first turn and NextPlayer passes it on; both let
 * the rules model choose the seat and then tell the seat component. hasCurrent_ records whether
 * the rules model's current player means anything yet, and currentPlayer gives null until it does.
 */
#include "game/rummy/GameModel.h"

#include <array>
#include <string>

#include "engine/core/Node.h"
#include "game/config/GlobalConfigManager.h"
#include "game/data/GamePrefs.h"
#include "game/data/LevelProgressManager.h"
#include "game/data/UserCacheData.h"
#include "game/frame/startup/LaunchContext.h"
#include "game/rummy/GamePlayer0.h"
#include "game/rummy/GamePlayerRobot.h"
#include "game/rummy/GameRuntime.h"
#include "game/rummy/RummyCardComponents.h"

namespace quillo {
namespace {

// With two seats the only robot sits at the top of the table.
constexpr engine::Vector3 kTwoSeatRobotPosition{0, 586, 0};

}  // namespace

void GameModel::Awake() {
    gameBoardLauncherArgs = LaunchContext::Instance().sceneData.As<GameBoardLauncherArgs>();
    // The player number decides the newbie guide level from the start; the seats in play are
    // chosen when the round starts.
    rummy::GameModel::InitializeWorkingPlayers(
        gameBoardLauncherArgs ? gameBoardLauncherArgs->playerNumber : 2);
    rummy::GameModel::Reset();

    gamePlayers_.clear();
    for (int i = 0; i < 5; ++i) {
        const auto no = static_cast<PlayerNo>(i);
        engine::Node* seat = FindBoundNode(GetNode(), "Player" + std::to_string(i));
        if (!seat) {
            engine::LogError("GameModel: the table has no seat Player{}", i);
            // The empty handle keeps the list aligned with PlayerNo: if Player1 is missing,
            // Player2 still sits at index 2.
            gamePlayers_.emplace_back();
            continue;
        }
        GamePlayer* player =
            no == PlayerNo::Player0
                ? static_cast<GamePlayer*>(seat->AddComponent<GamePlayer0>(*this, no))
                : seat->AddComponent<GamePlayerRobot>(*this, no);
        gamePlayers_.emplace_back(player);
    }
}

void GameModel::BindTable(const TableContext& table) {
    table_ = table;
    // The seats are created in Awake, so a call before it would store the table here but reach no
    // seat.
    for (const auto& seat : gamePlayers_)
        if (GamePlayer* player = seat.Get()) player->BindTable(table);
}

void GameModel::Start() {
    if (GamePlayer0* human = player0()) human->SetPlayer0Avatar();
    for (const auto& seat : gamePlayers_)
        if (GamePlayer* player = seat.Get()) player->GetNode().SetActive(false);
}

GamePlayer* GameModel::GetPlayer(PlayerNo no) const {
    // A negative number turns into a huge unsigned index and fails the same range check as one
    // that is too large.
    const auto index = static_cast<std::size_t>(no);
    return index < gamePlayers_.size() ? gamePlayers_[index].Get() : nullptr;
}

GamePlayer0* GameModel::player0() const {
    // The cast holds because Awake puts a GamePlayer0, and no other type, at index 0.
    return static_cast<GamePlayer0*>(GetPlayer(PlayerNo::Player0));
}

std::vector<GamePlayer*> GameModel::WorkingGamePlayers() const {
    std::vector<GamePlayer*> seats;
    for (PlayerNo no : WorkingPlayers())
        if (GamePlayer* seat = GetPlayer(no)) seats.push_back(seat);
    return seats;
}

GamePlayer* GameModel::currentPlayer() const {
    return hasCurrent_ ? GetPlayer(CurrentPlayer()) : nullptr;
}

void GameModel::Reset() {
    // Qualified so that the rules model's own Reset runs; the plain name would call this method
    // again without end.
    rummy::GameModel::Reset();
    hasCurrent_ = false;
}

void GameModel::InitializeWorkingPlayers() {
    // Without arguments the table is set up for two seats, as in Awake.
    const int number = gameBoardLauncherArgs ? gameBoardLauncherArgs->playerNumber : 2;
    rummy::GameModel::InitializeWorkingPlayers(number);
    // The seats have changed, so there is no current one until MakeBanker or NextPlayer sets it.
    hasCurrent_ = false;
    if (PlayerNumber() == 2) {
        if (GamePlayer* top = GetPlayer(PlayerNo::Player2))
            top->GetNode().Rect().SetLocalPosition(kTwoSeatRobotPosition);
    }
    // Counts robots, not seats: the human is skipped before the increment, so the first robot in
    // turn order takes opponentProfiles[0] and the second opponentProfiles[1]. Robots beyond the
    // end of the list keep the avatar and name they have.
    std::size_t profile = 0;
    for (GamePlayer* seat : WorkingGamePlayers()) {
        seat->StartWorking();
        if (seat->IsPlayer0()) continue;
        if (gameBoardLauncherArgs && profile < gameBoardLauncherArgs->opponentProfiles.size())
            seat->SetAvatarAndNickName(gameBoardLauncherArgs->opponentProfiles[profile]);
        ++profile;
    }
}

void GameModel::NextPlayer() {
    // The old seat must end its turn before the rules model advances, since currentPlayer then
    // gives the new one. Before the first turn there is no seat to end.
    if (GamePlayer* ending = currentPlayer()) ending->TurnToPlayerEnd();
    rummy::GameModel::NextPlayer();
    // Set before the lookup below, which would otherwise give null and start no turn.
    hasCurrent_ = true;
    if (GamePlayer* starting = currentPlayer()) starting->TurnToPlayerStart();
}

void GameModel::MakeBanker() {
    RefreshStanding();
    // The round's random source comes from the runtime when one is bound; a local source stands in
    // when there is none.
    if (GameRuntime* runtime = table_.runtime.Get()) {
        rummy::GameModel::MakeBanker(runtime->Random());
    } else {
        RandomUtilSource random;
        rummy::GameModel::MakeBanker(random);
    }
    hasCurrent_ = true;
    if (GamePlayer* banker = currentPlayer()) banker->TurnToPlayerStart();
}

void GameModel::RefreshStanding() {
    rummy::PlayerStanding standing;
    standing.totalPlayCount = GamePrefs::Instance().GetTotalPlayCount();
    standing.newbieGameProtectCount = GlobalConfigManager::Instance().GetNewbieGameProtectCount();
    standing.totalPassedLevels = LevelProgressManager::Instance().GetTotalPassed();
    standing.declareGuideDone =
        UserCacheData::Instance().IsGuideStepDone(UserCacheProto::PEGuideStep::Declare);
    SetStanding(standing);
}

// Reads the saved standing first, so progress made since the last check counts. The three checks
// below work the same way.
bool GameModel::IsNewbieGuideLevel() {
    RefreshStanding();
    return rummy::GameModel::IsNewbieGuideLevel();
}

bool GameModel::IsInNewbieProtect() {
    RefreshStanding();
    return rummy::GameModel::IsInNewbieProtect();
}

bool GameModel::IsFirstFiveRounds() {
    RefreshStanding();
    return rummy::GameModel::IsFirstFiveRounds();
}

bool GameModel::IsContinuousChallengeLevel() {
    RefreshStanding();
    return rummy::GameModel::IsContinuousChallengeLevel();
}

GameMode GameModel::Mode() const {
    return gameBoardLauncherArgs ? gameBoardLauncherArgs->gameMode : GameMode::Level;
}

std::int64_t GameModel::Stake() const {
    // A table opened without arguments plays for a stake of 0, just as Mode falls back to Level.
    return gameBoardLauncherArgs ? gameBoardLauncherArgs->stake.Get() : 0;
}

}  // namespace quillo
