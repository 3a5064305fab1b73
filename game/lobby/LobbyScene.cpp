/*
 * Builds the lobby and runs its opening flow. Awake attaches the parts to the scene's tree and
 * registers three flow states; Start adds listeners, registers dialogs and, after a delay, enters
 * the first state. Each state hands over to the next through a callback: the progress chest
 * catches up, at most one feature is unlocked, then the due dialogs are put in the auto-pop queue.
 * Callbacks that can outlive the scene hold handles and look their target up again, and OnDestroy
 * stops the timers and listeners.
 */
#include "game/lobby/LobbyScene.h"

#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Task.h"
#include "game/data/GamePrefs.h"
#include "game/data/LevelProgressManager.h"
#include "game/data/UserCacheData.h"
#include "game/features/CardCollectManager.h"
#include "game/features/DlgCardDetail.h"
#include "game/features/DlgCardSetDetail.h"
#include "game/features/DlgCardSetHelp.h"
#include "game/features/DlgCardSetLobby.h"
#include "game/features/DlgCongratulation.h"
#include "game/features/DlgCrownCenter.h"
#include "game/features/DlgDailyBonus.h"
#include "game/features/DlgFreeCoin.h"
#include "game/features/DlgLobbyCardCollectActive.h"
#include "game/features/DlgLuckyWheel2.h"
#include "game/features/DlgOutOfCoin.h"
#include "game/features/DlgShop.h"
#include "game/features/DlgUnwrapPack.h"
#include "game/features/FreeCoinManager.h"
#include "game/features/LobbyHook.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/guide/GuideHolder.h"
#include "game/frame/scenes/WindowManager.h"
#include "game/frame/startup/LaunchContext.h"
#include "game/frame/ui/CanvasBinding.h"
#include "game/frame/ui/LumoBannerSafeArea.h"
#include "game/frame/ui/LumoSafeArea.h"
#include "game/frame/ui/LumoSceneBg.h"
#include "game/frame/ui/NodeLookup.h"
#include "game/lobby/DlgAssetExhibition.h"
#include "game/lobby/DlgLevelStart.h"
#include "game/lobby/DlgUnlock.h"
#include "game/lobby/EntranceManager.h"
#include "game/lobby/LobbyBgm.h"
#include "game/lobby/LobbyBottomAreaUI.h"
#include "game/lobby/LobbyEntrance.h"
#include "game/lobby/LobbyLeftAreaUI.h"
#include "game/lobby/LobbyPackManager.h"
#include "game/lobby/LobbyRightAreaUI.h"
#include "game/lobby/LobbyShield.h"
#include "game/lobby/LobbySortedAutoPopManager.h"
#include "game/lobby/LobbyTopAreaUI.h"
#include "game/lobby/MatchLoadingManager.h"
#include "game/lobby/RobotProfileManager.h"
#include "game/lobby/settings/DlgDeleteAccount.h"
#include "game/lobby/settings/DlgLobbySettings.h"
#include "game/lobby/settings/DlgNoticeUpgrade.h"
#include "game/lobby/settings/DlgRateUs.h"
#include "game/lobby/settings/DlgTermsAndPrivacy.h"
#include "game/lobby/settings/VersionUpgradeManager.h"
#include "game/services/AdsManager.h"
#include "game/services/DlgRewardAdLoading.h"
#include "game/services/DlgWatchVideoNotice.h"

