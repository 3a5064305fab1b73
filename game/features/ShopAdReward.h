#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/config/NumberText.h"
#include "game/frame/ui/LumoButton.h"

namespace quillo {

// The shop's free-coins cell: coins for a rewarded video, a few times a day. It draws its amount
// when it starts; the coins and the day's count go through the ledger in one grant. Main thread
// only.
class ShopAdReward final : public engine::Component {
public:
    // The cell's amount for this opening of the shop; none leaves the cell off.
    using RewardDraw = std::function<std::optional<std::int64_t>()>;

    // Where the amount comes from: the free-coins table's shop level once free coins can draw
    // it. Until one is set the cell stays off.
    static void SetRewardDraw(RewardDraw draw) { Draw() = std::move(draw); }
    static bool HasRewardDraw() { return static_cast<bool>(Draw()); }
    // "shop-video:<day>:<count>": one key per video of the day.
    static std::string GrantKey(std::int64_t day, std::int32_t used);

    LumoButton* FreeButton() const { return freeButton_.Get(); }
    std::optional<std::int64_t> Amount() const { return amount_; }
    void Refresh();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static RewardDraw& Draw();
    void OnFreeClick();
    void OnEarned();

    engine::Handle<LumoButton> freeButton_;
    engine::Handle<NumberText> number_;
    std::optional<std::int64_t> drawn_;
    std::optional<std::int64_t> amount_;
    // A video was asked for and has not paid or closed yet.
    bool videoOn_ = false;
};

}  // namespace quillo
