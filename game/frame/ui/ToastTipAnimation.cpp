/*
 * Plays a toast as one tween sequence on its own node: scale up, rise, hold, fade. Open resets
 * scale, height and alpha before building the sequence, because the previous run leaves them at
 * their end values.
 */
#include "game/frame/ui/ToastTipAnimation.h"

#include <memory>
#include <utility>

#include "engine/core/Node.h"

namespace quillo {

void ToastTipAnimation::Awake() {
    engine::Text* label = GetNode().GetOrAddComponent<engine::Text>();
    label_ = label;
    // The plate under the text, drawn first on the same node.
    plate_ = GetNode().GetComponent<engine::Image>();
    // The tip floats over any screen, light or dark: it keeps a dark rim and shadow.
    if (!label->fontMaterial) {
        // Built only when the label has no material, so one set in the template is kept.
        auto rim = std::make_shared<engine::FontMaterial>();
        rim->name = "ToastRim";
        rim->outlineColor = {0.1f, 0.1f, 0.1f, 0.9f};
        rim->outlineWidth = 3;
        rim->underlayOffset = {0, -3};
        label->fontMaterial = std::move(rim);
    }
}

void ToastTipAnimation::Start() {
    GetNode().SetActive(false);
}

void ToastTipAnimation::Open(const std::string& text, float startY, float endY) {
    engine::Text* label = label_.Get();
    if (!label) return;
    label->text = text;
    // Completing the old sequence applies its end values, alpha 0 and scale 0. It must therefore
    // come before the resets below, or it would hide the new toast.
    sequence_.Kill(true);
    engine::Node& tip = GetNode();
    tip.SetActive(true);
    label->color.a = 1;
    engine::Image* plate = plate_.Get();
    if (plate) plate->color.a = kPlateAlpha;
    engine::RectTransform& rect = tip.Rect();
    rect.SetUniformScale(0);
    engine::Vector3 at = rect.LocalPosition();
    rect.SetLocalPosition({at.x, startY, at.z});

    engine::Handle<engine::Node> self(&tip);
    sequence_ = engine::NewSequence();
    sequence_.Append(engine::DoScale(tip, 1, kPopSeconds))
        .Append(engine::DoLocalMoveY(tip, endY, kRiseSeconds))
        .AppendInterval(kHoldSeconds)
        .Append(engine::DoFade(*label, 0, kFadeSeconds));
    // Join runs the plate's fade alongside the step appended last, the label's fade, so this line
    // must directly follow it.
    if (plate) sequence_.Join(engine::DoFade(*plate, 0, kFadeSeconds));
    sequence_.SetIgnoreTimeScale(true).SetLink(tip).OnComplete([self] {
        // The finished tip is hidden by zero scale while its node stays active.
        if (engine::Node* node = self.Get()) node->Rect().SetUniformScale(0);
    });
}

}  // namespace quillo
