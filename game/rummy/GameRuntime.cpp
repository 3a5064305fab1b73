/*
 * Binds the table's components to each other and drives a round through a queue of steps: start,
 * shuffle, deal, first discard, wild card, sort, banker, then one step for each turn. A step ends
 * by calling ContinueWith, often from an animation's callback, which queues its successor and
 * finishes the step itself. Game-over events set the model's IsGameOver flag, which stops that
 * chain, and queue a closing step of their own. Coins are settled once per table, and the result
 * dialogs take over from there.
 */
#include "game/rummy/GameRuntime.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Task.h"
#include "game/config/BuildConfig.h"
#include "game/config/NumberText.h"
#include "game/data/AssetDataManager.h"
#include "game/data/CoinPoolManager.h"
#include "game/data/GamePrefs.h"
#include "game/data/LevelProgressManager.h"
#include "game/data/UserCacheData.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/guide/GuideHolder.h"
#include "game/frame/scenes/WindowManager.h"
#include "game/frame/ui/LumoButton.h"
#include "game/frame/ui/LumoSafeArea.h"
#include "game/frame/ui/LumoSceneBg.h"
#include "game/lobby/GameResultRoad.h"
#include "game/lobby/InAppReviewBehaviour.h"
#include "game/rummy/CardAssetCacheMgr.h"
#include "game/rummy/CardMoveManager.h"
#include "game/rummy/CardsManager.h"
#include "game/rummy/DlgGameDeclare.h"
#include "game/rummy/DlgGameLose.h"
#include "game/rummy/DlgGameLoseArgs.h"
#include "game/rummy/DlgGameSetting.h"
#include "game/rummy/FixedBannerSafeArea.h"
#include "game/rummy/GameAudioSounds.h"
#include "game/rummy/GameBoardBottomArea.h"
#include "game/rummy/GameInactivityGuide.h"
#include "game/rummy/GamePackManager.h"
#include "game/rummy/GamePlayer0.h"
#include "game/rummy/GamePlayerRobot.h"
#include "game/rummy/GameSettlement.h"
#include "game/rummy/GameTestCards.h"
#include "game/rummy/Player0HandGroupManager.h"
#include "game/rummy/RummyCardComponents.h"
#include "game/rummy/RummyEvents.h"
#include "game/rummy/TableLedger.h"
#include "game/services/AdsManager.h"

