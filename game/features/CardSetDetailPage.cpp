/*
 * Fills a vertical grid with the cards of one set. SetItemData keeps the set and its table cards,
 * then builds or refreshes the list; Provide turns a row and column into one of those cards, reads
 * from the user cache whether it is collected and new, and passes that to the cell. It also gives
 * the cell callbacks that ask the dialog about a prize in progress and open the card's detail.
 */
#include "game/features/CardSetDetailPage.h"

#include <fmt/format.h>

#include <memory>

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/ListView.h"
#include "game/data/UserCacheData.h"
#include "game/features/CardCollectManager.h"
#include "game/features/CardSetDetailItem.h"
#include "game/features/DlgCardDetail.h"
#include "game/features/DlgCardSetDetail.h"
#include "game/frame/dialogs/DialogManager.h"

namespace quillo {

void CardSetDetailPage::Awake() {
    engine::ListView* list = GetNode().GetOrAddComponent<engine::ListView>();
    list->axis = engine::ListView::Axis::Vertical;
    // Has to match the kColumns that Provide multiplies by, or cells would show the wrong cards.
    list->lines = kColumns;
    list->cellSize = {200, 250};
    list->spacing = {16, 16};
    list->padding.top = 8;
    list->padding.left = 8;
    list->SetFactory(
        [this](engine::Node& content, const std::string& name) { return MakeCell(content, name); });
    list_ = list;
}

// Provide copies this handle into each cell's callback, so a cell filled before this call keeps
// the old dialog until it is provided again.
void CardSetDetailPage::SetDialog(DlgCardSetDetail* dialog) {
    dialog_ = dialog;
}

void CardSetDetailPage::OnDestroy() {
    assets_.ReleaseAll();
}

engine::Node* CardSetDetailPage::MakeCell(engine::Node& content, const std::string& name) {
    auto tree = assets_.LoadAssetSync<engine::Template>(CardSetDetailItem::kAddress);
    engine::Node* node = tree.Result() ? tree.InstantiateSync(&content) : nullptr;
    if (!node) {
        engine::LogError("CardSetDetailPage: \"{}\" could not be created",
                         CardSetDetailItem::kAddress);
        return nullptr;
    }
    node->SetName(name);
    return node;
}

void CardSetDetailPage::SetItemData(const CardSetRow& set, bool rebuild) {
    set_ = set;
    cards_ = CardCollectManager::Instance().GetCardsOfSet(set.id());
    if (static_cast<int>(cards_.size()) < CardCollectManager::kCardsPerSet)
        engine::LogWarning("CardSetDetailPage: set {} has {} cards in the table", set.id(),
                           cards_.size());
    engine::ListView* list = list_.Get();
    if (!list) return;
    // Only Init hands the list its cell count and provider, so a page's first call has to pass
    // rebuild as true.
    if (rebuild) {
        list->Init(kCells, [this](engine::ListView& view, int, int row, int column) {
            return Provide(view, row, column);
        });
    } else {
        list->RefreshAllShownItems();
    }
}

engine::Node* CardSetDetailPage::Provide(engine::ListView& view, int row, int column) {
    bool created = false;
    engine::Node* node = view.NewItem(fmt::format("row_{}_column_{}", row, column), &created);
    if (!node) return nullptr;
    // A set short of cards in the table shows what it has.
    const int cardIndex = row * kColumns + column;
    if (cardIndex >= static_cast<int>(cards_.size()) || !set_) {
        node->SetActive(false);
        return node;
    }
    // A reused cell may have been hidden for a shorter set, so it is switched on again.
    node->SetActive(true);
    CardSetDetailItem* item = node->GetOrAddComponent<CardSetDetailItem>();
    const CardRow& card = cards_[static_cast<std::size_t>(cardIndex)];
    bool collected = false, isNew = false;
    // A card without a record in the set keeps both flags false and is drawn grey without a
    // marker.
    for (const auto& have :
         UserCacheData::Instance().GetOrCreateCardSet(set_->id()).collected_cards())
        if (have.id() == card.id()) {
            collected = true;
            isNew = have.new_flag();
        }
    engine::Handle<DlgCardSetDetail> dialog = dialog_;
    item->waitingCollectPrize = [dialog] {
        DlgCardSetDetail* detail = dialog.Get();
        return detail && detail->WaitingCollectPrize();
    };
    item->openCardDetail = [](std::shared_ptr<DlgCardDetailData> data) {
        if (DialogManager* dialogs = DialogManager::Instance())
            dialogs->OpenDialog<DlgCardDetail>(std::move(data), DialogPriority::Low);
    };
    // Must precede SetItemData, which reads this flag to choose between a posted and an immediate
    // refresh. Passing clickable as true still leaves uncollected cards without a button, since
    // Refresh requires both.
    item->SetFirstCalled(created);
    item->SetItemData(card, collected, isNew, true);
    return node;
}

engine::Node* CardSetDetailPage::Cell(int index) const {
    engine::ListView* list = list_.Get();
    return list ? list->GetShownItem(index) : nullptr;
}

}  // namespace quillo
