/*
 * Shows a won prize with a toggle for doubling it and leads the player to collecting it. With the
 * toggle on, collecting goes straight to a video; with it off, a notice offers the video once more
 * or grants the plain prize. Both ways end in GrantPrize, which opens the congratulation dialog,
 * and closing that dialog reports back through the shared Holder. ShowPopup sets the prize and
 * holder and must come before the click handling.
 */
#include "game/features/PrizeSelectPopup.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "game/features/DlgCongratulation.h"
#include "game/features/LuckyWheelManager.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/ui/NodeLookup.h"
#include "game/services/DlgWatchVideoNotice.h"
#include "game/services/RewardAdBehaviour.h"

namespace quillo {

void PrizeSelectPopup::Awake() {
    Bind();
}

// Called from both Awake and ShowPopup, as either may come first. bound_ makes the second call a
// no-op, so the listeners are not added twice.
void PrizeSelectPopup::Bind() {
    if (bound_) return;
    bound_ = true;
    engine::Node& root = GetNode();
    imageAd_ = FindRequired(root, "ImageAd", "PrizeSelectPopup");
    if (engine::Node* toggle = FindRequired(root, "TickToggle", "PrizeSelectPopup")) {
        toggle_ = toggle->GetOrAddComponent<LumoToggle>();
        engine::Handle<PrizeSelectPopup> self(this);
        toggle_.Get()->onValueChanged.AddListener(*this, [self](bool) {
            if (PrizeSelectPopup* popup = self.Get()) popup->Redraw();
        });
    }
    if (engine::Node* multiple = FindRequired(root, "ImageMultiple", "PrizeSelectPopup"))
        multiple_ = multiple->GetComponent<engine::Image>();
    if (engine::Node* goods = FindRequired(root, "GoodsItemUI", "PrizeSelectPopup"))
        goods_ = goods->GetOrAddComponent<GoodsItemUI>();
    if (engine::Node* button = FindRequired(root, "ImageButton", "PrizeSelectPopup")) {
        button_ = button->GetOrAddComponent<LumoButton>();
        engine::Handle<PrizeSelectPopup> self(this);
        button_.Get()->onClick.AddListener(*this, [self] {
            if (PrizeSelectPopup* popup = self.Get()) popup->OnCollectClick();
        });
    }
}

void PrizeSelectPopup::ShowPopup(const PrizeItem& prize, std::shared_ptr<Holder> holder) {
    Bind();
    prize_ = prize;
    holder_ = std::move(holder);
    GetNode().SetActive(true);
    // Each showing starts with doubling on. The listener is bypassed here and Redraw is called
    // directly, so the popup is drawn once, with the new prize.
    if (LumoToggle* toggle = toggle_.Get()) toggle->SetIsOnWithoutNotify(true);
    Redraw();
}

void PrizeSelectPopup::HidePopup() {
    GetNode().SetActive(false);
}

// Without a toggle the prize counts as not doubled.
bool PrizeSelectPopup::Doubled() const {
    LumoToggle* toggle = toggle_.Get();
    return toggle && toggle->IsOn();
}

// A prize of 3 shows as 6 while the toggle is on. This affects the display only; the paid amount
// comes from CollectPrize.
void PrizeSelectPopup::Redraw() {
    const bool doubled = Doubled();
    if (engine::Node* ad = imageAd_.Get()) ad->SetActive(doubled);
    if (engine::Image* multiple = multiple_.Get())
        multiple->sprite = assets_
                               .LoadAssetSync<engine::Sprite>(doubled ? "LuckyWheel_Prizex2"
                                                                      : "LuckyWheel_Prizex1")
                               .Result();
    if (GoodsItemUI* goods = goods_.Get())
        goods->BindData(prize_.goodsId, doubled ? prize_.Count() * 2 : prize_.Count());
}

void PrizeSelectPopup::OnCollectClick() {
    // A video is already under way, and its outcome decides the prize.
    if (videoPending_) return;
    if (Doubled()) {
        AnalyticsLogger::LogEvent("LuckyWheelAdButton");
        WatchVideo();
        return;
    }
    AnalyticsLogger::LogEvent("LuckyWheelNoAdButton");
    DialogManager* dialogs = DialogManager::Instance();
    if (!dialogs) return;
    engine::Handle<PrizeSelectPopup> self(this);
    auto data = std::make_shared<DlgWatchVideoNoticeData>();
    data->content = kNoticeText;
    data->onYes = [self] {
        AnalyticsLogger::LogEvent("LuckyWheelYesClick");
        if (PrizeSelectPopup* popup = self.Get()) popup->WatchVideo();
    };
    // Declining the notice still pays the prize, undoubled.
    data->onNo = [self] {
        AnalyticsLogger::LogEvent("LuckyWheelNoClick");
        if (PrizeSelectPopup* popup = self.Get()) popup->GrantPrize(false);
    };
    dialogs->OpenDialog<DlgWatchVideoNotice>(std::move(data), DialogPriority::Low);
}

// Accepting in the notice also leads here, so a watched video pays double even if the toggle was
// off.
void PrizeSelectPopup::WatchVideo() {
    RewardAdBehaviour* rewarded = RewardAdBehaviour::Instance();
    if (!rewarded || videoPending_) {
        if (!rewarded) engine::LogError("PrizeSelectPopup: no rewarded-video component");
        return;
    }
    // Set before the request, so that a callback arriving during the call can clear it again.
    videoPending_ = true;
    engine::Handle<PrizeSelectPopup> self(this);
    // Used for every outcome. After one without a reward the popup accepts another collect click.
    auto done = [self] {
        if (PrizeSelectPopup* popup = self.Get()) popup->videoPending_ = false;
    };
    rewarded->ShowRewardAd(
        RewardedScene::LuckyWheel,
        [self, done] {
            done();
            if (PrizeSelectPopup* popup = self.Get()) popup->GrantPrize(true);
        },
        done, done);
}

// An empty result from CollectPrize means nothing was paid, so no dialog opens and onCollected is
// not run.
void PrizeSelectPopup::GrantPrize(bool doubled) {
    auto paid = LuckyWheelManager::Instance().CollectPrize(doubled);
    if (!paid) return;
    // Held weakly, because the dialog may outlive this popup and must not keep the holder alive.
    std::weak_ptr<Holder> holder = holder_;
    auto data = std::make_shared<DlgCongratulationData>();
    data->rewards.push_back(AssetItem{.id = paid->goodsId, .count = paid->Count()});
    data->onClose = [holder] {
        if (auto held = holder.lock(); held && held->onCollected) held->onCollected();
    };
    if (DialogManager* dialogs = DialogManager::Instance())
        dialogs->OpenDialog<DlgCongratulation>(std::move(data), DialogPriority::High);
}

void PrizeSelectPopup::OnDestroy() {
    // Cleared before the reset: if another owner still keeps the holder, a dialog closed later
    // finds no callback to run.
    if (holder_) holder_->onCollected = nullptr;
    holder_.reset();
    assets_.ReleaseAll();
    if (RewardAdBehaviour* rewarded = RewardAdBehaviour::Instance())
        rewarded->RemoveCallbacks(RewardedScene::LuckyWheel);
}

}  // namespace quillo
