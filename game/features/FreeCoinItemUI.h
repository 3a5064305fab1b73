#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/config/rows/ConfigEnums.h"
#include "game/data/GoodsItemUI.h"
#include "game/data/PrizeItem.h"
#include "game/features/FreeCoinManager.h"
#include "game/frame/ui/LumoButton.h"
#include "game/frame/ui/LumoCountDown.h"

namespace quillo {

// One reward cell of the free-coins dialog: the free reward on its timer or one of the four
// video rewards, drawn by its state. Collecting asks FreeCoinManager to pay and shows what it
// paid. Main thread only.
class FreeCoinItemUI final : public engine::Component {
public:
    void Initialize(int number, FreeCoinLevel level, std::int32_t id);
    void UpdateUI();

    FreeCoinLevel Level() const { return level_; }
    std::int32_t Id() const { return id_; }
    int Number() const { return number_; }
    const PrizeItem& Prize() const { return prize_; }
    FreeCoinRewardState State() const;
    LumoButton* CollectButton() const { return collectButton_.Get(); }

protected:
    void Awake() override;
    void Start() override { UpdateUI(); }
    void OnDestroy() override;

private:
    void Bind();
    void OnCollect();
    void OnFreeCountDownEnd();
    static void ShowReward(const PrizeItem& prize);
    engine::Node* Child(const char* name) const;
    void Show(const char* name, bool shown) const;

    FreeCoinLevel level_ = FreeCoinLevel::Level1;
    std::int32_t id_ = 0;
    int number_ = 0;
    PrizeItem prize_;
    bool bound_ = false;
    bool videoPending_ = false;
    engine::Handle<LumoButton> collectButton_;
    engine::Handle<LumoCountDown> countDown_;
    engine::Handle<GoodsItemUI> goods_;
    engine::Handle<engine::Text> numberText_;
};

}  // namespace quillo
