#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/config/TbTables.h"
#include "game/frame/startup/AssetGroup.h"

namespace quillo {

class CardSetDetailItem;

// One card place of the pack opening: a card back that flips to the card, then flies out as a
// new card towards the collection's icon, or bursts into its crowns. Main thread only.
class UnwrappedCard final : public engine::Component {
public:
    static constexpr std::string_view kCrownAddress = "CardCollect_CrownImage";

    struct AnimationCount {
        int count = 0;
        bool crowns = false;
    };

    // Activates the place with its back showing.
    void ShowCardBack();
    // Shows the place and flips the back over to the card.
    void DoUnwrapAnimation(const CardRow& card, bool collected, bool isNew);
    // A new card flies once; a duplicate sends one crown per crown level.
    AnimationCount GetAnimationCount() const;
    // New card: shrinks and moves to cardTarget (after the crowns' 1.5 s when crownsFirst), then
    // hides and runs onCardArrived. Duplicate: its crowns appear under crownParent around the
    // card and fly to crownTarget, each running onCrownArrived; the card shrinks away.
    void DoCardDisappearAnimation(engine::Node& crownParent, engine::Vector3 cardTarget,
                                  engine::Vector3 crownTarget, bool crownsFirst,
                                  std::function<void()> onCrownArrived,
                                  std::function<void()> onCardArrived);

    CardSetDetailItem* Item() const { return item_.Get(); }
    const std::vector<engine::Handle<engine::Node>>& Crowns() const { return crowns_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void FlyCrowns(engine::Node& crownParent, engine::Vector3 crownTarget,
                   const std::function<void()>& onCrownArrived);

    engine::Handle<engine::Node> back_;
    engine::Handle<CardSetDetailItem> item_;
    std::optional<CardRow> card_;
    bool isNew_ = false;
    std::vector<engine::Handle<engine::Node>> crowns_;
    AssetGroup assets_;
};

}  // namespace quillo
