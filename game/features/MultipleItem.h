#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quillo {

// One slot of the multiplier bar: its image and the "X2" label on child "TmpValue".
class MultipleItem final : public engine::Component {
public:
    void BindData(float multiplier);
    float Multiplier() const { return multiplier_; }
    engine::Image* GetImage() const { return image_.Get(); }

protected:
    void Awake() override;

private:
    engine::Handle<engine::Image> image_;
    engine::Handle<engine::Text> label_;
    float multiplier_ = 1;
};

}  // namespace quillo
