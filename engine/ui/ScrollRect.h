#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// Scrolls a content rectangle inside a viewport by dragging (and the mouse wheel), with
// inertia after release and elastic or clamped edges. Positions are in the viewport's units;
// normalised positions run 0 (left / bottom) to 1 (right / top).
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;
    // Content units per second; while dragging, an average of the recent motion, so at the
    // release it is the speed the content was thrown with.
    Vector2 velocity;
    UiEvent<Vector2> onValueChanged;

    Node* GetContent() const { return content_.Get(); }
    void SetContent(Node* content) { content_ = content; }
    // The node whose rectangle is the visible window; the scroll rect's own node when unset.
    Node* GetViewport() const;
    void SetViewport(Node* viewport) { viewport_ = viewport; }

    Vector2 NormalizedPosition();
    void SetNormalizedPosition(Vector2 value);
    float HorizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value) { SetNormalized(0, value); }
    float VerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value) { SetNormalized(1, value); }

    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 Size() const { return max - min; }
    };
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalized(int axis, float value);
    float Normalized(int axis);

    Handle<Node> content_;
    Handle<Node> viewport_;
    Bounds viewBounds_{};
    Bounds contentBounds_{};
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    Vector2 prevPosition_;
    bool dragging_ = false;
    bool hasPrev_ = false;
};

}  // namespace engine
