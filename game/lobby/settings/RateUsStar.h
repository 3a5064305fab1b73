#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Node;
}  // namespace engine

namespace quillo {

class DlgRateUs;
class LumoButton;

// One star of the rating dialog: "ImageFull" or "ImageEmpty" shows, and "ImageButton" tells the
// dialog its index. Main thread only.
class RateUsStar final : public engine::Component {
public:
    void Init(DlgRateUs& dialog, int index);
    void FillStar(bool full);

    bool IsFull() const { return full_; }
    LumoButton* Button() const { return button_.Get(); }

protected:
    void Awake() override;

private:
    engine::Handle<DlgRateUs> dialog_;
    engine::Handle<engine::Node> imageFull_;
    engine::Handle<engine::Node> imageEmpty_;
    engine::Handle<LumoButton> button_;
    int index_ = 0;
    bool full_ = false;
};

}  // namespace quillo