namespace quillo {
namespace {

// A child of the lobby's tree with the component it gets; a missing child is logged and only
// its part is skipped.
template <class T>
T* BindPart(engine::Node& root, std::string_view name) {
    engine::Node* node = FindRequired(root, name, "LobbyScene");
    return node ? node->GetOrAddComponent<T>() : nullptr;
}

}  // namespace

void LobbyScene::Awake() {
    instance_ = this;
    // Null when the scene was entered with other data or none; the level-start step then does
    // nothing.
    args_ = LaunchContext::Instance().sceneData.As<LobbySceneArgs>();
    WindowManager* window = WindowManager::Instance();
    BindCanvases(GetNode(), window ? window->uiCamera.Get() : nullptr);
    BindChildren();
    // The states are only registered here. The first one is entered from Start's delayed call,
    // when the parts are bound and the dialogs registered.
    flow_.AddState(LobbyFlowState::CheckProgressChest, [this] { CheckProgressChest_Enter(); });
    flow_.AddState(LobbyFlowState::CheckAndUnlock, [this] { CheckAndUnlock_Enter(); });
    flow_.AddState(LobbyFlowState::CheckAndAutoPop, [this] { CheckAndAutoPop_Enter(); });
    // Daily data is brought up to date before the flow asks the feature rows what is due.
    UserCacheData::Instance().RefreshLuckyWheelDaily();
    UserCacheData::Instance().RefreshDailyBonusDaily();
    FreeCoinManager::Instance().Initialize();
}

// Attaches the lobby's components to named children of the root. The order counts in a few places:
// the queue comes before the right area that receives it, and both come before the hook that
// copies their handles.
void LobbyScene::BindChildren() {
    engine::Node& root = GetNode();
    EntranceManager::Instance().LoadEntrances();
    autoPop_ = root.GetOrAddComponent<LobbySortedAutoPopManager>();
    root.GetOrAddComponent<LobbyPackManager>();
    entrance_ = BindPart<LobbyEntrance>(root, "Entrance");
    BindPart<LumoSafeArea>(root, "SafeArea");
    BindPart<LumoBannerSafeArea>(root, "BannerSafeArea");
    BindPart<LobbyTopAreaUI>(root, "TopArea");
    BindPart<LobbyLeftAreaUI>(root, "LeftArea");
    right_ = BindPart<LobbyRightAreaUI>(root, "RightArea");
    // The column needs the queue to drop pending openings of a dialog that its collect step opens
    // itself.
    if (LobbyRightAreaUI* right = right_.Get()) right->SetAutoPop(autoPop_.Get());
    BindPart<LobbyBottomAreaUI>(root, "BottomArea");
    InstallLobbyHook();
    // The overlay is a canvas of its own beside the lobby's, so that it sorts and takes taps
    // above the dialogs; it still goes with the lobby.
    if (engine::Node* guide = FindRequired(root, "GuideCanvas", "LobbyScene")) {
        if (root.Parent()) guide->SetParent(root.Parent(), false);
        // Kept because the overlay is no longer under the lobby's node once it has moved to the
        // parent, so OnDestroy has to destroy it by this handle.
        guide_ = guide;
        guide->GetOrAddComponent<GuideHolder>();
    }
    shield_ = BindPart<LobbyShield>(root, "ShieldCanvas");
    BindPart<LobbyBgm>(root, "Bgm");
    BindPart<LumoSceneBg>(root, "LumoSceneBg");
}

// Gives feature code a way to reach the auto-pop queue and the right column through LobbyHook. The
// callbacks copy the handles as they are now, so autoPop_ and right_ have to be set first; once a
// target is gone, its callback does nothing or gives no position.
void LobbyScene::InstallLobbyHook() {
    engine::Handle<LobbySortedAutoPopManager> queue = autoPop_;
    engine::Handle<LobbyRightAreaUI> right = right_;
    LobbyHook hook;
    hook.insertAutoPop = [queue](std::type_index dialog, int priority, ObjectRef data,
                                 bool allowDuplicate) {
        if (LobbySortedAutoPopManager* autoPop = queue.Get())
            autoPop->Insert(dialog, priority, std::move(data), allowDuplicate);
    };
    hook.removeAutoPop = [queue](std::type_index dialog) {
        if (LobbySortedAutoPopManager* autoPop = queue.Get()) autoPop->Remove(dialog);
    };
    hook.cardCollectButtonPosition = [right]() -> std::optional<engine::Vector3> {
        LobbyRightAreaUI* column = right.Get();
        return column ? column->GetCardCollectButtonPosition() : std::nullopt;
    };
    hook.onDailyBonusClaimed = [right] {
        if (LobbyRightAreaUI* column = right.Get()) column->OnDailyBonusClaimed();
    };
    LobbyHook::Install(std::move(hook));
}

void LobbyScene::Start() {
    SceneBehaviour::Start();
    mapReadyListener_ = LumoEventBus::Instance().AddListener<EventID::OnLevelMapReadyToGo>(
        this, &LobbyScene::RunReadyAction);
    launcherLoadedListener_ = LumoEventBus::Instance().AddListener<EventID::OnLauncherLoaded>([] {
        if (WindowManager* window = WindowManager::Instance()) window->UnloadUnusedAssets();
    });
    // Packs gained while the lobby is open are queued at once instead of waiting for the next
    // visit's fill.
    cardPackGotListener_ = LumoEventBus::Instance().AddListener<EventID::OnCardPackGot>(
        [self = engine::Handle<LobbyScene>(this)](int) {
            if (LobbyScene* lobby = self.Get()) lobby->FillCardPacks();
        });
    RegisterDialogs();
    GamePrefs::Instance().RecordFirstOpenTime();
    engine::Handle<LobbyScene> self(this);
    // The flow begins after kFlowDelay rather than inside Start, so the rest of this method runs
    // before the first state is entered. The call is linked to the lobby's node and is also killed
    // in OnDestroy.
    flowStart_ = engine::DelayedCall(kFlowDelay, [self] {
        if (LobbyScene* lobby = self.Get())
            lobby->flow_.ChangeState(LobbyFlowState::CheckProgressChest);
    });
    flowStart_.SetLink(GetNode());
    RunReadyAction();
    RobotProfileManager::Instance().LoadTable();
    MatchLoadingManager& match = MatchLoadingManager::Instance();
    // A table that could not be opened falls back to the lobby: its screen must not stay over it.
    if (match.IsShowing()) {
        engine::LogWarning("LobbyScene: the matchmaking screen was still up; it is taken away");
        match.HideMatchLoading();
    }
    // Ready before any way to a table needs it.
    match.Initialize();
    LumoEventBus::DispatchDeferred<EventID::OnUnloadUnusedAssets>();
    // Ads are asked for one frame later, outside Start's own work. The token ties the wait to the
    // lobby's life.
    engine::StartTask([token = DestroyToken()]() -> engine::Task<> {
        co_await engine::NextFrame(token);
        AdsManager& ads = AdsManager::Instance();
        ads.PreloadInterstitial();
        ads.ShowBannerIfUnlocked();
    });
}

// Pairs each dialog type with its address. The lobby opens and queues dialogs by type alone, so
// this has to happen before the flow starts. Without a dialog manager the lobby still comes up,
// but nothing is registered.
void LobbyScene::RegisterDialogs() {
    DialogManager* dialogs = DialogManager::Instance();
    if (!dialogs) {
        engine::LogError("LobbyScene: no dialog manager to register the lobby's dialogs with");
        return;
    }
    dialogs->RegisterDialogs<DlgDailyBonus>(std::string(DlgDailyBonus::kAddress), true);
    dialogs->RegisterDialogs<DlgLuckyWheel2>(std::string(DlgLuckyWheel2::kAddress), true);
    dialogs->RegisterDialogs<DlgLevelStart>(std::string(DlgLevelStart::kAddress), false);
    dialogs->RegisterDialogs<DlgFreeCoin>(std::string(DlgFreeCoin::kAddress), true);
    dialogs->RegisterDialogs<DlgRewardAdLoading>(std::string(DlgRewardAdLoading::kAddress), true);
    dialogs->RegisterDialogs<DlgCongratulation>(std::string(DlgCongratulation::kAddress), true);
    dialogs->RegisterDialogs<DlgWatchVideoNotice>(std::string(DlgWatchVideoNotice::kAddress), true);
    dialogs->RegisterDialogs<DlgOutOfCoin>(std::string(DlgOutOfCoin::kAddress), false);
    dialogs->RegisterDialogs<DlgUnlock>(std::string(DlgUnlock::kAddress), true);
    dialogs->RegisterDialogs<DlgShop>(std::string(DlgShop::kAddress), true);
    dialogs->RegisterDialogs<DlgAssetExhibition>(std::string(DlgAssetExhibition::kAddress), false);
    dialogs->RegisterDialogs<DlgUnwrapPack>(std::string(DlgUnwrapPack::kAddress), false);
    dialogs->RegisterDialogs<DlgLobbyCardCollectActive>(
        std::string(DlgLobbyCardCollectActive::kAddress), false);
    dialogs->RegisterDialogs<DlgCardSetLobby>(std::string(DlgCardSetLobby::kAddress), false);
    dialogs->RegisterDialogs<DlgCardSetDetail>(std::string(DlgCardSetDetail::kAddress), false);
    dialogs->RegisterDialogs<DlgCrownCenter>(std::string(DlgCrownCenter::kAddress), false);
    dialogs->RegisterDialogs<DlgCardSetHelp>(std::string(DlgCardSetHelp::kAddress), false);
    dialogs->RegisterDialogs<DlgCardDetail>(std::string(DlgCardDetail::kAddress), false);
    dialogs->RegisterDialogs<DlgLobbySettings>(std::string(DlgLobbySettings::kAddress), true);
    dialogs->RegisterDialogs<DlgDeleteAccount>(std::string(DlgDeleteAccount::kAddress), true);
    dialogs->RegisterDialogs<DlgTermsAndPrivacy>(std::string(DlgTermsAndPrivacy::kAddress), true);
    dialogs->RegisterDialogs<DlgRateUs>(std::string(DlgRateUs::kAddress), true);
    dialogs->RegisterDialogs<DlgNoticeUpgrade>(std::string(DlgNoticeUpgrade::kAddress), false);
}

// First step: lets the progress chest catch up, then moves on to the unlocks. The entrance runs
// the callback at once when it has no chest, so a missing chest does not hold up the flow.
void LobbyScene::CheckProgressChest_Enter() {
    LobbyEntrance* entrance = entrance_.Get();
    engine::Handle<LobbyScene> self(this);
    auto next = [self] {
        if (LobbyScene* lobby = self.Get())
            lobby->flow_.ChangeState(LobbyFlowState::CheckAndUnlock);
    };
    // The chest belongs to the first page, so with the room list in front or no entrance bound the
    // step is passed over.
    if (entrance && entrance->CurrentEntrance() == LobbyEntranceType::First) {
        entrance->UpdateProgressChestUI(next);
        return;
    }
    next();
}

// Second step: offers the features' unlocks in a fixed order and moves on to the auto-pop fill,
// either directly or when a ceremony ends.
void LobbyScene::CheckAndUnlock_Enter() {
    // Cleared on entering this step, before an unlock dialog can open.
    if (LobbyShield* shield = shield_.Get()) shield->ClearShield();
    engine::Handle<LobbyScene> self(this);
    auto next = [self] {
        if (LobbyScene* lobby = self.Get())
            lobby->flow_.ChangeState(LobbyFlowState::CheckAndAutoPop);
    };
    // At most one ceremony per visit; the next feature due waits for the next visit.
    if (LobbyRightAreaUI* right = right_.Get()) {
        // The || chain stops at the first ceremony that opens. With the wheel already unlocked and
        // the daily bonus due, the daily bonus plays and free coin and card collect are not asked.
        // The return leaves `next` to that ceremony, so the state changes once.
        if (right->CheckAndUnlockLuckyWheel(next) || right->CheckAndUnlockDailyBonus(next) ||
            right->CheckAndUnlockFreeCoin(next) || right->CheckAndUnlockCardCollect(next))
            return;
    }
    next();
}

void LobbyScene::CheckAndAutoPop_Enter() {
    FillAutoPop();
    // Cleared in the last step, so the chest and unlock steps before it still find the snapshot.
    LevelProgressManager::Instance().ClearSnapshot();
}

// Queues what this visit should open by itself: card packs and finished sets during a season, then
// feature dialogs, the upgrade notice and the requested level start. Each kind brings its own
// priority to the queue, and the steps that find nothing due add nothing.
void LobbyScene::FillAutoPop() {
    if (CardCollectManager::Instance().IsRunning()) {
        FillCardPacks();
        FillCompletedSets();
    }
    FillFeatureAutoPop();
    QueueUpgradeNotice();
    // The level start is queued only when the scene was entered with a request for it.
    if (!args_ || !args_->openLevelStart) return;
    engine::Handle<LobbyScene> self(this);
    // Copied out so that the delayed call does not need the scene's arguments.
    const int level = args_->level;
    levelStart_ = engine::DelayedCall(kLevelStartDelay, [self, level] {
        // Lobby and queue are looked up when the delay ends, since either may be gone by then.
        LobbyScene* lobby = self.Get();
        LobbySortedAutoPopManager* queue = lobby ? lobby->autoPop_.Get() : nullptr;
        if (!queue) return;
        auto data = std::make_shared<DlgLevelStartData>();
        data->level = level;
        queue->InsertAutoPopDialog<DlgLevelStart>(kLevelStartPriority, std::move(data), false);
    });
    levelStart_.SetLink(GetNode());
}

// Called from both the fill and the config's arrival, in whichever order they come. The check for
// an open dialog and the no-duplicate insert keep the second call from adding another notice.
void LobbyScene::QueueUpgradeNotice() {
    LobbySortedAutoPopManager* queue = autoPop_.Get();
    if (!queue || !VersionUpgradeManager::Instance().ShouldShowUpgradeNotice()) return;
    DialogManager* dialogs = DialogManager::Instance();
    if (dialogs && dialogs->DialogAlreadyOpened<DlgNoticeUpgrade>()) return;
    queue->InsertAutoPopDialog<DlgNoticeUpgrade>(DlgNoticeUpgrade::kAutoPopPriority, nullptr,
                                                 false);
}

void LobbyScene::OnUpgradeConfigRead() {
    // Before the last step nothing needs doing, because the fill to come makes the same check.
    // Once that step is reached the fill has run, so a config read later is handled here.
    if (flow_.Current() == LobbyFlowState::CheckAndAutoPop) QueueUpgradeNotice();
}

// Tops the queue up to one opening per owned pack. It counts what is already queued, so the fill
// and the pack event can both call it without adding a pack twice.
void LobbyScene::FillCardPacks() {
    LobbySortedAutoPopManager* queue = autoPop_.Get();
    if (!queue) return;
    // Outside a season no pack is counted.
    const std::int64_t owned = CardCollectManager::Instance().GetOwnedPackCount();
    // With 3 packs owned and 1 opening queued, n runs over 1 and 2 and two more are added; with 3
    // queued, none. Duplicates are allowed because the entries share one dialog type.
    for (std::int64_t n = queue->GetAutoPopDialogCount<DlgUnwrapPack>(); n < owned; ++n)
        queue->InsertAutoPopDialog<DlgUnwrapPack>(kCardPackPriority, {}, true);
}

// Queues one detail dialog per set that is complete but not yet paid out.
void LobbyScene::FillCompletedSets() {
    LobbySortedAutoPopManager* queue = autoPop_.Get();
    if (!queue) return;
    for (int setIndex : CardCollectManager::Instance().GetCompletedUnpaidSetIndices()) {
        auto data = std::make_shared<DlgCardSetDetailData>();
        data->setIndex = setIndex;
        // Duplicates are allowed because the sets share one dialog type and differ only in their
        // data: finished sets 2 and 5 need two entries.
        queue->InsertAutoPopDialog<DlgCardSetDetail>(kCompletedSetPriority, std::move(data), true);
    }
}

// Queues the dialogs of the features whose rows ask to open by themselves, using the rows the
// right column took in Awake.
void LobbyScene::FillFeatureAutoPop() {
    GamePrefs& prefs = GamePrefs::Instance();
    LobbySortedAutoPopManager* queue = autoPop_.Get();
    LobbyRightAreaUI* right = right_.Get();
    // Both counts have to be at least 2: a player on the second app open with one game played gets
    // no feature dialogs yet.
    if (!queue || !right || prefs.GetAppOpenNumber() <= 1 || prefs.GetTotalPlayCount() <= 1) return;
    for (const LobbyFeatureRow& row : right->Rows()) {
        if (!row.needAutoPop || !row.needAutoPop()) continue;
        // Marked when queued, not when the dialog finally opens, so that a later check in the same
        // run can already see it.
        if (row.markOpenedThisRun) row.markOpenedThisRun();
        // No duplicates: a dialog type that is already waiting is not queued again.
        queue->Insert(row.dialog, row.autoPopPriority, {}, false);
    }
}

// Stops whatever could still call into the lobby, then gives up the shared instance and the hook.
void LobbyScene::OnDestroy() {
    SceneBehaviour::OnDestroy();
    // Killed first, so that neither the flow nor the level start can begin while the lobby is
    // being taken down.
    flowStart_.Kill();
    levelStart_.Kill();
    if (engine::Node* guide = guide_.Get()) guide->Destroy();
    // The listeners are created in Start, so each is null if the lobby is destroyed before that.
    // The map-ready one was registered with this object itself rather than a handle, which makes
    // its removal here necessary.
    if (mapReadyListener_) mapReadyListener_->Unregister();
    if (launcherLoadedListener_) launcherLoadedListener_->Unregister();
    if (cardPackGotListener_) cardPackGotListener_->Unregister();
    // A newer lobby may already have installed its own hook.
    if (instance_.Get() == this) {
        // Instance and hook go together: while a newer lobby holds instance_, resetting the hook
        // would cut that lobby's features off from its queue.
        instance_ = nullptr;
        LobbyHook::Reset();
    }
}

}  // namespace quillo
