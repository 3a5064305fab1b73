/*
 * Draws one avatar and carries out the presses on it. SetItemData hands over a table row and a
 * pointer into the player's record, and Refresh draws the slot from both. OnPress either selects
 * an unlocked avatar, pays for it with coins or asks for a rewarded video. Both ways of unlocking
 * end in Select, which reports to the owning AvatarExhibition. Lock state and video count are
 * written straight into the record's item, so they last only once UserCacheData saves them.
 */
#include "game/lobby/AvatarItem.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/data/AssetDataManager.h"
#include "game/data/GoodsLedger.h"
#include "game/data/UserCacheData.h"
#include "game/features/DlgShop.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/ui/NodeLookup.h"
#include "game/lobby/AvatarExhibition.h"
#include "game/services/RewardAdBehaviour.h"

namespace quillo {

void AvatarItem::Awake() {
    engine::Node& node = GetNode();
    if (engine::Node* picture = FindRequired(node, "ImageAvatar", "AvatarItem")) {
        picture_ = picture->GetOrAddComponent<engine::Image>();
        picture->GetOrAddComponent<LumoButton>()->onClick.AddListener(
            *this, [self = engine::Handle<AvatarItem>(this)] {
                // The listener holds a handle instead of the bare pointer, so a press that arrives
                // after the slot is gone does nothing.
                if (AvatarItem* slot = self.Get()) slot->OnPress();
            });
    }
    adUnlock_ = FindRequired(node, "AdUnlock", "AvatarItem");
    coinUnlock_ = FindRequired(node, "CoinUnlock", "AvatarItem");
    selectedMark_ = FindRequired(node, "ImageSelected", "AvatarItem");
    if (engine::Node* times = FindRequired(node, "TmpAdTimes", "AvatarItem"))
        adTimes_ = times->GetComponent<engine::Text>();
    if (engine::Node* cost = FindRequired(node, "TmpCoinCost", "AvatarItem"))
        coinCost_ = cost->GetOrAddComponent<NumberText>();
    lock_ = FindRequired(node, "ImageLock", "AvatarItem");
    // Both ways to unlock stay hidden until Refresh has a row and an item to decide from.
    if (engine::Node* ad = adUnlock_.Get()) ad->SetActive(false);
    if (engine::Node* coin = coinUnlock_.Get()) coin->SetActive(false);
}

void AvatarItem::SetOwner(AvatarExhibition* owner) {
    owner_ = owner;
}

void AvatarItem::OnDestroy() {
    // Callbacks are removed by scene, and all slots share this one, so a slot that never asked for
    // a video leaves them alone.
    if (videoAsked_)
        if (RewardAdBehaviour* ads = RewardAdBehaviour::Instance())
            ads->RemoveCallbacks(RewardedScene::UnlockAvatar);
    assets_.ReleaseAll();
}

void AvatarItem::SetItemData(const AvatarRow* row, UserCacheProto::PAvatarItem* item,
                             bool selected) {
    row_ = row;
    item_ = item;
    selected_ = selected;
    Refresh();
}

void AvatarItem::Refresh() {
    // The row can be null, as FindRow returns null for a name the table lacks; the slot then keeps
    // its present look.
    if (!row_ || !item_) return;
    if (engine::Image* picture = picture_.Get()) {
        // Emptying the group before each load keeps repeated redraws from piling up pictures in
        // it.
        assets_.ReleaseAll();
        auto sprite =
            assets_.LoadAssetSync<engine::Sprite>("Avatar_" + row_->avatarName()).Result();
        if (!sprite) engine::LogError("AvatarItem: no picture \"Avatar_{}\"", row_->avatarName());
        picture->sprite = std::move(sprite);
    }
    const bool locked = item_->locked();
    if (engine::Node* mark = selectedMark_.Get()) mark->SetActive(selected_);
    if (engine::Node* lock = lock_.Get()) lock->SetActive(locked);
    // unlockCost is the number of videos for an ad avatar and the price for a coin avatar. With 1
    // video watched of 3 the text reads "1 / 3". Both texts are always set; the nodes activated
    // below decide which way is offered.
    if (engine::Text* times = adTimes_.Get())
        times->SetText(std::to_string(item_->ad_times()) + " / " +
                       std::to_string(row_->unlockCost()));
    if (NumberText* cost = coinCost_.Get()) cost->SetNumber(row_->unlockCost(), true);
    // A free avatar shows no price: the ways to unlock show only while it is locked.
    if (engine::Node* ad = adUnlock_.Get())
        ad->SetActive(locked && row_->unlockMethod() == UnlockMethod::Ad);
    if (engine::Node* coin = coinUnlock_.Get())
        coin->SetActive(locked && row_->unlockMethod() == UnlockMethod::Coin);
}

void AvatarItem::OnPress() {
    // Pressing the avatar already selected does nothing, which spares a save, an event and a log
    // entry.
    if (!row_ || !item_ || selected_) return;
    if (!item_->locked()) {
        Select();
        return;
    }
    if (row_->unlockMethod() == UnlockMethod::Coin) {
        UnlockWithCoins();
        return;
    }
    // Every locked avatar that is not priced in coins comes this way.
    RewardAdBehaviour* ads = RewardAdBehaviour::Instance();
    if (!ads) {
        engine::LogError("AvatarItem: no rewarded videos to unlock \"{}\" with", item_->name());
        return;
    }
    // Set before the request, so that OnDestroy removes the callback however far the video has
    // come.
    videoAsked_ = true;
    ads->ShowRewardAd(RewardedScene::UnlockAvatar,
                      [self = engine::Handle<AvatarItem>(this)] {
                          if (AvatarItem* slot = self.Get()) slot->OnVideoEarned();
                      },
                      {}, {});
}

void AvatarItem::Select() {
    // Set before the owner is told, because OnSelectedChanged redraws only the previous slot and
    // leaves this one to its caller.
    selected_ = true;
    if (AvatarExhibition* owner = owner_.Get()) owner->OnSelectedChanged(this, item_->name());
    Refresh();
}

void AvatarItem::UnlockWithCoins() {
    AssetDataManager& wallet = AssetDataManager::Instance();
    const std::int64_t cost = row_->unlockCost();
    // Having exactly the price is meant to be enough, as in the red dot's test; a short balance
    // leads to the shop and leaves the avatar locked.
    if (!wallet.HasEnoughCoins(cost)) {
        // The shop; the free coins are the other way once they can say what is left today.
        AnalyticsLogger::LogEvent("CoinsNotEnough_AvatarUnlock");
        DialogManager* dialogs = DialogManager::Instance();
        if (!dialogs || !dialogs->OpenDialog<DlgShop>(nullptr, DialogPriority::Low)) {
            LumoEventBus::DispatchDeferred<EventID::OnShowToast>(std::string(kNotEnoughCoinsToast),
                                                                 0.0f, 100.0f);
        }
        return;
    }
    UserCacheData& cache = UserCacheData::Instance();
    PendingGrant grant;
    // An avatar unlocks once, so its name names the payment.
    grant.key = "avatar:" + item_->name();
    // A payment is a grant with a negative count: a price of 500 becomes -500 coins.
    grant.items.push_back(AssetItem{.id = kCoins, .count = -cost});
    const std::int64_t before = wallet.GetCoins();
    // The callback captures the record's item itself, so it does not depend on the slot.
    UserCacheProto::PAvatarItem* item = item_;
    const GrantResult result =
        wallet.Ledger().ApplyPending(grant, cache, nullptr, [item] { item->set_locked(false); });
    LogLedgerGrant(grant.key, grant.items, before, wallet.GetCoins(), result);
    // AlreadyApplied counts as success: this avatar's key has been paid before, so the code goes
    // on to select it.
    if (result != GrantResult::Applied && result != GrantResult::AlreadyApplied) {
        // The ledger dropped its pending consume; the unlock saved with it goes too.
        item->set_locked(true);
        cache.SaveAvatar();
        engine::LogError("AvatarItem: unlocking \"{}\" was refused: {}", item->name(),
                         GrantResultName(result));
        return;
    }
    Select();
    // Select saves through the owner; this save also covers a slot whose owner is gone.
    cache.SaveAvatar();
    // AvatarRedPoint listens to this event and works out its dot again, since both the coins and
    // the locks may have changed.
    LumoEventBus::DispatchDeferred<EventID::OnAssetsUpdated>();
}

void AvatarItem::OnVideoEarned() {
    // A reward that arrives once the avatar is unlocked is not counted.
    if (!row_ || !item_ || !item_->locked()) return;
    item_->set_ad_times(item_->ad_times() + 1);
    UserCacheData& cache = UserCacheData::Instance();
    // With a cost of 3, the second video only redraws the slot as "2 / 3"; the third reaches the
    // cost, unlocks the avatar and selects it at once.
    if (item_->ad_times() >= row_->unlockCost()) {
        item_->set_locked(false);
        Select();
        LumoEventBus::DispatchDeferred<EventID::OnAssetsUpdated>();
    } else {
        Refresh();
    }
    // Saved in both cases, so a partial count is kept for the next visit.
    cache.SaveAvatar();
}

}  // namespace quillo
