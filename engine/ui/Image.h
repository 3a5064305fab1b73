#pragma once

#include <memory>

#include "engine/core/TweenTargets.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite (or a plain colour without one) stretched over the node's rectangle.
class Image : public Graphic, public FillTarget {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values per method.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum Origin180 { Origin180Bottom = 0, Origin180Left = 1, Origin180Top = 2, Origin180Right = 3 };
    enum Origin360 { Origin360Bottom = 0, Origin360Right = 1, Origin360Top = 2, Origin360Left = 3 };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    // Sprite pixels per canvas unit are the sprite's pixels per unit over 100, times this.
    float pixelsPerUnitMultiplier = 1;

    float GetFillAmount() const override { return fillAmount; }
    void SetFillAmount(float amount) override;

    // Sizes the rectangle to the sprite's own size in canvas units.
    void SetNativeSize();

    void OnPopulateMesh(VertexHelper& vh) override;
    const Texture* MainTexture() const override;

protected:
    // The rectangle actually covered (preserveAspect shrinks it to the sprite's ratio).
    engine::Rect DrawingRect() const;

private:
    void SimpleMesh(VertexHelper& vh, Color32 c) const;
    void SlicedMesh(VertexHelper& vh, Color32 c) const;
    void FilledMesh(VertexHelper& vh, Color32 c) const;
};

// A whole runtime texture (downloaded or decoded card art) over the node's rectangle.
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    engine::Rect uvRect{0, 0, 1, 1};

    void SetNativeSize();
    void OnPopulateMesh(VertexHelper& vh) override;
    const Texture* MainTexture() const override { return texture.get(); }
};

}  // namespace engine
