#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quillo {

// The toast's text on its dark plate (an Image on the same node, when the template has one): it
// pops in at a start height, rises to an end height, holds and fades out (3.6 s in all). A new
// toast completes the running one at once and takes its place.
class ToastTipAnimation final : public engine::Component {
public:
    static constexpr float kPopSeconds = 0.1f;
    static constexpr float kRiseSeconds = 2;
    static constexpr float kHoldSeconds = 1;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kPlateAlpha = 1;

    void Open(const std::string& text, float startY, float endY);

    engine::Text* Label() const { return label_.Get(); }
    bool IsPlaying() const { return sequence_.IsActive(); }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Handle<engine::Text> label_;
    engine::Handle<engine::Image> plate_;
    engine::Sequence sequence_;
};

}  // namespace quillo
