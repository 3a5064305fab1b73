/*
 * Shows one card set, pages to its neighbours and holds the player on a complete, unpaid set until
 * the prize is collected. Start reads the set into row_ and setIndex_, from which the header,
 * page, prize and arrows are drawn, and decides whether the prize flow runs. That flow goes from
 * PresentPrize through OnCollectClick to AfterPrize, and waitingCollectPrize_ blocks paging and
 * closing until its end. Delayed calls and callbacks hold a handle and check it, since the dialog
 * may be gone by the time they run.
 */
#include "game/features/DlgCardSetDetail.h"

#include <fmt/format.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "game/config/BuildConfig.h"
#include "game/config/NumberText.h"
#include "game/data/UserCacheData.h"
#include "game/features/CardCollectManager.h"
#include "game/features/CardSetDetailPage.h"
#include "game/features/CardSetLobbyItem.h"
#include "game/features/DlgCongratulation.h"
#include "game/features/DlgShop.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/ui/LumoBannerSafeArea.h"
#include "game/frame/ui/LumoButton.h"
#include "game/frame/ui/LumoSafeArea.h"
#include "game/frame/ui/LumoSceneBg.h"
#include "game/services/InterstitialAdBehaviour.h"

namespace quillo {
namespace {

// Both are local positions under different parents: the first under the prize's original parent,
// the second under the backdrop.
constexpr engine::Vector3 kPrizeHome{0, -11.6f, 0};
constexpr engine::Vector3 kPrizePresented{0, -284, 0};

void SetActive(engine::Node* node, bool active) {
    if (node) node->SetActive(active);
}
void SetActive(engine::Component* component, bool active) {
    if (component) component->GetNode().SetActive(active);
}

// Stops at the first matching prize, so a second entry with the same id is not added; a row
// without one counts as 0.
std::int64_t FirstCoins(const CardSetRow& row) {
    for (const GoodsItem& item : row.prizes())
        if (item.goodsId() == 1001) return item.num();
    return 0;
}

}  // namespace

// Row 0 of the table carries the season's prize, so it is no valid set index. With one unpaid set
// left and the season unpaid, a set worth 500 and a front row worth 2000 give 2500; with two
// unpaid sets the answer is 500. The range check also guarantees that sets.front() exists.
std::int64_t DlgCardSetDetail::PrizeAmount(int setIndex) {
    const CardCollectManager& cards = CardCollectManager::Instance();
    const std::vector<CardSetRow> sets = cards.GetCardSets();
    if (setIndex < 1 || setIndex >= static_cast<int>(sets.size())) return 0;
    std::int64_t amount = FirstCoins(sets[static_cast<std::size_t>(setIndex)]);
    // Counted over the table's sets, so a set never touched still holds the season back.
    if (cards.CountUnpaidSets() == 1 && !UserCacheData::Instance().IsTotalPrized())
        amount += FirstCoins(sets.front());
    return amount;
}

void DlgCardSetDetail::Awake() {
    DialogBehaviour::Awake();
    if (engine::Node* safe = BindChild("SafeArea")) safe->GetOrAddComponent<LumoSafeArea>();
    if (engine::Node* banner = BindChild("BannerSafeArea"))
        banner->GetOrAddComponent<LumoBannerSafeArea>();
    close_ = BindButton("ImageClose", &DlgCardSetDetail::OnCloseClick);
    BindButton("ImageGetPacks", &DlgCardSetDetail::OnGetPacksClick);
    previous_ = BindButton("ImagePrevious", &DlgCardSetDetail::OnPreviousClick);
    next_ = BindButton("ImageNext", &DlgCardSetDetail::OnNextClick);
    collect_ = BindButton("BtnCollect", &DlgCardSetDetail::OnCollectClick);
    if (engine::Node* prizes = BindChild("TmpSetPrizes"))
        setPrizes_ = prizes->GetOrAddComponent<NumberText>();
    completed_ = BindChild("TmpCompleted");
    prize_ = BindChild("Prize");
    // Remembered because the presentation moves the prize under the backdrop and ShowPrize has to
    // bring it back.
    if (engine::Node* prize = prize_.Get()) prizeParent_ = prize->Parent();
    if (engine::Node* header = BindChild("CardSetThumbnailItem"))
        header_ = header->GetOrAddComponent<CardSetLobbyItem>();
    top_ = BindChild("Top");
    prizeBg_ = BindChild("ImageBg");
    if (engine::Node* page = BindChild("CardSetDetailPage")) {
        page_ = page->GetOrAddComponent<CardSetDetailPage>();
        page_.Get()->SetDialog(this);
    }
    if (engine::Node* bg = BindChild("LumoSceneBg")) bg->GetOrAddComponent<LumoSceneBg>();
    // The backdrop and the collect button stay hidden until PresentPrize brings them up.
    SetActive(prizeBg_.Get(), false);
    SetActive(collect_.Get(), false);
}

// Changes setIndex_ and row_ together, and only for a valid index, so after a refusal the dialog
// still holds the set it had. The index must also lie within the table, which may have fewer rows
// than kLastSetIndex allows.
bool DlgCardSetDetail::ReadSet(int index) {
    const std::vector<CardSetRow> sets = CardCollectManager::Instance().GetCardSets();
    if (index < 1 || index > kLastSetIndex || index >= static_cast<int>(sets.size())) {
        engine::LogError("DlgCardSetDetail: no card set at index {}; the dialog closes", index);
        return false;
    }
    setIndex_ = index;
    row_ = sets[static_cast<std::size_t>(index)];
    UserCacheData::Instance().GetOrCreateCardSet(row_->id());
    return true;
}

void DlgCardSetDetail::Start() {
    DialogBehaviour::Start();
    data_ = DataAs<DlgCardSetDetailData>();
    if (!data_ || !ReadSet(data_->setIndex)) {
        if (!data_) engine::LogError("DlgCardSetDetail: opened without its data; it closes");
        // Marks the dialog as leaving first, so a close tap cannot start the ad and a second
        // Close.
        leaving_ = true;
        Close(nullptr);
        return;
    }
    // Saved before the presentation can move the header; AfterPrize puts it back at this position.
    if (CardSetLobbyItem* header = header_.Get())
        headerWorld_ = header->GetNode().Rect().Position();
    // Runs before waitingCollectPrize_ is set, so a complete set has its prize hidden and sent
    // home here. PresentPrize later shows it again on the backdrop.
    ShowPrize();
    if (data_->onOpened) data_->onOpened();
    ShowPaging();
    if (CardSetLobbyItem* header = header_.Get()) header->SetItemData(*row_, setIndex_, false);
    CardCollectManager& cards = CardCollectManager::Instance();
    if (cards.IsSetComplete(row_->id()) &&
        !UserCacheData::Instance().GetOrCreateCardSet(row_->id()).prized()) {
        AnalyticsLogger::LogEvent(fmt::format("CC_CardSetCompleted_{}", row_->id()));
        // The lock holds from here, through the delay before the presentation as well. The buttons
        // are hidden after ShowPaging, which would otherwise bring the arrows back.
        waitingCollectPrize_ = true;
        SetActive(close_.Get(), false);
        SetActive(next_.Get(), false);
        SetActive(previous_.Get(), false);
        engine::Handle<DlgCardSetDetail> self(this);
        engine::DelayedCall(kPresentDelay, [self] {
            if (DlgCardSetDetail* dialog = self.Get()) dialog->PresentPrize();
        }).SetLink(GetNode());
    }
    if (CardSetDetailPage* page = page_.Get()) page->SetItemData(*row_, true);
    AnalyticsLogger::LogEvent("CC_CardSetDetail_Start");
}

void DlgCardSetDetail::ShowPrize() {
    if (!row_) return;
    const bool complete = CardCollectManager::Instance().IsSetComplete(row_->id());
    // During the presentation the prize node is left alone, so a redraw does not pull it off the
    // backdrop; only the label and the amount are updated.
    if (engine::Node* prize = prize_.Get(); prize && !waitingCollectPrize_) {
        prize->SetActive(!complete);
        if (engine::Node* parent = prizeParent_.Get()) prize->SetParent(parent, false);
        prize->Rect().SetLocalPosition(kPrizeHome);
    }
    SetActive(completed_.Get(), complete);
    if (NumberText* prizes = setPrizes_.Get()) prizes->SetNumber(PrizeAmount(setIndex_), true);
}

// Set 1 shows only the next arrow, set 10 only the previous one, and the sets between them show
// both.
void DlgCardSetDetail::ShowPaging() {
    SetActive(previous_.Get(), setIndex_ > 1);
    SetActive(next_.Get(), setIndex_ < kLastSetIndex);
}

// Moves the header onto the backdrop and, when that move ends, the prize too. The collect button
// appears only then, so in the normal course the prize is in place before it can be taken.
void DlgCardSetDetail::PresentPrize() {
    engine::Node* bg = prizeBg_.Get();
    CardSetLobbyItem* header = header_.Get();
    if (!bg || !header) {
        // Without the backdrop the prize is still collectable.
        SetActive(collect_.Get(), true);
        return;
    }
    bg->SetActive(true);
    engine::Node& node = header->GetNode();
    // Reparented before the tween starts, because the target (0, 0, 0) is local to the backdrop.
    node.SetParent(bg, true);
    header->HideDownFlag();
    engine::DoScale(node, 1, 0.5f).SetLink(node);
    engine::Handle<DlgCardSetDetail> self(this);
    engine::DoLocalMove(node, {0, 0, 0}, 0.5f)
        .OnComplete([self] {
            DlgCardSetDetail* dialog = self.Get();
            if (!dialog) return;
            if (engine::Node* prize = dialog->prize_.Get()) {
                // The parent is changed first, since kPrizePresented is measured from the
                // backdrop.
                if (engine::Node* backdrop = dialog->prizeBg_.Get())
                    prize->SetParent(backdrop, false);
                prize->Rect().SetLocalPosition(kPrizePresented);
                prize->SetActive(true);
            }
            SetActive(dialog->collect_.Get(), true);
            if (BuildConfig::AutoPlay())
                engine::DelayedCall(kAutoPlayDelay, [self] {
                    if (DlgCardSetDetail* shown = self.Get()) shown->OnCollectClick();
                }).SetLink(dialog->GetNode());
        })
        .SetLink(node);
}

void DlgCardSetDetail::OnCollectClick() {
    // The tap and the auto-play press may both come; the prize is asked for once.
    if (collected_ || !row_ || !waitingCollectPrize_) return;
    // Nothing clears this flag again, so one dialog collects at most one prize.
    collected_ = true;
    SetActive(collect_.Get(), false);
    AnalyticsLogger::LogEvent(fmt::format("CC_CardSetCollected_{}", row_->id()));
    // Paid and marked in one save before anything shows, so a kill from here on pays nothing
    // twice.
    std::vector<AssetItem> rewards = CardCollectManager::Instance().CollectSetPrize(setIndex_);
    engine::Handle<DlgCardSetDetail> self(this);
    // The single way out of the lock. The congratulation dialog gets it as its close callback;
    // with no rewards, no dialog manager or a dialog that fails to open, it is called directly, as
    // the player would otherwise stay locked in.
    auto after = [self] {
        if (DlgCardSetDetail* dialog = self.Get()) dialog->AfterPrize();
    };
    DialogManager* dialogs = DialogManager::Instance();
    auto data = std::make_shared<DlgCongratulationData>(DlgCongratulationData{rewards, after});
    if (rewards.empty() || !dialogs ||
        !dialogs->OpenDialog<DlgCongratulation>(data, DialogPriority::High))
        after();
}

// Undoes the presentation and unlocks the dialog. The header returns to its old parent before its
// scale and saved position are restored.
void DlgCardSetDetail::AfterPrize() {
    SetActive(prizeBg_.Get(), false);
    if (CardSetLobbyItem* header = header_.Get()) {
        engine::Node& node = header->GetNode();
        if (engine::Node* top = top_.Get()) node.SetParent(top, true);
        node.Rect().SetUniformScale(kHeaderScale);
        node.Rect().SetPosition(headerWorld_);
        header->ShowDoneFlag();
    }
    // Cleared before ShowPrize, which skips the prize node while the flag is set and would leave
    // it under the backdrop.
    waitingCollectPrize_ = false;
    SetActive(close_.Get(), true);
    ShowPaging();
    ShowPrize();
    // Works only because the lock is already off; OnCloseClick returns at once while a prize is
    // waiting.
    if (BuildConfig::AutoPlay()) OnCloseClick();
}

// Acts on the set in row_, so it has to run before ReadSet replaces that row. The cache is saved
// before the change event is queued.
void DlgCardSetDetail::ClearNewFlags() {
    if (!row_) return;
    UserCacheData& cache = UserCacheData::Instance();
    cache.ClearNewFlags(cache.GetOrCreateCardSet(row_->id()));
    cache.Save();
    LumoEventBus::DispatchDeferred<EventID::OnCardCollectNewFlagChanged>();
}

// Moves by step sets and refuses to leave the range: from set 10 a step of 1 gives 11 and nothing
// happens. The set being left loses its new flags before the next one is read.
void DlgCardSetDetail::Page(int step) {
    if (waitingCollectPrize_) return;
    const int target = setIndex_ + step;
    if (target < 1 || target > kLastSetIndex) return;
    ClearNewFlags();
    if (!ReadSet(target)) return;
    if (CardSetLobbyItem* header = header_.Get()) header->SetItemData(*row_, setIndex_, false);
    if (CardSetDetailPage* page = page_.Get()) page->SetItemData(*row_, false);
    ShowPrize();
    ShowPaging();
}

void DlgCardSetDetail::OnPreviousClick() {
    if (setIndex_ >= 2) Page(-1);
}

void DlgCardSetDetail::OnNextClick() {
    if (setIndex_ < kLastSetIndex) Page(1);
}

void DlgCardSetDetail::OnCloseClick() {
    if (leaving_ || waitingCollectPrize_) return;
    // Set before the ad is asked for, so further taps while it shows do not start another.
    leaving_ = true;
    engine::Handle<DlgCardSetDetail> self(this);
    InterstitialAdBehaviour::ShowThen(InterstitialScene::CCDetailEnd, "CCDetailEnd", [self] {
        DlgCardSetDetail* dialog = self.Get();
        if (!dialog) return;
        // Runs before the new flags are cleared and before Close, so the callback cannot count on
        // either having happened.
        if (dialog->data_ && dialog->data_->onClosed) dialog->data_->onClosed();
        dialog->ClearNewFlags();
        dialog->Close(nullptr);
    });
}

void DlgCardSetDetail::OnGetPacksClick() {
    if (DialogManager* dialogs = DialogManager::Instance())
        dialogs->OpenDialog<DlgShop>({}, DialogPriority::Low);
}

}  // namespace quillo
