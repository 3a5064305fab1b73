#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Tween.h"
#include "game/config/TbTables.h"
#include "game/data/GoodsItemUI.h"
#include "game/data/PrizeItem.h"
#include "game/frame/ui/LumoButton.h"

namespace quillo {

enum class DailyBonusItemState { Closed = 0, Claimed = 1, Opened = 2, Closing = 3 };

// One card of the daily bonus: its back, its two faces and its prize, with the flip, open, close
// and shuffle animations. Only a Closed card takes taps; the dialog decides what a tap does.
// Main thread only.
class DailyBonusItem final : public engine::Component {
public:
    static constexpr float kOpenScale = 0.9f;
    static constexpr float kTurnTime = 0.2f;

    std::function<void(DailyBonusItem&)> onTap;

    void BindData(const DailyBonusRow* row, bool claimed, bool opened);
    void SetState(DailyBonusItemState state);
    // Claimed, still drawn as it was until the flip turns it.
    void MarkClaimed();
    void DoFlipAnimation(std::function<void()> onComplete);
    void DoOpenAnimation(float delay, std::function<void()> onComplete);
    void DoCloseAnimation();
    void DoShuffleAnimation(float delay);

    DailyBonusItemState State() const { return state_; }
    const PrizeItem& Prize() const { return prize_; }
    const DailyBonusRow* Row() const { return row_; }
    engine::Node* Content() const { return content_.Get(); }
    LumoButton* TapTarget() const { return back_.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override { animation_.Kill(); }

private:
    void Bind();
    void Redraw();
    void Show(const engine::Handle<engine::Node>& node, bool shown) const;
    engine::Sequence NewAnimation();

    const DailyBonusRow* row_ = nullptr;
    PrizeItem prize_;
    DailyBonusItemState state_ = DailyBonusItemState::Closed;
    bool bound_ = false;
    engine::Handle<engine::Node> content_, opened_, openClaimed_, shadow_;
    engine::Handle<LumoButton> back_;
    engine::Handle<GoodsItemUI> goods_;
    engine::Tween animation_;
};

}  // namespace quillo
