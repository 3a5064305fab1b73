#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "game/data/PrizeItem.h"

namespace engine {
class Text;
}

namespace quillo {

class GoodsItemUI;

// The progress chest's bar on the lobby's first page: the steps shown so far and the prize. Each
// lobby entry it catches up with the levels passed; a full chest pays its prize in the same save
// that starts the next chest, then shakes and shows the congratulation. Main thread only.
class ProgressChestUI final : public engine::Component {
public:
    static constexpr float kFullWidth = 352;
    static constexpr float kFillTime = 1;
    static constexpr float kShakeTime = 1;
    static constexpr int kCongratulationPriority = 5;

    // Catches up with the levels passed; `done` runs when the bar, and an opening if one was due,
    // are finished (posted to the next update when nothing changed).
    void UpdateProgress(std::function<void()> done);

    float BarWidth() const;
    GoodsItemUI* PrizeWidget() const { return prizeWidget_.Get(); }
    const PrizeItem& Prize() const { return prize_; }

protected:
    void Awake() override;
    void Start() override;

private:
    void EnsureStarted();
    void Refresh();
    void SetWidth(float width);
    void OpenChest(PrizeItem prize, std::function<void()> done);

    engine::Handle<engine::Node> mask_;
    engine::Handle<GoodsItemUI> prizeWidget_;
    engine::Handle<engine::Text> progressText_;
    PrizeItem prize_;
    engine::Tween fill_;
    engine::Tween shake_;
    bool started_ = false;
};

}  // namespace quillo
