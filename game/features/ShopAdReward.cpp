/*
 * Offers coins for a rewarded video and pays them through the wallet's ledger. Start draws the
 * amount once, Refresh decides whether it can be claimed now, a click starts the video, and the
 * reward callback pays and refreshes again. drawn_ keeps the amount for display, while amount_ is
 * filled only when a claim is open, so both the click and the payout test amount_.
 */
#include "game/features/ShopAdReward.h"

#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/data/AssetDataManager.h"
#include "game/data/GoodsLedger.h"
#include "game/data/GoodsManager.h"
#include "game/data/LocalCalendar.h"
#include "game/data/UserCacheData.h"
#include "game/features/ShopManager.h"
#include "game/frame/ui/NodeLookup.h"
#include "game/services/RewardAdBehaviour.h"

namespace quillo {

// A static inside the function is made on first use, so the draw can be set before a cell exists,
// and the cells share it.
ShopAdReward::RewardDraw& ShopAdReward::Draw() {
    static RewardDraw draw;
    return draw;
}

// Day 20000 with 2 videos used gives "shop-video:20000:2". The count rises with a paid video, so
// the next one gets a new key, while a repeat at the same count meets the old key.
std::string ShopAdReward::GrantKey(std::int64_t day, std::int32_t used) {
    return "shop-video:" + std::to_string(day) + ":" + std::to_string(used);
}

void ShopAdReward::Awake() {
    if (engine::Node* button = FindRequired(GetNode(), "FreeButton", "ShopAdReward")) {
        freeButton_ = button->GetOrAddComponent<LumoButton>();
        engine::Handle<ShopAdReward> self(this);
        freeButton_->onClick.AddListener(*this, [self] {
            if (ShopAdReward* cell = self.Get()) cell->OnFreeClick();
        });
    }
    if (engine::Node* number = FindRequired(GetNode(), "ProductNumber", "ShopAdReward"))
        number_ = number->GetOrAddComponent<NumberText>();
}

void ShopAdReward::Start() {
    if (const RewardDraw& draw = Draw()) drawn_ = draw();
    Refresh();
}

void ShopAdReward::OnDestroy() {
    if (RewardAdBehaviour* rewarded = RewardAdBehaviour::Instance())
        rewarded->RemoveCallbacks(RewardedScene::InShop);
}

void ShopAdReward::Refresh() {
    const bool open = drawn_ && *drawn_ > 0 && UserCacheData::Instance().CanUseExtraReward();
    amount_ = open ? drawn_ : std::nullopt;
    if (NumberText* number = number_.Get()) {
        // The number stays visible when the day's videos are used up; the button alone goes off.
        number->GetNode().SetActive(drawn_.has_value());
        if (drawn_) number->SetNumber(*drawn_, true);
    }
    if (LumoButton* button = freeButton_.Get()) button->SetInteractable(open);
}

void ShopAdReward::OnFreeClick() {
    if (!amount_) return;
    RewardAdBehaviour* rewarded = RewardAdBehaviour::Instance();
    if (!rewarded) {
        engine::LogError("ShopAdReward: no rewarded-video component");
        return;
    }
    // Set before the ad is asked for, so a callback that runs inside the call already finds it.
    videoOn_ = true;
    engine::Handle<ShopAdReward> self(this);
    rewarded->ShowRewardAd(
        RewardedScene::InShop,
        [self] {
            if (ShopAdReward* cell = self.Get()) cell->OnEarned();
        },
        nullptr,
        [self] {
            if (ShopAdReward* cell = self.Get()) {
                cell->videoOn_ = false;
                cell->Refresh();
            }
        });
}

void ShopAdReward::OnEarned() {
    // One video pays once, however often its reward is reported.
    if (!amount_ || !std::exchange(videoOn_, false)) return;
    UserCacheData& cache = UserCacheData::Instance();
    AssetDataManager& wallet = AssetDataManager::Instance();
    const std::string key =
        GrantKey(LocalCalendar::Today().time_since_epoch().count(), cache.GetExtraRewardUsed());
    // The coins whatever goods the row names, as the cell shows them.
    const std::vector<AssetItem> items = {{.id = GoodsId::Coin, .count = *amount_}};
    const std::int64_t before = wallet.GetCoins();
    // The key holds the count from before this video. The increase goes in as a callback so that
    // it belongs to the same grant; raising the count earlier would change the key.
    const GrantResult result =
        wallet.Ledger().ApplyPending(PendingGrant{.key = key, .items = items}, cache, nullptr,
                                     [&cache] { cache.AddExtraRewardUsedUnsaved(); });
    LogLedgerGrant(key, items, before, wallet.GetCoins(), result);
    if (result == GrantResult::Applied) ShopManager::ShowRewards(items);
    Refresh();
}

}  // namespace quillo
