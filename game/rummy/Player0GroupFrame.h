#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"
#include "game/rummy/rules/CardGroup.h"
#include "game/rummy/rules/GameModel.h"

namespace engine {
class Canvas;
class Node;
class Text;
}  // namespace engine

namespace quillo {

// The frame drawn with one sequence or set of the human's hand, with its life tip in the child
// "TmpText". It draws with its own sorting order, above its group's cards.
class Player0GroupFrame : public engine::Component {
public:
    static constexpr std::string_view TipFirstLife = "First Life";
    static constexpr std::string_view TipSecondLife = "Second Life";
    static constexpr std::string_view TipLife = "Life";
    static constexpr std::string_view TipSet = "Set";

    // Shown for a group now.
    bool InUse = false;
    // Seq for sequence frames, Set for set frames.
    rummy::HandGroupType GroupType = rummy::HandGroupType::Seq;

    void UpdateSizeDelta(float width, float height);
    // Override sorting on, at that order.
    void UpdateOrder(int order);
    // The tip of a life; None leaves the text as it is.
    void SetTip(rummy::GroupLife life);
    void Show(bool shown);
    // Moves the frame to a world position, replacing the move of a group that held it before;
    // the move dies with `owner`.
    void MoveTo(engine::Vector3 worldPosition, float duration, engine::Node& owner);

    int SortingOrder() const;
    engine::Text* TipText() const { return tipText_.Get(); }

protected:
    void Awake() override;

private:
    engine::Handle<engine::Canvas> canvas_;
    engine::Handle<engine::Text> tipText_;
    engine::Tween move_;
};

}  // namespace quillo
