/*
 * Draws one exchange offer from a stored row and passes its purchase on. SetItemData has to come
 * before Start for the first drawing to show anything; a row set later needs a call to Refresh.
 * From then on OnRedundantCrownNumChanged updates the button alone, since a change of crowns
 * leaves the goods and the price as they are.
 */
#include "game/features/ExchangeItem.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/NumberText.h"
#include "game/data/GoodsManager.h"
#include "game/features/CardCollectManager.h"
#include "game/features/DlgCongratulation.h"
#include "game/features/ExchangeButton.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/ui/NodeLookup.h"

namespace quillo {
namespace {

constexpr std::string_view kOwner = "ExchangeItem";

}  // namespace

void ExchangeItem::Awake() {
    engine::Node& root = GetNode();
    if (engine::Node* goods = FindRequired(root, "ImageGoods", kOwner))
        goods_ = goods->GetOrAddComponent<engine::Image>();
    if (engine::Node* number = FindRequired(root, "TmpGoodsNumber", kOwner))
        goodsNumber_ = number->GetOrAddComponent<NumberText>();
    if (engine::Node* price = FindRequired(root, "TmpCrownPrice", kOwner))
        price_ = price->GetOrAddComponent<engine::Text>();
    if (engine::Node* button = FindRequired(root, "ImageButton", kOwner)) {
        button_ = button->GetOrAddComponent<ExchangeButton>();
        // The listener holds a handle, so a click that arrives after the item is gone does
        // nothing.
        engine::Handle<ExchangeItem> self(this);
        button_.Get()->onClick.AddListener(*this, [self] {
            if (ExchangeItem* item = self.Get()) item->OnButtonClick();
        });
    }
}

void ExchangeItem::Start() {
    crownListener_ = LumoEventBus::Instance().AddListener<EventID::OnRedundantCrownNumChanged>(
        this, &ExchangeItem::RefreshButton);
    Refresh();
}

void ExchangeItem::OnDestroy() {
    // Null when the item is destroyed before Start has subscribed.
    if (crownListener_) crownListener_->Unregister();
    assets_.ReleaseAll();
}

void ExchangeItem::Refresh() {
    if (!row_) return;
    const std::int32_t goodsId = row_->goods().goodsId();
    if (NumberText* number = goodsNumber_.Get())
        number->SetNumber(row_->goods().num(), goodsId == 1001 ? "" : "x", true);
    if (engine::Image* image = goods_.Get()) {
        image->sprite =
            assets_.LoadAssetSync<engine::Sprite>(GoodsManager::Instance().GetGoodsImage(goodsId))
                .Result();
        image->preserveAspect = true;
    }
    if (engine::Text* price = price_.Get()) price->SetText(std::to_string(row_->costCrowns()));
    RefreshButton();
}

// Equality is enough: at a price of 50, 50 spare crowns enable the button and 49 grey it. The
// event can arrive before a row is set, hence the test of row_.
void ExchangeItem::RefreshButton() {
    if (ExchangeButton* button = button_.Get(); button && row_)
        button->SetInteractable(CardCollectManager::Instance().GetSpareCrowns() >=
                                row_->costCrowns());
}

void ExchangeItem::OnButtonClick() {
    if (!row_) return;
    // ExchangeCrowns has the last word, as no crowns are counted here; an empty result ends the
    // click without a dialog.
    const std::optional<AssetItem> bought =
        CardCollectManager::Instance().ExchangeCrowns(row_->id());
    if (!bought) return;
    if (DialogManager* dialogs = DialogManager::Instance())
        dialogs->OpenDialog<DlgCongratulation>(
            std::make_shared<DlgCongratulationData>(DlgCongratulationData{{*bought}, nullptr}),
            DialogPriority::High);
}

}  // namespace quillo
