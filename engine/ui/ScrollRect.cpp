/*
 * Scrolls a content node within a viewport by drag, wheel and inertia. Decisions rest on two
 * cached boxes in the viewport's local space, so UpdateBounds has to run before CalculateOffset
 * reads them. A drag records its starting points, OnDrag places the content relative to them, and
 * LateUpdate estimates the speed meanwhile. After release, LateUpdate spends that speed and pulls
 * overstretched content back.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Host.h"
#include "engine/core/Node.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Turns an overshoot into a smaller visible one that approaches the view size but never reaches
// it. In a view of 400, an overshoot of 200 gives k = 1 - 1 / 1.275, about 0.216, and so about 86.
// The sign is kept.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    float k = 1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1);
    return k * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped spring towards target, as a scroll view's edges pull back.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // The floor keeps a zero smoothing time from dividing by zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for long frames too, so a large dt does not
    // make the spring blow up.
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step reached or passed the target from either side; the value then stops there
    // and the speed becomes 0.
    if ((target - current > 0) == (out > target)) {
        out = target;
        speed = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

}  // namespace

// Falls back to the scroll view's own node, so the result is never null.
Node* ScrollRect::GetViewport() const {
    Node* v = viewport_.Get();
    return v ? v : &GetNode();
}

void ScrollRect::UpdateBounds() {
    Node* view = GetViewport();
    engine::Rect r = view->Rect().LocalRect();
    viewBounds_ = {r.Min(), r.Max()};
    Node* content = content_.Get();
    if (!content) {
        // Equal boxes make CalculateOffset find nothing to correct.
        contentBounds_ = viewBounds_;
        return;
    }
    Affine2 toView = view->Rect().WorldToLocal() * content->Rect().LocalToWorld();
    engine::Rect c = content->Rect().LocalRect();
    Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 hi{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    // All four corners are transformed, so rotated or scaled content still gets a box that
    // encloses it.
    for (Vector2 p :
         {c.Min(), Vector2{c.x, c.y + c.height}, c.Max(), Vector2{c.x + c.width, c.y}}) {
        Vector3 q = toView.Apply({p.x, p.y, 0});
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    contentBounds_ = {lo, hi};
    // Content smaller than the view counts as view-sized, grown around its pivot, so it rests
    // where its pivot puts it.
    Vector2 pivot = content->Rect().pivot;
    for (int axis = 0; axis < 2; ++axis) {
        float excess = At(viewBounds_.Size(), axis) - At(contentBounds_.Size(), axis);
        if (excess > 0) {
            // A view of 300 with content of 100 has an excess of 200; a pivot of 1 puts it all
            // below, so the content rests at the top.
            At(contentBounds_.min, axis) -= excess * At(pivot, axis);
            At(contentBounds_.max, axis) += excess * (1 - At(pivot, axis));
        }
    }
}

// Returns the correction needed if the content moved by delta, or zero while it still covers the
// view. With a view of 0 to 300 and content of 0 to 900, a delta of 40 opens a gap on the left and
// gives -40. Content is at least view-sized after UpdateBounds, so gaps do not open on both sides
// at once. Differences up to 0.001 are ignored as rounding.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 min = contentBounds_.min + delta, max = contentBounds_.max + delta;
    if (horizontal) {
        float minOffset = viewBounds_.min.x - min.x, maxOffset = viewBounds_.max.x - max.x;
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (vertical) {
        float minOffset = viewBounds_.min.y - min.y, maxOffset = viewBounds_.max.y - max.y;
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    Node* content = content_.Get();
    if (!content) return;
    Vector2& current = content->Rect().anchoredPosition;
    // A locked axis keeps its current value, whatever the caller computed.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    // Listeners hear only of real moves.
    if (position == current) return;
    current = position;
    UpdateBounds();
    onValueChanged.Invoke(NormalizedPosition());
}

float ScrollRect::Normalized(int axis) {
    UpdateBounds();
    float content = At(contentBounds_.Size(), axis), view = At(viewBounds_.Size(), axis);
    float viewMin = At(viewBounds_.min, axis), contentMin = At(contentBounds_.min, axis);
    // Nothing is hidden, so the division below would be by zero; the answer is one end or the
    // other.
    if (content <= view) return viewMin > contentMin ? 1.0f : 0.0f;
    // 0 is the left or bottom end and 1 the right or top. With the view starting at 0, content of
    // 900 starting at -150 in a view of 300 gives 150 / 600 = 0.25.
    return (viewMin - contentMin) / (content - view);
}

void ScrollRect::SetNormalized(int axis, float value) {
    Node* content = content_.Get();
    if (!content) return;
    UpdateBounds();
    float hidden = At(contentBounds_.Size(), axis) - At(viewBounds_.Size(), axis);
    // The inverse of Normalized: 600 hidden and a value of 0.25 put the content's start 150 before
    // the view's.
    float targetMin = At(viewBounds_.min, axis) - value * hidden;
    float shift = targetMin - At(contentBounds_.min, axis);
    if (std::fabs(shift) <= 0.001f) return;
    Vector2& anchored = content->Rect().anchoredPosition;
    // Written directly rather than through SetContentAnchoredPosition, so an axis locked against
    // dragging can still be set from code.
    At(anchored, axis) += shift;
    UpdateBounds();
    onValueChanged.Invoke(NormalizedPosition());
}

float ScrollRect::HorizontalNormalizedPosition() {
    return Normalized(0);
}
float ScrollRect::VerticalNormalizedPosition() {
    return Normalized(1);
}
Vector2 ScrollRect::NormalizedPosition() {
    return {Normalized(0), Normalized(1)};
}
// The axes are set one after the other, so listeners may be called twice, the first time with only
// x changed.
void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalized(0, value.x);
    SetNormalized(1, value.y);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // Stops a glide and keeps its old speed out of the next drag's estimate.
    velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left || !IsActiveAndEnabled() || !content_) return;
    UpdateBounds();
    // Measured in the viewport, which stays put while the content moves under the pointer.
    pointerStartLocal_ = RectTransformUtility::ScreenPointToLocalPointInRectangle(
        GetViewport()->Rect(), data.position, data.pressEventCamera);
    contentStartPosition_ = content_->Rect().anchoredPosition;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || data.button != PointerButton::Left || !IsActiveAndEnabled() || !content_) {
        return;
    }
    Vector2 local = RectTransformUtility::ScreenPointToLocalPointInRectangle(
        GetViewport()->Rect(), data.position, data.pressEventCamera);
    UpdateBounds();
    // Computed from the drag's start instead of step by step, so errors do not add up and
    // returning the pointer returns the content.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // The cached bounds belong to the current position, so the offset is asked for the move away
    // from it.
    Vector2 offset = CalculateOffset(position - content_->Rect().anchoredPosition);
    position += offset;
    if (movementType == MovementType::Elastic) {
        // The offset has already brought the content back to the edge; this lets part of the
        // overshoot through again. Dragged 200 past the edge of a 400 view, it shows about 86.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.Size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.Size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    // The velocity is kept, and LateUpdate uses it for the glide.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!IsActiveAndEnabled() || !content_) return;
    UpdateBounds();
    // One wheel step moves by a line of about 30 units; a vertical-only view takes the
    // larger of the two axes.
    Vector2 delta = data.scrollDelta * 30.0f;
    delta.y = -delta.y;
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    } else if (horizontal && !vertical) {
        // A horizontal-only view takes the larger axis too, so an ordinary wheel can scroll it.
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content_->Rect().anchoredPosition - delta * scrollSensitivity;
    // Only clamped views are held at the edge here; an elastic one may overshoot and is pulled
    // back in LateUpdate.
    if (movementType == MovementType::Clamped) {
        position += CalculateOffset(position - content_->Rect().anchoredPosition);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity = {};
    // After enabling again, the first frame must not derive a speed from a position stored before.
    hasPrev_ = false;
}

void ScrollRect::LateUpdate() {
    Node* content = content_.Get();
    if (!content) return;
    UpdateBounds();
    // Unscaled time keeps scrolling independent of the game's time scale.
    float dt = GetHost().GetTime().UnscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && (offset.x != 0 || offset.y != 0 || velocity.x != 0 || velocity.y != 0)) {
        Vector2 position = content->Rect().anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            // The spring runs even with inertia off, so overstretched elastic content still
            // returns.
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(velocity, axis);
                At(position, axis) =
                    SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), speed,
                               elasticity, dt);
                // Speeds below 1 unit per second are cut to zero, which lets the motion end.
                if (std::fabs(speed) < 1) speed = 0;
                At(velocity, axis) = speed;
            } else if (inertia) {
                // The rate is the share of speed left after one second, so the decay does not
                // depend on the frame rate: a rate of 0.25 over 0.5 seconds leaves half.
                At(velocity, axis) *= std::pow(decelerationRate, dt);
                if (std::fabs(At(velocity, axis)) < 1) At(velocity, axis) = 0;
                At(position, axis) += At(velocity, axis) * dt;
            } else {
                At(velocity, axis) = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Cuts off the part of the step that would pull the content past the view's edge.
            position += CalculateOffset(position - content->Rect().anchoredPosition);
        }
        SetContentAnchoredPosition(position);
    }
    Vector2 now = content->Rect().anchoredPosition;
    if (dragging_ && inertia && hasPrev_ && dt > 0) {
        Vector2 fresh = (now - prevPosition_) / dt;
        // Blends the measured speed in over several frames, so one jerky frame does not decide the
        // throw. A dt of 0.02 weighs the new value by 0.2, and from 0.1 on it replaces the old
        // one.
        velocity = Vector2::Lerp(velocity, fresh, std::min(1.0f, dt * 10));
    }
    // Stored on frames without a drag as well, so a drag's first estimate starts from the previous
    // frame's position.
    prevPosition_ = now;
    hasPrev_ = true;
}

}  // namespace engine
