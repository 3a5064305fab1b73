/*
 * Derives a node's size, position and matrices from its anchors, pivot and offsets on each call,
 * with nothing cached. Sizes depend on the parent's size, so a query climbs to the root, where the
 * parent rectangle is empty. Setters turn their target back into the stored fields.
 */
#include "engine/core/RectTransform.h"

#include "engine/core/Node.h"

namespace engine {

Rect RectTransform::ParentRect() const {
    Node* parent = node_.Parent();
    if (!parent) return {};
    return parent->Rect().LocalRect();
}

Vector2 RectTransform::Size() const {
    Vector2 parentSize = ParentRect().Size();
    // With a parent 400 wide, anchors at 0.25 and 0.75 and a sizeDelta of 20, the width is 400 *
    // 0.5 + 20 = 220.
    return Vector2::Scale(parentSize, anchorMax - anchorMin) + sizeDelta;
}

Rect RectTransform::LocalRect() const {
    Vector2 size = Size();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector3 RectTransform::LocalPosition() const {
    Rect parent = ParentRect();
    Vector2 anchor{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
                   anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    Vector2 reference = parent.Min() + Vector2::Scale(parent.Size(), anchor);
    return {reference + anchoredPosition, localZ};
}

void RectTransform::SetLocalPosition(Vector3 position) {
    Vector3 current = LocalPosition();
    // Only the difference is added: the anchor reference point is the same before and after, so it
    // cancels out.
    anchoredPosition += position.XY() - current.XY();
    localZ = position.z;
}

Vector2 RectTransform::OffsetMin() const {
    return anchoredPosition - Vector2::Scale(sizeDelta, pivot);
}

Vector2 RectTransform::OffsetMax() const {
    return anchoredPosition + Vector2::Scale(sizeDelta, Vector2{1, 1} - pivot);
}

// Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5, sizeDelta
// 100 and position 0, changing the offset from -50 to -30 gives size 80 and position 10, so
// OffsetMax stays 50.
void RectTransform::SetOffsetMin(Vector2 offset) {
    Vector2 delta = offset - OffsetMin();
    sizeDelta -= delta;
    anchoredPosition += Vector2::Scale(delta, Vector2{1, 1} - pivot);
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    Vector2 delta = offset - OffsetMax();
    sizeDelta += delta;
    anchoredPosition += Vector2::Scale(delta, pivot);
}

Affine2 RectTransform::LocalMatrix() const {
    return Affine2::FromTRS(LocalPosition(), localEulerAngles.z, localScale);
}

Affine2 RectTransform::LocalToWorld() const {
    Affine2 m = LocalMatrix();
    // Each ancestor multiplies from the left, so a point passes through the node's own matrix
    // first and the root's last.
    for (Node* p = node_.Parent(); p; p = p->Parent()) m = p->Rect().LocalMatrix() * m;
    return m;
}

Vector3 RectTransform::Position() const {
    return LocalToWorld().Apply({});
}

void RectTransform::SetPosition(Vector3 world) {
    Node* parent = node_.Parent();
    // The pivot's position is expressed in the parent's space, so the parent's inverse is used,
    // not the node's own.
    Vector3 local = parent ? parent->Rect().InverseTransformPoint(world) : world;
    SetLocalPosition(local);
}

Vector3 RectTransform::LossyScale() const {
    Vector3 s = localScale;
    for (Node* p = node_.Parent(); p; p = p->Parent()) {
        const Vector3& ps = p->Rect().localScale;
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

// The sum is not wrapped: 350 under 20 gives 370.
float RectTransform::WorldRotationZ() const {
    float z = localEulerAngles.z;
    for (Node* p = node_.Parent(); p; p = p->Parent()) z += p->Rect().localEulerAngles.z;
    return z;
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Rect r = LocalRect();
    Affine2 m = LocalToWorld();
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}),
            m.Apply({r.x + r.width, r.y + r.height}), m.Apply({r.x + r.width, r.y})};
}

}  // namespace engine
