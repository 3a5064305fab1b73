/*
 * Runs the dialog that stands between the lobby and a level. Awake resolves the child nodes into
 * handles, Start fills them from the dialog's data and the saved progress, and two event bus
 * listeners keep the unlock cover and the pack pictures current until OnDestroy drops them. The
 * winnings and bottom components are begun from here, and the bottom one can later veto a close.
 */
#include "game/lobby/DlgLevelStart.h"

#include <fmt/format.h>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GamePrefs.h"
#include "game/data/LevelProgressManager.h"
#include "game/data/UnlockManager.h"
#include "game/data/UserCacheData.h"
#include "game/features/CardCollectManager.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/lobby/LevelStartBottom.h"
#include "game/lobby/LevelStartWinning.h"
#include "game/lobby/LobbyPackManager.h"
#include "game/services/InterstitialAdBehaviour.h"

namespace quillo {

void DlgLevelStart::Awake() {
    DialogStyle1::Awake();
    if (engine::Node* frame = BindChild("WinningFrame"))
        winning_ = frame->GetOrAddComponent<LevelStartWinning>();
    if (engine::Node* bottom = BindChild("Bottom"))
        bottom_ = bottom->GetOrAddComponent<LevelStartBottom>();
    if (engine::Node* title = BindChild("TmpTitle")) title_ = title->GetComponent<engine::Text>();
    unlockCover_ = BindChild("UnLockCover");
    packObj_ = BindChild("PackObj");
    if (engine::Node* image = BindChild("PackImage1"))
        packImage1_ = image->GetOrAddComponent<engine::Image>();
    if (engine::Node* image = BindChild("PackImage2"))
        packImage2_ = image->GetOrAddComponent<engine::Image>();
}

void DlgLevelStart::Start() {
    DialogStyle1::Start();
    LumoEventBus& bus = LumoEventBus::Instance();
    unlockListener_ = bus.AddListener<EventID::OnUnlockAnimationCompleted>(
        this, &DlgLevelStart::OnUnlockAnimationCompleted);
    winningListener_ = bus.AddListener<EventID::OnLevelStartWinningChanged>(
        this, &DlgLevelStart::RefreshPackImages);

    LevelProgressManager& progress = LevelProgressManager::Instance();
    auto data = DataAs<DlgLevelStartData>();
    // The count of passed levels doubles as the 0-based index of the next one: with 7 passed, the
    // fallback level is 7 and the title reads "Level 8".
    if (!data) {
        engine::LogWarning("DlgLevelStart: opened without its data; the next level is shown");
        data = std::make_shared<DlgLevelStartData>();
        data->level = progress.GetTotalPassed();
    }
    if (engine::Text* title = title_.Get())
        title->SetText(fmt::format("Level {}", data->level + 1));
    // Taken from the progress and not from data->level, so the caller's data sets the title but
    // not the current level.
    progress.SetCurLevel(progress.GetTotalPassed());

    if (LevelStartWinning* winning = winning_.Get()) winning->Begin();
    UnlockManager& unlocks = UnlockManager::Instance();
    GamePrefs& prefs = GamePrefs::Instance();
    // Either coin feature counts as pending from its unlock until its guide is done; the cover
    // then stays up until the unlock animation reports its end.
    const bool pending = (unlocks.IsDoubleCoinUnlocked() && !prefs.IsDoubleCoinGuideDone()) ||
                         (unlocks.IsFourCoinUnlocked() && !prefs.IsFourCoinGuideDone());
    if (engine::Node* cover = unlockCover_.Get()) cover->SetActive(pending);
    RefreshPackImages();
    // data is non-null here even when the dialog was opened without it, thanks to the fallback
    // above.
    if (LevelStartBottom* bottom = bottom_.Get()) bottom->Begin(this, data);
}

void DlgLevelStart::OnDestroy() {
    DialogStyle1::OnDestroy();
    // Both listeners call into this object, so they must not outlive it. They are still null if
    // Start never ran.
    if (unlockListener_) unlockListener_->Unregister();
    if (winningListener_) winningListener_->Unregister();
}

void DlgLevelStart::OnUnlockAnimationCompleted() {
    if (engine::Node* cover = unlockCover_.Get()) cover->SetActive(false);
}

// Called once from Start and again on each winnings change. Without a running card collection the
// pack object is hidden and the sprites are left as they were.
void DlgLevelStart::RefreshPackImages() {
    engine::Node* obj = packObj_.Get();
    if (!CardCollectManager::Instance().IsRunning()) {
        if (obj) obj->SetActive(false);
        return;
    }
    if (obj) obj->SetActive(true);
    LobbyPackManager* packs = LobbyPackManager::Instance();
    if (!packs) return;
    const int exponent = UserCacheData::Instance().GetMulWinning();
    packs->SetPackImageSpriteByMultiWinnings(packImage1_.Get(), exponent);
    packs->SetPackImageSpriteByMultiWinnings(packImage2_.Get(), exponent);
}

void DlgLevelStart::OnCloseClick() {
    // Once Play has paid, the road to the table owns the dialog's end.
    LevelStartBottom* bottom = bottom_.Get();
    if (closeRequested_ || IsClosing() || (bottom && bottom->Played())) return;
    closeRequested_ = true;
    // The interstitial may end after the dialog is gone, so the callback holds a handle instead of
    // this. closeRequested_ stays set, which keeps a second close during the wait from asking for
    // another interstitial.
    engine::Handle<DlgLevelStart> self(this);
    InterstitialAdBehaviour::ShowThen(InterstitialScene::LevelStartEnd, std::string(kCloseTag),
                                      [self] {
                                          if (DlgLevelStart* dialog = self.Get())
                                              dialog->Close(nullptr);
                                      });
}

}  // namespace quillo