namespace quillo {
namespace {

constexpr std::string_view kGuideTemplate = "Base_Guide";

// Reuses a component already on the node or adds one. A missing node is logged and gives null, so
// the handle stays empty and the code that uses it has to check.
template <class T>
T* BindComponent(engine::Node& from, std::string_view name) {
    engine::Node* node = FindBoundNode(from, name);
    if (!node) {
        engine::LogError("GameRuntime: the table has no \"{}\"", name);
        return nullptr;
    }
    return node->GetOrAddComponent<T>();
}

}  // namespace

void GameRuntime::Awake() {
    instance_ = engine::Handle<GameRuntime>(this);
    engine::Node& node = GetNode();
    // The model has to exist before BindChildren, which dereferences it to construct the
    // CardsManager.
    gameModel_ = node.GetOrAddComponent<GameModel>();
    cardAssetCacheMgr_ = node.GetOrAddComponent<CardAssetCacheMgr>();
    gamePackManager_ = node.GetOrAddComponent<GamePackManager>();
    inAppReviewBehaviour_ = node.GetOrAddComponent<InAppReviewBehaviour>();
    BindChildren();
}

void GameRuntime::BindChildren() {
    engine::Node& node = GetNode();
    BindComponent<LumoSafeArea>(node, "LumoSafeArea");
    BindComponent<FixedBannerSafeArea>(node, "FixedBannerSafeArea");
    if (engine::Node* piles = FindBoundNode(node, "CardsManager")) {
        // Added with constructor arguments, unlike its siblings: the piles share this table's
        // model and its random source.
        cardsManager_ = piles->AddComponent<CardsManager>(*gameModel_, random_);
    } else {
        engine::LogError("GameRuntime: the table has no \"CardsManager\"");
    }
    settingButton_ = BindComponent<LumoButton>(node, "ButtonSetting");
    if (LumoButton* setting = settingButton_.Get()) {
        engine::Handle<LumoButton> button(setting);
        engine::Handle<GameRuntime> self(this);
        // Both handles are resolved at the click, and the context is built then too, so the dialog
        // gets the table as it is at that moment.
        setting->onClick.AddListener(*this, [button, self] {
            LumoButton* b = button.Get();
            GameRuntime* runtime = self.Get();
            DialogManager* dialogs = DialogManager::Instance();
            if (!b || !runtime || !dialogs) return;
            auto args = std::make_shared<DlgGameSettingArgs>();
            args->anchorPosition = b->GetNode().Rect().Position();
            args->table = runtime->Context();
            dialogs->OpenDialog<DlgGameSetting>(args, DialogPriority::Low);
        });
    }
    gameBoardBottomArea_ = BindComponent<GameBoardBottomArea>(node, "BottomArea");
    player0HandGroupManager_ = BindComponent<Player0HandGroupManager>(node, "Player0Pile");
    // Optional: a table without test cards is not reported. The rows are active in Debug builds
    // only.
    if (engine::Node* tests = FindBoundNode(node, "TestCards")) {
        tests->SetActive(BuildConfig::Type() == BuildType::Debug);
        gameTestCards_ = tests->GetOrAddComponent<GameTestCards>();
    }
    pointInfo_ = FindBoundNode(node, "PointInfo");
    if (engine::Node* label = FindBoundNode(node, "TmpCoinPerPt"))
        tmpCoinPerPt_ = label->GetOrAddComponent<NumberText>();
    gameAudioSounds_ = BindComponent<GameAudioSounds>(node, "GameSounds");
    engine::Node* guide = FindBoundNode(node, "GuideCanvas");
    // A table without a guide canvas of its own gets one from the template, placed beside the
    // table under the same parent, or under the table itself if it has no parent. A failed load
    // leaves the guide holder empty, and the human seat then draws without a guide.
    if (!guide) {
        guideAsset_ = guideGroup_.LoadAssetSync<engine::Template>(kGuideTemplate);
        engine::Node* root = node.Parent() ? node.Parent() : &node;
        guide = guideAsset_.Result() ? guideAsset_.InstantiateSync(root) : nullptr;
        if (guide) guide->SetName("GuideCanvas");
    }
    if (guide) guideHolder_ = guide->GetOrAddComponent<GuideHolder>();
    BindComponent<LumoSceneBg>(node, "LumoSceneBg");
    gameInactivityGuide_ = BindComponent<GameInactivityGuide>(node, "InactivityGuide");

    // Every sibling is bound now: each component gets the whole table at once.
    const TableContext table = Context();
    if (GameModel* model = gameModel_.Get()) model->BindTable(table);
    if (CardsManager* cards = cardsManager_.Get()) cards->BindTable(table);
    if (GamePackManager* packs = gamePackManager_.Get()) packs->BindTable(table);
    if (GameBoardBottomArea* bar = gameBoardBottomArea_.Get()) bar->BindTable(table);
    if (Player0HandGroupManager* hand = player0HandGroupManager_.Get()) hand->BindTable(table);
    if (GameInactivityGuide* idle = gameInactivityGuide_.Get()) idle->BindTable(table);
}

// Collects the handles as they are at the time of the call. A context taken before BindChildren
// has finished would carry empty ones, so the components receive theirs at its end and the dialogs
// ask for a new one.
TableContext GameRuntime::Context() const {
    TableContext table;
    // The handle needs a mutable pointer, while this method only reads the table; hence the cast.
    table.runtime = engine::Handle<GameRuntime>(const_cast<GameRuntime*>(this));
    table.gameModel = gameModel_;
    table.cardsManager = cardsManager_;
    table.cardAssetCacheMgr = cardAssetCacheMgr_;
    table.player0HandGroupManager = player0HandGroupManager_;
    table.gameBoardBottomArea = gameBoardBottomArea_;
    table.gameTestCards = gameTestCards_;
    table.gameAudioSounds = gameAudioSounds_;
    table.gameInactivityGuide = gameInactivityGuide_;
    table.guideHolder = guideHolder_;
    table.gamePackManager = gamePackManager_;
    table.inAppReviewBehaviour = inAppReviewBehaviour_;
    return table;
}

void GameRuntime::Start() {
    // Raised before LogGameStart, which reads the total, so the first game is logged as number 1
    // if the count began at 0.
    GamePrefs::Instance().AddTotalPlayCount();
    LogGameStart();
    AddListeners();
    StartRound();

    engine::Handle<GameRuntime> self(this);
    // The ads wait for the next frame, after the rest of Start has run. The handle is tested again
    // because the table may be gone by then.
    engine::StartTask([self, token = DestroyToken()]() -> engine::Task<> {
        co_await engine::NextFrame(token);
        if (!self) co_return;
        AdsManager::Instance().PreloadInterstitial();
        AdsManager::Instance().ShowBannerIfUnlocked();
    }).Forget();

    GameModel* model = gameModel_.Get();
    // Hidden on the guide level only; without a model the button stays visible.
    if (LumoButton* setting = settingButton_.Get())
        setting->GetNode().SetActive(!(model && model->IsNewbieGuideLevel()));
    if (engine::Node* info = pointInfo_.Get())
        info->SetActive(model && model->Mode() == GameMode::Match);
    if (NumberText* perPoint = tmpCoinPerPt_.Get())
        perPoint->SetNumber(model ? model->Stake() : 0, true);
}

// The registrations are kept in listeners_ so that OnDestroy can remove them; a callback left on
// the bus would reach a destroyed table.
void GameRuntime::AddListeners() {
    LumoEventBus& bus = LumoEventBus::Instance();
    listeners_.push_back(bus.AddListener<EventID::OnGameOver>(this, &GameRuntime::HandleGameOver));
    listeners_.push_back(
        bus.AddListener<EventID::OnForceGameOver>(this, &GameRuntime::HandleForceGameOver));
    listeners_.push_back(bus.AddListener<EventID::OnGameNextRound>(this, &GameRuntime::StartRound));
    listeners_.push_back(
        bus.AddListener<EventID::OnPlayerTimeOut>(this, &GameRuntime::HandlePlayerTimeOut));
}

void GameRuntime::Update() {
    actionQueue_.Pump();
}

// Listeners go first so that no event reaches a table that is half torn down; then the pending
// delays are killed and the guide's assets released.
void GameRuntime::OnDestroy() {
    for (const auto& listener : listeners_) listener->Unregister();
    listeners_.clear();
    startDelay_.Kill();
    declareDelay_.Kill();
    guideGroup_.ReleaseAll();
    // Cleared only while it still points here: another table may have registered itself before
    // this one is destroyed.
    if (instance_.Get() == this) instance_ = nullptr;
}

// The count is raised before the observer runs, so SettleDeclare already sees the game as settled
// if the observer leads back to it.
void GameRuntime::NoteSettlement(bool humanWon) {
    ++settlements_;
    if (resultObserver_) resultObserver_(humanWon);
}

// A missing model counts as a finished game, so the steps stop early instead of working on
// nothing.
bool GameRuntime::IsGameOver() const {
    const GameModel* model = gameModel_.Get();
    return !model || model->IsGameOver;
}

// --- Round ---

void GameRuntime::StartRound() {
    // A next-round event that arrives after the game is over starts nothing.
    if (IsGameOver()) return;
    // The ledger opens the game before ReserveMatchPenalty files the withheld coins under the id
    // read from the same launch arguments.
    if (GameModel* model = gameModel_.Get(); model && model->gameBoardLauncherArgs)
        TableLedger::BeginGame(*model->gameBoardLauncherArgs);
    ReserveMatchPenalty();
    if (Player0HandGroupManager* view = player0HandGroupManager_.Get()) view->Clear();
    if (CardsManager* cards = cardsManager_.Get()) {
        cards->Clear();
        if (CardMoveManager* flights = cards->cardMoveManager()) flights->Clear();
    }
    engine::Handle<GameRuntime> self(this);
    // An earlier delayed start is dropped, since two of them would queue the Start step twice.
    startDelay_.Kill();
    startDelay_ = engine::DelayedCall(
        kStartDelay,
        [self] {
            if (GameRuntime* runtime = self.Get())
                runtime->Enqueue(GameActionType::Start, [self](std::any&) {
                    if (GameRuntime* r = self.Get()) r->DoStart();
                });
        },
        true);
    startDelay_.SetLink(GetNode());
}

// Only Match tables withhold coins. The penalty for the stake is set aside under the game's id
// before a card is dealt; Level tables and tables without launch arguments skip this.
void GameRuntime::ReserveMatchPenalty() {
    GameModel* model = gameModel_.Get();
    if (!model || model->Mode() != GameMode::Match || !model->gameBoardLauncherArgs) return;
    AssetDataManager::Instance().AddWithheldCoins(
        GameSettlement::MatchPenalty(model->Stake()),
        TableLedger::GameIdOf(*model->gameBoardLauncherArgs));
}

// The payload is stored under its exact type, and the handler must cast it back to that same type:
// DoDeclare expects a shared_ptr to DlgGameDeclareArgs, and std::any_cast throws on anything else.
void GameRuntime::Enqueue(GameActionType type, std::function<void(std::any&)> handler,
                          std::any payload) {
    GameAction step;
    step.actionType = type;
    step.payload = std::move(payload);
    step.handler = std::move(handler);
    actionQueue_.Enqueue(std::move(step));
}

void GameRuntime::ContinueWith(GameActionType type, void (GameRuntime::*step)()) {
    // A step or animation that ends after the round was over queues nothing and finishes
    // nothing: the queue belongs to the game-over step from then on.
    if (IsGameOver()) return;
    engine::Handle<GameRuntime> self(this);
    // The successor is queued before the current step is finished. When Shuffle ends, Deal is
    // already waiting behind it and becomes the head. Each step must come through here once; a
    // second call would finish a step that is still running.
    Enqueue(type, [self, step](std::any&) {
        if (GameRuntime* runtime = self.Get()) (runtime->*step)();
    });
    actionQueue_.FinishHead();
}

void GameRuntime::DoStart() {
    GameModel* model = gameModel_.Get();
    if (!model || model->IsGameOver) return;
    model->Reset();
    // Empties the five seats, including those that will not play this round. It is needed because
    // dealing appends to a hand, so leftover cards would add to the new 13.
    for (int i = 0; i < 5; ++i)
        if (GamePlayer* seat = model->GetPlayer(static_cast<PlayerNo>(i)))
            seat->handCards().clear();
    ResetNewbieGuide();
    model->InitializeWorkingPlayers();
    ContinueWith(GameActionType::Shuffle, &GameRuntime::DoShuffle);
}

// Clears the finished marks of the guide, so the guide level shows its draw steps again in
// GamePlayer0::DrawAndDiscard.
void GameRuntime::ResetNewbieGuide() {
    GameModel* model = gameModel_.Get();
    if (model && model->IsNewbieGuideLevel()) UserCacheData::Instance().ResetGuide();
}

void GameRuntime::DoShuffle() {
    if (IsGameOver()) return;
    if (CardsManager* cards = cardsManager_.Get()) cards->ShuffleCards();
    ContinueWith(GameActionType::Deal, &GameRuntime::DoDeal);
}

// Deals to the human and to the robots in one coroutine, but the two sides end separately: the
// human's through a callback of the hand view, the robots' after the loop. Each sets its flag and
// calls FinishDeal.
void GameRuntime::DoDeal() {
    GameModel* model = gameModel_.Get();
    CardsManager* cards = cardsManager_.Get();
    if (!model || !cards || model->IsGameOver) return;
    humanDealt_ = false;
    robotsDealt_ = false;
    if (GameAudioSounds* sounds = gameAudioSounds_.Get()) sounds->PlayDealCards();
    // The joker is fixed in the model before any hand is taken; DoMakeWildCard calls MakeJokerCard
    // later, after the first discard.
    cards->MakeJokerCardInModel(model->IsNewbieGuideLevel());
    engine::Handle<GameRuntime> self(this);
    engine::StartTask([self, token = DestroyToken()]() -> engine::Task<> {
        GameRuntime* runtime = self.Get();
        if (!runtime) co_return;
        GameModel* model = runtime->gameModel();
        CardsManager* piles = runtime->cardsManager();
        std::vector<CardData*> hand = piles->GetPlayer0InitCards();
        auto dealt = [self] {
            if (GameRuntime* r = self.Get()) {
                r->humanDealt_ = true;
                r->FinishDeal();
            }
        };
        if (Player0HandGroupManager* view = runtime->player0HandGroupManager()) {
            co_await view->AsyncSetInitCards(hand, dealt);
        } else if (GamePlayer0* human = model->player0()) {
            // Without a hand view the cards go straight into the seat and count as dealt at once.
            human->handCards().insert(human->handCards().end(), hand.begin(), hand.end());
            dealt();
        }
        for (PlayerNo no : model->WorkingPlayers()) {
            if (no == PlayerNo::Player0) continue;
            // One robot is dealt per frame. The table may be destroyed during the wait, so the
            // runtime, the model and the piles are fetched again afterwards.
            co_await engine::NextFrame(token);
            runtime = self.Get();
            if (!runtime) co_return;
            model = runtime->gameModel();
            piles = runtime->cardsManager();
            if (auto* robot = dynamic_cast<GamePlayerRobot*>(model->GetPlayer(no)))
                robot->SetInitCards(piles->GetRobotInitCards());
        }
        if ((runtime = self.Get())) {
            runtime->robotsDealt_ = true;
            runtime->FinishDeal();
        }
    }).Forget();
}

void GameRuntime::FinishDeal() {
    // The first discard comes out of the closed pile once every hand has been taken from it.
    if (!humanDealt_ || !robotsDealt_) return;
    ContinueWith(GameActionType::DiscardFirstCard, &GameRuntime::DoDiscardFirstCard);
}

void GameRuntime::DoDiscardFirstCard() {
    GameModel* model = gameModel_.Get();
    CardsManager* cards = cardsManager_.Get();
    if (!model || !cards || model->IsGameOver) return;
    CardData* card = cards->NextCard(false, true, model->IsNewbieGuideLevel());
    if (GameAudioSounds* sounds = gameAudioSounds_.Get()) sounds->PlayDrawClosedCard();
    // The card is on the discard pile in the model before its flight begins; the step itself ends
    // when the flight lands.
    cards->DiscardCard(card);
    engine::Handle<GameRuntime> self(this);
    auto landed = [self] {
        if (GameRuntime* runtime = self.Get())
            runtime->ContinueWith(GameActionType::MakeWildCard, &GameRuntime::DoMakeWildCard);
    };
    if (CardMoveManager* flights = cards->cardMoveManager())
        flights->DiscardFirstCard(card, landed);
    else
        landed();
}

void GameRuntime::DoMakeWildCard() {
    GameModel* model = gameModel_.Get();
    if (!model || model->IsGameOver) return;
    if (CardsManager* cards = cardsManager_.Get()) cards->MakeJokerCard();
    if (Player0HandGroupManager* view = player0HandGroupManager_.Get()) view->UpdateWildCard();
    // A wild card changes what the robots' cards can form, so their hands are regrouped now. The
    // human's hand follows in DoAutoSort.
    for (GamePlayer* seat : model->WorkingGamePlayers()) {
        if (auto* robot = dynamic_cast<GamePlayerRobot*>(seat)) {
            robot->SearchBestAutoGroup();
            robot->ShowDebugHand();
        }
    }
    ContinueWith(GameActionType::AutoSort, &GameRuntime::DoAutoSort);
}

// The step stays open until the hand view reports that sorting is done. Without a view the seat
// computes its grouping directly, so GetHandGroupInfo is up to date before the first turn.
void GameRuntime::DoAutoSort() {
    if (IsGameOver()) return;
    engine::Handle<GameRuntime> self(this);
    auto sorted = [self] {
        if (GameRuntime* runtime = self.Get())
            runtime->ContinueWith(GameActionType::MakeBanker, &GameRuntime::DoMakeBanker);
    };
    if (Player0HandGroupManager* view = player0HandGroupManager_.Get()) {
        view->FirstAutoBestSortHandCards(sorted);
    } else {
        if (GameModel* model = gameModel_.Get())
            if (GamePlayer0* human = model->player0()) human->SearchBestAutoGroup();
        sorted();
    }
}

void GameRuntime::DoMakeBanker() {
    GameModel* model = gameModel_.Get();
    if (!model || model->IsGameOver) return;
    model->MakeBanker();
    if (GameAudioSounds* sounds = gameAudioSounds_.Get()) sounds->PlayChangePlayer();
    ContinueWith(GameActionType::CatchAndDrop, &GameRuntime::DoCatchAndDrop);
}

// Starts the turn and returns without finishing its step, which stays at the head of the queue for
// the whole turn. OnPlayerDiscardCompleted or a game over finishes it.
void GameRuntime::DoCatchAndDrop() {
    GameModel* model = gameModel_.Get();
    if (!model || model->IsGameOver) return;
    if (GamePlayer* current = model->currentPlayer()) current->DrawAndDiscard();
}

void GameRuntime::OnPlayerDiscardCompleted() {
    GameModel* model = gameModel_.Get();
    if (!model || model->IsGameOver) return;
    // The seat changes before the sound is chosen, because the sound depends on whose turn begins.
    model->NextPlayer();
    if (GameAudioSounds* sounds = gameAudioSounds_.Get()) {
        GamePlayer* current = model->currentPlayer();
        if (current && current->IsPlayer0())
            sounds->PlayPlayer0Turn();
        else
            sounds->PlayChangePlayer();
    }
    ContinueWith(GameActionType::CatchAndDrop, &GameRuntime::DoCatchAndDrop);
}

// --- The end of the game ---

void GameRuntime::EndCurrentTurn() {
    GameModel* model = gameModel_.Get();
    if (!model) return;
    // The call is virtual: a robot drops its thinking and its pending checks, the human seat its
    // automatic draw.
    if (GamePlayer* current = model->currentPlayer()) current->TurnToPlayerEnd();
}

void GameRuntime::DismissGuide() {
    // A step the player never finished must not stay over the result dialogs.
    if (GuideHolder* guide = guideHolder_.Get()) guide->Dismiss();
}

void GameRuntime::LockHumanHand() {
    if (Player0HandGroupManager* view = player0HandGroupManager_.Get()) view->gestureLocked = true;
}

void GameRuntime::HandleGameOver(PlayerNo winner) {
    GameModel* model = gameModel_.Get();
    // The first game over of the game wins; any later one (a late declare) is ignored.
    if (!model || model->IsGameOver) return;
    // Set before anything is stopped, so that callbacks set off by the lines below already see a
    // finished round.
    model->IsGameOver = true;
    startDelay_.Kill();
    DismissGuide();
    if (GameInactivityGuide* guide = gameInactivityGuide_.Get()) guide->StopDetect();
    EndCurrentTurn();
    LockHumanHand();
    auto args = std::make_shared<DlgGameDeclareArgs>();
    args->winner = winner;
    engine::Handle<GameRuntime> self(this);
    Enqueue(
        GameActionType::Declare,
        [self](std::any& payload) {
            if (GameRuntime* runtime = self.Get()) runtime->DoDeclare(payload);
        },
        std::move(args));
    // Finishes the head directly, because ContinueWith refuses once the game is over. The
    // interrupted step gives way to the Declare step just queued.
    actionQueue_.FinishHead();
}

// The order matters: the hands are regrouped, then settled by those points, and only then does the
// delayed dialog get the result. The buttons are switched off first so that the human can't sort,
// discard or declare any more.
void GameRuntime::DoDeclare(std::any& payload) {
    auto args = std::any_cast<std::shared_ptr<DlgGameDeclareArgs>>(payload);
    if (GameBoardBottomArea* bar = gameBoardBottomArea_.Get()) {
        if (LumoButton* sort = bar->SortButton()) sort->SetInteractable(false);
        if (LumoButton* discard = bar->DiscardButton()) discard->SetInteractable(false);
        if (LumoButton* declare = bar->DeclareButton()) declare->GetNode().SetActive(false);
    }
    // Every hand as it is now, after the feeding and exchanges of the round.
    if (GameModel* model = gameModel_.Get())
        for (GamePlayer* seat : model->WorkingGamePlayers()) seat->SearchBestAutoGroup();
    if (Player0HandGroupManager* view = player0HandGroupManager_.Get())
        view->BestSortAsGroups(nullptr, nullptr);
    SettleDeclare(*args);
    args->table = Context();
    engine::Handle<GameRuntime> self(this);
    // The callback shares ownership of the arguments, so they outlive this step until the dialog
    // opens.
    declareDelay_ = engine::DelayedCall(kDeclareDialogDelay, [args] {
        if (DialogManager* dialogs = DialogManager::Instance())
            dialogs->OpenDialog<DlgGameDeclare>(args, DialogPriority::Low);
    });
    declareDelay_.SetLink(GetNode());
}

// Turns the final hands into coins. Without launch arguments the exponent and the fee rate count
// as 0 and the ledger is left alone, but the result is still logged and noted.
void GameRuntime::SettleDeclare(DlgGameDeclareArgs& args) {
    GameModel* model = gameModel_.Get();
    // The counter keeps a table from being paid twice: once a settlement is noted, the arguments
    // are left as they came.
    if (!model || settlements_ > 0) return;
    std::vector<SeatPoints> seats;
    for (GamePlayer* seat : model->WorkingGamePlayers())
        seats.push_back(
            {seat->GetHandGroupInfo().points, seat->IsPlayer0(), seat->playerNo == args.winner});
    const auto& launch = model->gameBoardLauncherArgs;
    args.settlement = GameSettlement::Declare(model->Mode(), model->Stake(),
                                              launch ? launch->winningsExponent.Get() : 0,
                                              launch ? launch->feeRate : 0, seats);
    args.gameId = launch ? TableLedger::GameIdOf(*launch) : 0;
    const bool humanWon = args.settlement.humanWon;
    LogGameResult(humanWon);
    if (launch) TableLedger::Apply(args.settlement, *launch);
    NoteSettlement(humanWon);
    // What follows rewards a win only: the level event in Level mode, and the pack in either mode
    // if there are launch arguments.
    if (!humanWon) return;
    if (model->Mode() == GameMode::Level) LogLevelGameNumber();
    if (GamePackManager* packs = gamePackManager_.Get(); packs && launch)
        TableLedger::GrantPack(*packs, *launch);
}

// The human's early exit. The loss is booked right here instead of in the queued step, so it
// stands whether or not the dialog opens. It shares the IsGameOver guard with HandleGameOver:
// whichever comes first ends the game, and the other does nothing.
void GameRuntime::HandleForceGameOver() {
    GameModel* model = gameModel_.Get();
    if (!model || model->IsGameOver) return;
    model->IsGameOver = true;
    startDelay_.Kill();
    DismissGuide();
    LogGameResult(false);
    EndCurrentTurn();
    LockHumanHand();
    const auto& launch = model->gameBoardLauncherArgs;
    const TableSettlement settlement = GameSettlement::Leave(
        model->Mode(), model->Stake(), launch ? launch->winningsExponent.Get() : 0);
    if (launch) TableLedger::Apply(settlement, *launch);
    NoteSettlement(false);
    auto loseArgs = std::make_shared<DlgGameLoseArgs>();
    loseArgs->coinsLost = settlement.coinsLost;
    loseArgs->settlement = settlement;
    loseArgs->table = Context();
    engine::Handle<GameRuntime> self(this);
    Enqueue(
        GameActionType::ForceGameOver,
        [self](std::any& payload) {
            if (GameRuntime* runtime = self.Get()) runtime->DoForceGameOver(payload);
        },
        std::move(loseArgs));
    actionQueue_.FinishHead();
}

void GameRuntime::DoForceGameOver(std::any& payload) {
    auto args = std::any_cast<std::shared_ptr<DlgGameLoseArgs>>(payload);
    if (GameInactivityGuide* guide = gameInactivityGuide_.Get()) guide->StopDetect();
    engine::LogInfo("GameRuntime: the human left the table, {} coins lost", args->coinsLost);
    DialogManager* dialogs = DialogManager::Instance();
    // If the dialog can't be opened the player goes to the lobby, since a finished table offers no
    // way on.
    if (!dialogs || !dialogs->OpenDialog<DlgGameLose>(args, DialogPriority::Low)) LeaveToLobby();
}

void GameRuntime::LeaveToLobby() {
    GameResultRoad::ToLobby();
}

void GameRuntime::HandlePlayerTimeOut(PlayerNo seat) {
    // Only the human seat needs a push when its time runs out; a robot's turn moves on by its own
    // delayed calls.
    if (seat != PlayerNo::Player0) return;
    GameModel* model = gameModel_.Get();
    if (!model || model->IsGameOver) return;
    if (GamePlayer0* human = model->player0()) human->OnTimeOutAction();
}

// --- Analytics ---

void GameRuntime::LogGameStart() {
    const GameModel* model = gameModel_.Get();
    // Without a model the game is logged as a Level game; LogGameResult does the same, so start
    // and result agree.
    const GameMode mode = model ? model->Mode() : GameMode::Level;
    for (const std::string& name :
         GameAnalyticsEvents::Start(GamePrefs::Instance().GetTotalPlayCount(), mode))
        AnalyticsLogger::LogEvent(name);
}

void GameRuntime::LogGameResult(bool humanWon) {
    const GameModel* model = gameModel_.Get();
    const GameMode mode = model ? model->Mode() : GameMode::Level;
    int draws = 0;
    if (model)
        if (const GamePlayer0* human = model->player0())
            draws = human->ClosedCardDrawn + human->DiscardedCardDrawn;
    for (const std::string& name : GameAnalyticsEvents::Result(
             GamePrefs::Instance().GetTotalPlayCount(), mode, humanWon, draws))
        AnalyticsLogger::LogEvent(name);
}

void GameRuntime::LogLevelGameNumber() {
    // The name is optional: when the number of passed levels yields none, no event is sent.
    if (auto name =
            GameAnalyticsEvents::LevelGameNumber(LevelProgressManager::Instance().GetTotalPassed()))
        AnalyticsLogger::LogEvent(*name);
}

}  // namespace quillo
