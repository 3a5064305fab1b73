/*
 * Fills a shop cell from a product row and starts the purchase when its price is clicked.
 * SetItemData stores the row and posts a Refresh for later; Refresh binds the children if that has
 * not happened yet, then shows goods, icon and price. The price and the button's state come from
 * the store's product list, matched by the row's product id, while the rest comes from the row.
 */
#include "game/features/ShopProductItem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/data/GoodsManager.h"
#include "game/features/InAppPurchaseManager.h"
#include "game/features/ShopManager.h"
#include "game/frame/events/MainThreadDispatcher.h"
#include "game/frame/ui/NodeLookup.h"

namespace quillo {

bool ShopProductItem::Bind() {
    if (bound_) return true;
    engine::Node& root = GetNode();
    engine::Node* button = FindRequired(root, "PriceButton", "ShopProductItem");
    engine::Node* price = FindRequired(root, "TmpPrice", "ShopProductItem");
    engine::Node* coins = FindRequired(root, "CoinGoods", "ShopProductItem");
    engine::Node* packs = FindRequired(root, "PackGoods", "ShopProductItem");
    engine::Node* icon = FindRequired(root, "ImageIcon", "ShopProductItem");
    // Leaves before a field is set, and bound_ stays false, so a later call tries again.
    if (!button || !price || !coins || !packs || !icon) return false;
    priceButton_ = button->GetOrAddComponent<LumoButton>();
    priceText_ = price->GetComponent<engine::Text>();
    coinGoods_ = coins->GetOrAddComponent<GoodsItemUI>();
    packGoods_ = packs->GetOrAddComponent<GoodsItemUI>();
    icon_ = icon->GetComponent<engine::Image>();
    if (!priceText_ || !icon_) {
        engine::LogError("ShopProductItem: {} has no price text or no icon image", root.Name());
        return false;
    }
    // From here on Bind returns early, which keeps the button at one listener; a second one would
    // start two purchases for one click.
    bound_ = true;
    engine::Handle<ShopProductItem> self(this);
    priceButton_->onClick.AddListener(*this, [self] {
        if (ShopProductItem* cell = self.Get()) cell->OnPriceClick();
    });
    return true;
}

void ShopProductItem::SetItemData(const ShopRow& row) {
    // A copy, so the cell does not depend on the table's lifetime. Refresh reads row_ when it
    // runs, so after two quick calls both refreshes show the later row.
    row_ = row;
    engine::Handle<ShopProductItem> self(this);
    MainThreadDispatcher::PostAfterNextFrame(
        [self] {
            if (ShopProductItem* cell = self.Get()) cell->Refresh();
        },
        DestroyToken());
}

void ShopProductItem::Refresh() {
    if (!Bind() || !row_) return;
    const ShopRow& row = *row_;
    bool coins = false, packs = false;
    for (const GoodsItem& goods : row.goodsItems()) {
        if (goods.goodsId() == GoodsId::Coin) {
            coinGoods_->BindData(GoodsId::Coin, goods.num());
            coins = true;
        } else if (goods.goodsId() >= GoodsId::CardPackFirst &&
                   goods.goodsId() <= GoodsId::CardPackLast) {
            packGoods_->BindData(goods.goodsId(), goods.num());
            packs = true;
        }
    }
    // Set both ways, so a cell given a new row hides a kind of goods that the row lacks.
    coinGoods_->GetNode().SetActive(coins);
    packGoods_->GetNode().SetActive(packs);
    if (!row.imageName().empty()) {
        // When the sprite cannot be loaded, the icon keeps the image it had.
        if (auto sprite = assetGroup_.LoadAssetSync<engine::Sprite>(row.imageName()).Result()) {
            icon_->sprite = sprite;
        } else {
            engine::LogError("ShopProductItem: no sprite \"{}\" for shop row {}", row.imageName(),
                             row.id());
        }
    }
    const InAppPurchaseManager& store = InAppPurchaseManager::Instance();
    if (!store.IsInitialized()) {
        priceButton_->SetInteractable(false);
        priceText_->SetText(kLoadingText);
        return;
    }
    const auto& infos = store.ProductInfos();
    auto info = std::ranges::find(infos, row.iapid(), &IAPProductInfo::productId);
    const std::string price = info == infos.end() ? std::string() : info->priceText;
    // A product the ready store does not list cannot be bought: no price, no button.
    priceButton_->SetInteractable(!price.empty());
    priceText_->SetText(price);
}

// Takes the row at the time of the click, so the listener added in Bind serves whatever row the
// cell holds by then.
void ShopProductItem::OnPriceClick() {
    if (row_) ShopManager::Instance().BuyProduct(row_->iapid());
}

}  // namespace quillo
