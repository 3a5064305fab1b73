/*
 * Draws the progress chest's bar and prize from the user cache's record and moves both on after a
 * level. UpdateProgress first shows the stored state, then changes and saves the record, and lets
 * the animation catch up: the fill, and for a full chest the shake and the congratulation. While
 * the animation runs, the record may therefore already hold the next chest, so the steps carry
 * their own copy of the old prize. The final Refresh brings the new chest into view.
 */
#include "game/lobby/ProgressChestUI.h"

#include <algorithm>
#include <memory>
#include <typeinfo>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/data/AssetDataManager.h"
#include "game/data/GoodsItemUI.h"
#include "game/data/GoodsLedger.h"
#include "game/data/LevelProgressManager.h"
#include "game/data/UserCacheData.h"
#include "game/features/DlgCongratulation.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/events/MainThreadDispatcher.h"
#include "game/frame/ui/NodeLookup.h"
#include "game/lobby/LobbyScene.h"
#include "game/lobby/LobbySortedAutoPopManager.h"
#include "game/lobby/ProgressChestManager.h"

namespace quillo {

void ProgressChestUI::Awake() {
    mask_ = FindRequired(GetNode(), "ProgressMask", "ProgressChestUI");
    if (engine::Node* prize = FindRequired(GetNode(), "GoodsItemUI", "ProgressChestUI"))
        prizeWidget_ = prize->GetOrAddComponent<GoodsItemUI>();
    if (engine::Node* text = FindInSubtree(GetNode(), "TmpProgress"))
        progressText_ = text->GetComponent<engine::Text>();
}

void ProgressChestUI::Start() {
    EnsureStarted();
}

void ProgressChestUI::EnsureStarted() {
    // UpdateProgress may come before Start, so both go through here, and the chest is initialized
    // once.
    if (started_) return;
    started_ = true;
    ProgressChestManager::Instance().Initialize();
    Refresh();
}

float ProgressChestUI::BarWidth() const {
    const engine::Node* mask = mask_.Get();
    return mask ? mask->Rect().sizeDelta.x : 0;
}

void ProgressChestUI::SetWidth(float width) {
    if (engine::Node* mask = mask_.Get()) mask->Rect().sizeDelta.x = width;
}

void ProgressChestUI::Refresh() {
    const auto& chest = UserCacheData::Instance().GetProgressChestCache();
    const int total = chest.total_progress();
    // The bounds hold even for a damaged record: the inner max keeps the upper limit from dropping
    // below 0, which std::clamp requires.
    const int done = std::clamp(chest.done_progress(), 0, std::max(total, 0));
    SetWidth(total > 0 ? kFullWidth * static_cast<float>(done) / static_cast<float>(total) : 0);
    if (engine::Text* text = progressText_.Get())
        text->SetText(total > 0 ? fmt::format("{}/{}", done, total) : "");
    GoodsItemUI* widget = prizeWidget_.Get();
    if (total <= 0) {
        // Without a chest the cached prize is emptied too, so that it does not outlast the chest
        // it came from.
        prize_ = PrizeItem();
        if (widget) widget->GetNode().SetActive(false);
        return;
    }
    prize_ = PrizeItem(chest.prize_id(), chest.prize_count());
    if (widget) {
        widget->GetNode().SetActive(true);
        widget->BindData(prize_);
    }
}

void ProgressChestUI::UpdateProgress(std::function<void()> done) {
    EnsureStarted();
    // Puts the bar at the stored progress and caches the current prize in prize_ before the record
    // changes; the fill below starts from this width.
    Refresh();
    UserCacheData& cache = UserCacheData::Instance();
    auto& chest = cache.GetProgressChestCache();
    const int total = chest.total_progress();
    const int passed = LevelProgressManager::Instance().GetTotalPassed() - chest.start_level();
    // A chest started at 7 with a total of 3 gives 2 at 9 levels passed and 3 at 12. A start level
    // above the levels passed gives 0.
    const int p = total > 0 ? std::clamp(passed, 0, total) : 0;
    if (total <= 0 || p == chest.done_progress()) {
        // Nothing to animate: `done` is handed to the dispatcher instead of being called from
        // inside this method.
        MainThreadDispatcher::Post(std::move(done));
        return;
    }
    const bool opens = p == total;
    // Copied because a later Refresh overwrites prize_ with the next chest's prize.
    const PrizeItem prize = prize_;
    if (opens) {
        // Paid now, with the next chest in the same save: a kill before the congratulation
        // closes, or a lobby left before it opens, must not lose what the bar promised.
        PendingGrant grant;
        // The key is built before the next chest starts, since `chest` refers to the live record
        // and its start level changes then.
        grant.key = ProgressChestManager::PrizeKey(chest.start_level());
        grant.items.push_back(AssetItem{.id = prize.goodsId, .count = prize.Count()});
        AssetDataManager& wallet = AssetDataManager::Instance();
        const std::int64_t before = wallet.GetCoins();
        const GrantResult result = wallet.Ledger().ApplyPending(
            grant, cache, nullptr, [] { ProgressChestManager::Instance().StartChestUnsaved(); });
        LogLedgerGrant(grant.key, grant.items, before, wallet.GetCoins(), result);
        if (result != GrantResult::Applied) {
            engine::LogError("ProgressChestUI: the chest's prize {} was {}; the next chest starts",
                             grant.key, GrantResultName(result));
            // The next chest is started and saved here as well, so the full one does not come up
            // again at the next update.
            ProgressChestManager::Instance().StartChestUnsaved();
            cache.SaveProgressChest();
        }
    } else {
        chest.set_done_progress(chest.done_progress() + 1);
        cache.SaveProgressChest();
    }
    if (engine::Text* text = progressText_.Get()) text->SetText(fmt::format("{}/{}", p, total));
    // Uses the p and total read earlier, as the record may already describe the next chest. At 2
    // of 3 the bar ends at two thirds of kFullWidth.
    const float end = kFullWidth * static_cast<float>(p) / static_cast<float>(total);
    engine::Handle<ProgressChestUI> self(this);
    // A fill still running is dropped, so two tweens never set the width against each other.
    fill_.Kill();
    fill_ = engine::To([self] { return self ? self->BarWidth() : 0.0f; },
                       [self](float width) {
                           if (ProgressChestUI* bar = self.Get()) bar->SetWidth(width);
                       },
                       end, kFillTime);
    fill_.SetLink(GetNode());
    fill_.OnComplete([self, opens, prize, done = std::move(done)]() mutable {
        ProgressChestUI* bar = self.Get();
        // When the bar is gone by the end of the fill, neither the chest's opening nor `done`
        // follows.
        if (!bar) return;
        if (opens) {
            bar->OpenChest(prize, std::move(done));
        } else if (done) {
            done();
        }
    });
}

void ProgressChestUI::OpenChest(PrizeItem prize, std::function<void()> done) {
    engine::Handle<ProgressChestUI> self(this);
    // Shared by both ways out of the congratulation. Refresh runs before `done`, so the caller
    // goes on with the next chest already on the bar.
    auto finish = [self, done = std::move(done)] {
        if (ProgressChestUI* bar = self.Get()) bar->Refresh();
        if (done) done();
    };
    auto congratulate = [finish, prize] {
        // The lobby and its queue are looked up when the shake has ended, not when it starts,
        // because the scene can change in between.
        LobbyScene* lobby = LobbyScene::Instance();
        LobbySortedAutoPopManager* queue = lobby ? lobby->AutoPop() : nullptr;
        DialogManager* dialogs = DialogManager::Instance();
        // The prize is paid already; without its dialog the lobby's flow must still go on.
        if (!queue || !dialogs || !dialogs->Registration(typeid(DlgCongratulation))) {
            engine::LogError("ProgressChestUI: the chest's congratulation cannot open");
            finish();
            return;
        }
        auto data = std::make_shared<DlgCongratulationData>();
        data->rewards.push_back(AssetItem{.id = prize.goodsId, .count = prize.Count()});
        // The flow resumes when the player closes the dialog, not when the dialog is queued.
        data->onClose = finish;
        queue->InsertAutoPopDialog<DlgCongratulation>(kCongratulationPriority, std::move(data),
                                                      true);
    };
    GoodsItemUI* widget = prizeWidget_.Get();
    // Without a prize widget there is nothing to shake, so the congratulation follows at once.
    if (!widget) {
        congratulate();
        return;
    }
    shake_.Kill();
    shake_ = engine::DoShakeScale(widget->GetNode(), kShakeTime, {0.1f, 0.1f, 0.1f}, 10, 90, true);
    shake_.SetLink(GetNode());
    shake_.OnComplete(std::move(congratulate));
}

}  // namespace quillo
