#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/TextLayout.h"

namespace engine {

class Node;

// Sizes a node reports to the layout groups above it; a negative value means "not set".
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
};

struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

// Places the node's active children (those not ignoring layout) in its rectangle. Children are
// anchored at the group's top-left; each layout pass overwrites their placement.
class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The space the children need, padding included, along x (axis 0) or y (axis 1).
    virtual float MinSize(int axis) = 0;
    virtual float PreferredSize(int axis) = 0;
    virtual float FlexibleSize(int axis) {
        (void)axis;
        return 0;
    }
    virtual void SetLayout() = 0;

protected:
    std::vector<Node*> LayoutChildren() const;
    float StartOffset(int axis, float requiredWithoutPadding) const;
    float Alignment(int axis) const;
    static void SetChildAlongAxis(Node& child, int axis, float pos, float size);
    static void SetChildAlongAxis(Node& child, int axis, float pos);
};

// Children in a row (horizontal) or a column (vertical).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool reverseArrangement = false;

    float MinSize(int axis) override;
    float PreferredSize(int axis) override;
    float FlexibleSize(int axis) override;
    void SetLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    struct Sizes {
        float min, preferred, flexible;
    };
    Sizes ChildSizes(Node& child, int axis) const;
    Sizes Totals(int axis) const;
    void SetAlongAxis(int axis);
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Equal cells filled row by row (or column by column) from a corner.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing{};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    float MinSize(int axis) override;
    float PreferredSize(int axis) override;
    void SetLayout() override;

private:
    void CellCounts(int childCount, int& columns, int& rows) const;
};

// Resizes its own node to the size its content asks for.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

namespace LayoutUtility {
// What a node asks of a layout group: its layout element, else its own layout group, else its
// text or sprite, else nothing.
float GetMinSize(Node& node, int axis);
float GetPreferredSize(Node& node, int axis);
float GetFlexibleSize(Node& node, int axis);
}  // namespace LayoutUtility

namespace LayoutRebuilder {
// Fitters, then groups, top-down under a node (its whole subtree).
void ForceRebuildLayoutImmediate(Node& node);
// The same for the whole tree; the UI system runs it after LateUpdate.
void RebuildAll(Node& root);
}  // namespace LayoutRebuilder

}  // namespace engine
