#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/TbTables.h"
#include "game/data/GoodsItemUI.h"
#include "game/frame/startup/AssetGroup.h"
#include "game/frame/ui/LumoButton.h"

namespace quillo {

// One product cell of the shop: the row's icon, its coins and card packs, and the store's price
// on the button that buys it. Before the store is ready the price reads "Loading" and the button
// is off; a ready store listing no price for the row leaves the price empty and the button off.
// Main thread only.
class ShopProductItem final : public engine::Component {
public:
    static constexpr const char* kLoadingText = "Loading";

    // Binds the cell's children (once; a cell made inside an inactive tree has not woken yet);
    // false when one is missing, and such a cell is left out of the shop.
    bool Bind();
    bool Bound() const { return bound_; }
    // Keeps the row and shows it after the next frame.
    void SetItemData(const ShopRow& row);
    const std::optional<ShopRow>& Row() const { return row_; }

    LumoButton* PriceButton() const { return priceButton_.Get(); }
    engine::Text* PriceText() const { return priceText_.Get(); }
    GoodsItemUI* CoinGoods() const { return coinGoods_.Get(); }
    GoodsItemUI* PackGoods() const { return packGoods_.Get(); }
    engine::Image* Icon() const { return icon_.Get(); }

protected:
    void Awake() override { Bind(); }
    void OnDestroy() override { assetGroup_.ReleaseAll(); }

private:
    void Refresh();
    void OnPriceClick();

    engine::Handle<LumoButton> priceButton_;
    engine::Handle<engine::Text> priceText_;
    engine::Handle<GoodsItemUI> coinGoods_;
    engine::Handle<GoodsItemUI> packGoods_;
    engine::Handle<engine::Image> icon_;
    std::optional<ShopRow> row_;
    bool bound_ = false;
    AssetGroup assetGroup_;
};

}  // namespace quillo
