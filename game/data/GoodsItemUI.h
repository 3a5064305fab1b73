#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "game/config/NumberText.h"
#include "game/data/PrizeItem.h"
#include "game/frame/startup/AssetGroup.h"

namespace quillo {

// A goods icon (the image on its node) with its count on the child "TmpCount": coins as the
// plain grouped number, every other goods with "x" before it. The icons it loads are released
// when it is destroyed. Main thread only.
class GoodsItemUI final : public engine::Component {
public:
    static constexpr const char* kOtherGoodsPrefix = "x";

    void BindData(std::int32_t goodsId, std::int64_t count);
    void BindData(const PrizeItem& prize) { BindData(prize.goodsId, prize.Count()); }

    engine::Image* Icon() const { return icon_.Get(); }
    NumberText* CountText() const { return countText_.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override { assetGroup_.ReleaseAll(); }

private:
    void Bind();

    engine::Handle<engine::Image> icon_;
    engine::Handle<NumberText> countText_;
    AssetGroup assetGroup_;
};

}  // namespace quillo
