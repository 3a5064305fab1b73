#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "game/data/AssetItem.h"
#include "game/data/GoodsItemUI.h"
#include "game/frame/dialogs/DialogBehaviour.h"
#include "game/frame/ui/LumoButton.h"

namespace quillo {

// The argument of DlgCongratulation: goods already added to the wallet, shown in list order.
struct DlgCongratulationData {
    std::vector<AssetItem> rewards;
    // Run once the dialog has closed; may be empty.
    std::function<void()> onClose;
};

// Shows the goods the player just received, one big or up to nine in three rows, and closes on
// a tap anywhere after its first second. Grants nothing itself. Main thread only.
class DlgCongratulation final : public DialogBehaviour {
public:
    static constexpr std::string_view kAddress = "Common_DialogCongratulation";
    static constexpr int kSlotCount = 9;
    static constexpr float kTapDelay = 1;
    static constexpr float kAutoPlayDelay = 3;

    // The back key is not an answer here.
    void OnBackEventEnter() override {}

protected:
    void Awake() override;
    void Start() override;

private:
    void Layout(const std::vector<AssetItem>& rewards);
    void OnBgClick();

    engine::Handle<GoodsItemUI> goodsItem_;
    std::array<engine::Handle<GoodsItemUI>, kSlotCount> slots_;
    std::array<engine::Handle<engine::Node>, 5> groups_;  // OneReward ManyRewards Row1 Row2 Row3
    engine::Handle<LumoButton> bgButton_;
    std::function<void()> onClose_;
    bool closing_ = false;
};

}  // namespace quillo
