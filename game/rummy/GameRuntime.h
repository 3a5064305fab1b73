#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/assets/AssetHandle.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "game/frame/events/GameActionQueue.h"
#include "game/frame/events/IEventListener.h"
#include "game/frame/startup/AssetGroup.h"
#include "game/rummy/GameModel.h"
#include "game/rummy/RandomUtilSource.h"
#include "game/rummy/TableContext.h"

namespace engine {
class Node;
}  // namespace engine

namespace quillo {

class CardAssetCacheMgr;
class CardsManager;
class GameAudioSounds;
class GameBoardBottomArea;
class GameInactivityGuide;
class GamePackManager;
struct DlgGameDeclareArgs;
class InAppReviewBehaviour;
class GameTestCards;
class GuideHolder;
class LumoButton;
class NumberText;
class Player0HandGroupManager;

// The hub of the rummy table scene, on its child "GameRuntime": binds the table's objects, runs
// one round as a chain of steps on the step queue, reserves and charges the match stake, answers
// the game-over, leave and time-out events and sends the game's analytics. Its components reach
// each other through the `TableContext` it hands them when it binds its children; `Instance()`
// is for readers outside the table (the app, tests). Main thread only.
class GameRuntime final : public engine::Component {
public:
    // Coins withheld at the start of a match round, and charged when the human leaves it.
    static constexpr std::int64_t kMatchPenaltyStakes = 40;
    static constexpr float kStartDelay = 0.5f;
    static constexpr float kDeclareDialogDelay = 1.0f;

    // The live runtime, or null. For readers outside the table.
    static GameRuntime* Instance() { return instance_.Get(); }
    // The live table's model, or null. For tests that read the table from outside.
    static GameModel* CurrentModel() {
        GameRuntime* runtime = Instance();
        return runtime ? runtime->gameModel() : nullptr;
    }

    GameModel* gameModel() const { return gameModel_.Get(); }
    CardsManager* cardsManager() const { return cardsManager_.Get(); }
    CardAssetCacheMgr* cardAssetCacheMgr() const { return cardAssetCacheMgr_.Get(); }
    Player0HandGroupManager* player0HandGroupManager() const {
        return player0HandGroupManager_.Get();
    }
    GameBoardBottomArea* gameBoardBottomArea() const { return gameBoardBottomArea_.Get(); }
    GameTestCards* gameTestCards() const { return gameTestCards_.Get(); }
    GameAudioSounds* gameAudioSounds() const { return gameAudioSounds_.Get(); }
    GameInactivityGuide* gameInactivityGuide() const { return gameInactivityGuide_.Get(); }
    GuideHolder* guideHolder() const { return guideHolder_.Get(); }
    GamePackManager* gamePackManager() const { return gamePackManager_.Get(); }
    InAppReviewBehaviour* inAppReviewBehaviour() const { return inAppReviewBehaviour_.Get(); }
    GameActionQueue& actionQueue() { return actionQueue_; }
    // The table's objects, as handed to its components.
    TableContext Context() const;
    rummy::RandomSource& Random() { return random_; }

    // A seat's discard flight ended without a win: the next seat plays.
    void OnPlayerDiscardCompleted();
    // Starts a round in this scene (also on OnGameNextRound).
    void StartRound();

    void LogGameResult(bool humanWon);
    void LogLevelGameNumber();

    // Told of every game's one settlement, across tables; the headless run counts its games.
    using GameResultObserver = std::function<void(bool humanWon)>;
    static void SetGameResultObserver(GameResultObserver observer) {
        resultObserver_ = std::move(observer);
    }

    // The round's settlements so far (one per game); read by tests and the soak.
    int SettlementCount() const { return settlements_; }
    void NoteSettlement(bool humanWon);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BindChildren();
    void AddListeners();
    void LogGameStart();
    void ReserveMatchPenalty();
    void ResetNewbieGuide();
    bool IsGameOver() const;

    void Enqueue(GameActionType type, std::function<void(std::any&)> handler,
                 std::any payload = {});
    // Queues the next step and finishes the current one, unless the round is over.
    void ContinueWith(GameActionType type, void (GameRuntime::*step)());
    void DoStart();
    void DoShuffle();
    void DoDeal();
    void FinishDeal();
    void DoDiscardFirstCard();
    void DoMakeWildCard();
    void DoAutoSort();
    void DoMakeBanker();
    void DoCatchAndDrop();
    void DoDeclare(std::any& payload);
    void DoForceGameOver(std::any& payload);

    void HandleGameOver(PlayerNo winner);
    void HandleForceGameOver();
    // Computes the declared game's settlement into the board's arguments and applies it.
    void SettleDeclare(DlgGameDeclareArgs& args);
    void HandlePlayerTimeOut(PlayerNo seat);
    void EndCurrentTurn();
    void LockHumanHand();
    void DismissGuide();
    void LeaveToLobby();

    static inline engine::Handle<GameRuntime> instance_;
    static inline GameResultObserver resultObserver_;

    engine::Handle<GameModel> gameModel_;
    engine::Handle<CardsManager> cardsManager_;
    engine::Handle<CardAssetCacheMgr> cardAssetCacheMgr_;
    engine::Handle<Player0HandGroupManager> player0HandGroupManager_;
    engine::Handle<GameBoardBottomArea> gameBoardBottomArea_;
    engine::Handle<GameTestCards> gameTestCards_;
    engine::Handle<GameAudioSounds> gameAudioSounds_;
    engine::Handle<GameInactivityGuide> gameInactivityGuide_;
    engine::Handle<GuideHolder> guideHolder_;
    engine::Handle<GamePackManager> gamePackManager_;
    engine::Handle<InAppReviewBehaviour> inAppReviewBehaviour_;
    engine::Handle<LumoButton> settingButton_;
    engine::Handle<engine::Node> pointInfo_;
    engine::Handle<NumberText> tmpCoinPerPt_;

    GameActionQueue actionQueue_;
    RandomUtilSource random_;
    std::vector<std::shared_ptr<IEventListener>> listeners_;
    engine::Tween startDelay_;
    engine::Tween declareDelay_;
    AssetGroup guideGroup_;
    engine::AssetHandle<engine::Template> guideAsset_;
    bool humanDealt_ = false;
    bool robotsDealt_ = false;
    int settlements_ = 0;
};

}  // namespace quillo
