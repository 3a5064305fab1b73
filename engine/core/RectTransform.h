#pragma once

#include <array>

#include "engine/core/Math.h"

namespace engine {

class Node;

// A node's placement in its parent's rectangle. The stored fields are public and plain; the
// derived ones (local position, offsets, world values) are computed from them on demand, so an
// edit is seen at once everywhere.
//
// The node's rectangle has size parentSize * (anchorMax - anchorMin) + sizeDelta; its pivot sits
// at anchoredPosition from the anchor point lerp(anchorMin, anchorMax, pivot) of the parent's
// rectangle. A node without a parent rectangle (the host root) counts it as zero-sized.
class RectTransform {
public:
    explicit RectTransform(Node& node) : node_(node) {}
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100, 100};
    float localZ = 0;
    // Degrees; only z turns a 2D node. Values past 360 are kept as given.
    Vector3 localEulerAngles{};
    Vector3 localScale = Vector3::One();

    // Size of the node's own rectangle, and the rectangle in local coordinates (pivot at 0).
    Vector2 Size() const;
    Rect LocalRect() const;

    // Position of the pivot in the parent's local space (x, y from the anchors; z = localZ).
    Vector3 LocalPosition() const;
    void SetLocalPosition(Vector3 position);

    // Lower-left and upper-right corners relative to their anchors.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);

    void SetUniformScale(float scale) { localScale = {scale, scale, scale}; }

    Affine2 LocalMatrix() const;
    Affine2 LocalToWorld() const;
    Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    // Product of the scales down from the root, and the sum of the z rotations.
    Vector3 LossyScale() const;
    float WorldRotationZ() const;

    // Bottom-left, top-left, top-right, bottom-right, in world space.
    std::array<Vector3, 4> GetWorldCorners() const;
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().Apply(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocal().Apply(world); }

private:
    // Lower-left corner of the parent's rectangle and its size, in the parent's local space.
    Rect ParentRect() const;

    Node& node_;
};

}  // namespace engine
