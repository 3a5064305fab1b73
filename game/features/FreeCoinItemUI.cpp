/*
 * Draws one reward cell and turns a press into a payment. Initialize stores which reward the cell
 * stands for, and UpdateUI then draws it by the state FreeCoinManager reports, so a caller runs
 * them in that order. The free reward is collected at once, a video reward in the callback of the
 * ad. The state is asked for afresh at each drawing and press and is not kept in the cell.
 */
#include "game/features/FreeCoinItemUI.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/config/rows/ConfigEnums.h"
#include "game/features/DlgCongratulation.h"
#include "game/features/RewardGrant.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/ui/NodeLookup.h"
#include "game/services/RewardAdBehaviour.h"

namespace quillo {
namespace {

std::string LevelName(FreeCoinLevel level) {
    return EnumText(level);
}

}  // namespace

void FreeCoinItemUI::Awake() {
    Bind();
}

void FreeCoinItemUI::Bind() {
    // Initialize and UpdateUI may run before Awake, so all three bind; the flag keeps the click
    // listener from being added twice, which would run OnCollect twice per press.
    if (bound_) return;
    bound_ = true;
    if (engine::Node* button = Child("CollectButton")) {
        collectButton_ = button->GetOrAddComponent<LumoButton>();
        engine::Handle<FreeCoinItemUI> self(this);
        collectButton_.Get()->onClick.AddListener(*this, [self] {
            if (FreeCoinItemUI* cell = self.Get()) cell->OnCollect();
        });
    }
    if (engine::Node* count = Child("TmpCountDown")) {
        countDown_ = count->GetOrAddComponent<LumoCountDown>();
        engine::Handle<FreeCoinItemUI> self(this);
        countDown_.Get()->TimeOutCallback = [self] {
            if (FreeCoinItemUI* cell = self.Get()) cell->OnFreeCountDownEnd();
        };
    }
    if (engine::Node* goods = Child("ImageGoods")) goods_ = goods->GetOrAddComponent<GoodsItemUI>();
    if (engine::Node* number = Child("TmpNumber"))
        numberText_ = number->GetComponent<engine::Text>();
}

// FindRequired takes a mutable node, hence the cast. Callers test for null, as a child can be
// missing.
engine::Node* FreeCoinItemUI::Child(const char* name) const {
    return FindRequired(const_cast<engine::Node&>(GetNode()), name, "FreeCoinItemUI");
}

void FreeCoinItemUI::Show(const char* name, bool shown) const {
    if (engine::Node* node = Child(name)) node->SetActive(shown);
}

void FreeCoinItemUI::Initialize(int number, FreeCoinLevel level, std::int32_t id) {
    Bind();
    number_ = number;
    level_ = level;
    id_ = id;
    if (engine::Text* text = numberText_.Get()) text->SetText(std::to_string(number));
    prize_ = FreeCoinManager::Instance().PrizeOf(id);
    if (prize_.goodsId == 0)
        engine::LogError("FreeCoinItemUI: the reward {} of {} has no row; the cell shows nothing",
                         id, LevelName(level));
    // An unknown id gives an empty prize with goods 0; the picture is hidden then, so a reused
    // cell does not keep showing the last reward.
    if (GoodsItemUI* goods = goods_.Get()) {
        goods->GetNode().SetActive(prize_.goodsId != 0);
        if (prize_.goodsId != 0) goods->BindData(prize_);
    }
}

FreeCoinRewardState FreeCoinItemUI::State() const {
    return FreeCoinManager::Instance().GetRewardState(level_, id_);
}

void FreeCoinItemUI::UpdateUI() {
    Bind();
    const bool free = level_ == FreeCoinLevel::Level1;
    Show("ImageAd", !free);
    Show("ImageAdHead", !free);
    Show("TmpNumber", !free);
    Show("ImageFreeHead", free);
    Show("ImageTimer", free);
    Show("Shadow", false);
    // Stopped first in case the cell has left Freezing; that state alone starts it again below.
    if (LumoCountDown* countDown = countDown_.Get()) countDown->StopCountDown();
    const FreeCoinRewardState state = State();
    // Waiting keeps the button in view, but disabled and with the shadow; Freezing shows the next
    // time instead, and Watched the collected mark.
    Show("CollectButton",
         state == FreeCoinRewardState::Ready || state == FreeCoinRewardState::Waiting);
    Show("NextTime", state == FreeCoinRewardState::Freezing);
    Show("TmpCollected", state == FreeCoinRewardState::Watched);
    if (state == FreeCoinRewardState::Waiting) Show("Shadow", true);
    if (LumoButton* button = collectButton_.Get())
        button->SetInteractable(state == FreeCoinRewardState::Ready);
    if (state == FreeCoinRewardState::Freezing)
        if (LumoCountDown* countDown = countDown_.Get())
            countDown->UpdateTime(FreeCoinManager::Instance().FreeRewardNextFreshTime(), false);
}

void FreeCoinItemUI::ShowReward(const PrizeItem& prize) {
    if (RewardGrant::IsCardPack(prize.goodsId)) {
        AnalyticsLogger::LogEvent("CC_PackInFreeCoin");
        LumoEventBus::DispatchDeferred<EventID::OnCardPackGot>(1);
    }
    if (DialogManager* dialogs = DialogManager::Instance()) {
        auto data = std::make_shared<DlgCongratulationData>();
        data->rewards.push_back(AssetItem{.id = prize.goodsId, .count = prize.Count()});
        dialogs->OpenDialog<DlgCongratulation>(std::move(data), DialogPriority::High);
    }
}

void FreeCoinItemUI::OnCollect() {
    // The state is checked again at the press because the drawing may be out of date;
    // videoPending_ stops a second ad request while one is open.
    if (State() != FreeCoinRewardState::Ready || videoPending_) return;
    FreeCoinManager& manager = FreeCoinManager::Instance();
    if (level_ == FreeCoinLevel::Level1) {
        if (auto paid = manager.CollectFreeReward()) {
            ShowReward(*paid);
            AnalyticsLogger::LogEvent("DlgInstantReward_PrizeGot_" + LevelName(level_));
        }
        // Redrawn even when nothing was paid, since the manager may have drawn a new reward and
        // restarted the wait. id_ and prize_ stay as they were until the countdown ends; the state
        // of Level1 does not depend on the id.
        UpdateUI();
        return;
    }
    AnalyticsLogger::LogEvent("DlgInstantReward_WatchAd_" + LevelName(level_));
    RewardAdBehaviour* rewarded = RewardAdBehaviour::Instance();
    if (!rewarded) {
        engine::LogError("FreeCoinItemUI: no rewarded-video component");
        return;
    }
    // Set before the request, so that a callback run within ShowRewardAd is not undone by this
    // line.
    videoPending_ = true;
    engine::Handle<FreeCoinItemUI> self(this);
    const std::int32_t id = id_;
    const std::string level = LevelName(level_);
    auto done = [self] {
        if (FreeCoinItemUI* cell = self.Get()) cell->videoPending_ = false;
    };
    rewarded->ShowRewardAd(
        RewardedScene::FreeCoin,
        [id, level, done] {
            // The id and the level are copies, so paying and showing the prize do not need the
            // cell; done reaches it through the handle and does nothing once it is gone.
            done();
            if (auto paid = FreeCoinManager::Instance().CollectAdReward(id)) {
                ShowReward(*paid);
                AnalyticsLogger::LogEvent("DlgInstantReward_PrizeGot_" + level);
            }
        },
        done, done);
}

// The last collection drew a reward that may have another id, so the cell is set up again before
// it is drawn.
void FreeCoinItemUI::OnFreeCountDownEnd() {
    Initialize(1, FreeCoinLevel::Level1, FreeCoinManager::Instance().FreeRewardId());
    UpdateUI();
}

void FreeCoinItemUI::OnDestroy() {
    if (RewardAdBehaviour* rewarded = RewardAdBehaviour::Instance())
        rewarded->RemoveCallbacks(RewardedScene::FreeCoin);
}

}  // namespace quillo
