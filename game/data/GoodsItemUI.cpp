/*
 * Binds the icon and count components when first needed, then fills both from a goods id and a
 * count.
 */
#include "game/data/GoodsItemUI.h"

#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "game/data/GoodsManager.h"

namespace quillo {

void GoodsItemUI::Awake() {
    Bind();
}

void GoodsItemUI::Bind() {
    // Only empty handles are filled, so repeated calls keep what is bound and retry what was not
    // found.
    if (!icon_) icon_ = GetComponent<engine::Image>();
    if (!countText_) {
        if (engine::Node* count = GetNode().Find("TmpCount")) {
            countText_ = count->GetOrAddComponent<NumberText>();
        }
    }
}

void GoodsItemUI::BindData(std::int32_t goodsId, std::int64_t count) {
    // A widget filled before its node first showed has not woken yet.
    Bind();
    if (NumberText* text = countText_.Get()) {
        text->SetNumber(count, goodsId == GoodsId::Coin ? "" : kOtherGoodsPrefix, true);
    }
    std::string image = GoodsManager::Instance().GetGoodsImage(goodsId);
    // Stays null for goods without an image, which clears the icon of an earlier binding.
    std::shared_ptr<engine::Sprite> sprite;
    if (!image.empty()) sprite = assetGroup_.LoadAssetSync<engine::Sprite>(image).Result();
    if (engine::Image* icon = icon_.Get()) icon->sprite = sprite;
}

}  // namespace quillo
