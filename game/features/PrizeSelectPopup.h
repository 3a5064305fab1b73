#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "game/data/GoodsItemUI.h"
#include "game/data/PrizeItem.h"
#include "game/frame/startup/AssetGroup.h"
#include "game/frame/ui/LumoButton.h"
#include "game/frame/ui/LumoToggle.h"

namespace quillo {

// The wheel's prize popup: the won prize, doubled for a video while the toggle is on. Collecting
// asks LuckyWheelManager to pay and shows what it paid. Main thread only.
class PrizeSelectPopup final : public engine::Component {
public:
    static constexpr const char* kNoticeText = "Watch a video to get double rewards.";

    // What the dialog does once the congratulation of a collected prize closes.
    struct Holder {
        std::function<void()> onCollected;
    };

    void ShowPopup(const PrizeItem& prize, std::shared_ptr<Holder> holder);
    void HidePopup();

    bool Doubled() const;
    const PrizeItem& Prize() const { return prize_; }
    LumoToggle* Toggle() const { return toggle_.Get(); }
    LumoButton* CollectButton() const { return button_.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Bind();
    void Redraw();
    void OnCollectClick();
    void WatchVideo();
    void GrantPrize(bool doubled);

    PrizeItem prize_;
    std::shared_ptr<Holder> holder_;
    bool bound_ = false;
    bool videoPending_ = false;
    engine::Handle<engine::Node> imageAd_;
    engine::Handle<LumoToggle> toggle_;
    engine::Handle<engine::Image> multiple_;
    engine::Handle<GoodsItemUI> goods_;
    engine::Handle<LumoButton> button_;
    AssetGroup assets_;
};

}  // namespace quillo
