/*
 * Measures nodes and places the children of layout groups, with axis 0 meaning x and axis 1
 * meaning y throughout. A rebuild walks down the tree: a node is fitted to its content, its group
 * then places the children, and the children follow, so a group works from a rectangle that is
 * already sized. Size questions also run downwards, from a group through LayoutUtility to its
 * children, which may be groups themselves. Results are not cached, so each question measures
 * again from the current state.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// GridLayoutGroup declares a nested type of this name that hides the helper inside its members,
// which is why they read x and y directly.
float Axis(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void SetAxis(Vector2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

// A disabled element counts as absent, so its sizes and its ignoreLayout flag have no effect.
LayoutElement* ElementOf(Node& node) {
    auto* e = node.GetComponent<LayoutElement>();
    return e && e->Enabled() ? e : nullptr;
}

LayoutGroup* GroupOf(Node& node) {
    auto* g = node.GetComponent<LayoutGroup>();
    return g && g->Enabled() ? g : nullptr;
}

// What the node's own content asks for: text, or a sprite at its native size.
float ContentSize(Node& node, int axis) {
    // Enabled text wins over an image on the same node.
    if (auto* text = node.GetComponent<Text>(); text && text->Enabled()) {
        return axis == 0 ? text->GetPreferredWidth() : text->GetPreferredHeight();
    }
    // Sliced images report nothing, since they are meant to stretch to whatever size they are
    // given.
    if (auto* image = node.GetComponent<Image>();
        image && image->Enabled() && image->sprite && image->type != Image::Type::Sliced) {
        // A sprite 200 pixels wide at 100 pixels per unit with a multiplier of 2 gives k = 0.5 and
        // so 100 canvas units. The lower bound keeps a zero multiplier from dividing by zero.
        float k = 100.0f / image->sprite->PixelsPerUnit() /
                  std::max(image->pixelsPerUnitMultiplier, 1e-4f);
        return (axis == 0 ? image->sprite->Width() : image->sprite->Height()) * k;
    }
    return 0;
}

}  // namespace

float LayoutUtility::GetMinSize(Node& node, int axis) {
    if (LayoutElement* e = ElementOf(node)) {
        float v = axis == 0 ? e->minWidth : e->minHeight;
        // Zero is a real answer here; only a negative value falls through to the group.
        if (v >= 0) return v;
    }
    if (LayoutGroup* g = GroupOf(node)) return g->MinSize(axis);
    // Text and sprites set no minimum, so without an element or a group a node may be squeezed to
    // nothing.
    return 0;
}

float LayoutUtility::GetPreferredSize(Node& node, int axis) {
    if (LayoutElement* e = ElementOf(node)) {
        float v = axis == 0 ? e->preferredWidth : e->preferredHeight;
        // An explicit preferred size is raised to the minimum: preferred 50 with minimum 80
        // answers 80.
        if (v >= 0) return std::max(v, GetMinSize(node, axis));
    }
    if (LayoutGroup* g = GroupOf(node)) return g->PreferredSize(axis);
    return std::max(ContentSize(node, axis), GetMinSize(node, axis));
}

// The result is a weight for sharing out spare space, not a length.
float LayoutUtility::GetFlexibleSize(Node& node, int axis) {
    if (LayoutElement* e = ElementOf(node)) {
        float v = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        if (v >= 0) return v;
    }
    if (LayoutGroup* g = GroupOf(node)) return g->FlexibleSize(axis);
    return 0;
}

// Takes direct children only, in tree order, which is also the order of placement.
std::vector<Node*> LayoutGroup::LayoutChildren() const {
    std::vector<Node*> out;
    for (Node* child : GetNode().Children()) {
        if (!child->ActiveSelf()) continue;
        if (LayoutElement* e = ElementOf(*child); e && e->ignoreLayout) continue;
        out.push_back(child);
    }
    return out;
}

float LayoutGroup::Alignment(int axis) const {
    int a = static_cast<int>(childAlignment);
    // The anchors are read as three rows of three, so the remainder gives the column and the
    // quotient the row. Value 5 gives 2 * 0.5 = 1 along x (right) and 1 * 0.5 = 0.5 along y
    // (middle).
    return (axis == 0 ? a % 3 : a / 3) * 0.5f;
}

// Finds where a block of children starts, measured from the left or top edge. In a 300-wide group
// with 10 of padding on both sides, a centred block of 200 leaves a surplus of 80 and starts at 10
// + 40 = 50. A block that is too large makes the surplus negative, so a centred or far-aligned one
// starts before the padding.
float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    float available = Axis(Rect().Size(), axis);
    float surplus = available - (requiredWithoutPadding + pad);
    return (axis == 0 ? padding.left : padding.top) + surplus * Alignment(axis);
}

void LayoutGroup::SetChildAlongAxis(Node& child, int axis, float pos, float size) {
    RectTransform& r = child.Rect();
    // With both anchors on one point, sizeDelta is the child's full size and anchoredPosition is
    // measured from the group's top-left corner.
    r.anchorMin = r.anchorMax = {0, 1};
    SetAxis(r.sizeDelta, axis, size);
    // Positions count downwards from the top while y points up, hence the negation. With pos 20,
    // height 100 and a pivot of 0.5, the pivot lands at -20 - 50 = -70.
    float value = axis == 0 ? pos + size * r.pivot.x : -pos - size * (1 - r.pivot.y);
    SetAxis(r.anchoredPosition, axis, value);
}

// Moves the child and keeps its sizeDelta, which becomes its full size once the anchors are
// collapsed.
void LayoutGroup::SetChildAlongAxis(Node& child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, Axis(child.Rect().sizeDelta, axis));
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(Node& child,
                                                                                   int axis) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    Sizes s{};
    if (control) {
        s.min = LayoutUtility::GetMinSize(child, axis);
        s.preferred = LayoutUtility::GetPreferredSize(child, axis);
        s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        // A child the group does not control is taken as it stands; equal minimum and preferred
        // sizes keep its slot from being squeezed.
        s.min = s.preferred = Axis(child.Rect().sizeDelta, axis);
        s.flexible = 0;
    }
    // Forced expansion gives a weight of at least 1. For an uncontrolled child this widens its
    // slot, not the child.
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::Totals(int axis) const {
    // True when the axis is the one children are stacked along: y for a vertical group, x for a
    // horizontal one.
    bool main = (axis == 1) == vertical_;
    float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    Sizes t{0, 0, 0};
    std::vector<Node*> children = LayoutChildren();
    for (Node* child : children) {
        Sizes s = ChildSizes(*child, axis);
        if (main) {
            t.min += s.min;
            t.preferred += s.preferred;
            t.flexible += s.flexible;
        } else {
            // Across the stacking direction the children share the same space, so the largest one
            // decides.
            t.min = std::max(t.min, s.min);
            t.preferred = std::max(t.preferred, s.preferred);
            t.flexible = std::max(t.flexible, s.flexible);
        }
    }
    // Three children of 100 with spacing 10 and padding 5 + 5 prefer 300 + 20 + 10 = 330. An empty
    // group has no gaps and reports its padding alone.
    if (main && children.size() > 1) {
        float gaps = spacing * static_cast<float>(children.size() - 1);
        t.min += gaps;
        t.preferred += gaps;
    }
    t.min += pad;
    // Preferred never falls below the minimum, which keeps the span that SetAlongAxis divides by
    // from being negative.
    t.preferred = std::max(t.preferred + pad, t.min);
    return t;
}

float HorizontalOrVerticalLayoutGroup::MinSize(int axis) {
    return Totals(axis).min;
}
float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) {
    return Totals(axis).preferred;
}
float HorizontalOrVerticalLayoutGroup::FlexibleSize(int axis) {
    return Totals(axis).flexible;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    // Widths are written before heights are measured, so the second pass sees children at their
    // new widths.
    SetAlongAxis(0);
    SetAlongAxis(1);
}

void HorizontalOrVerticalLayoutGroup::SetAlongAxis(int axis) {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool main = (axis == 1) == vertical_;
    float size = Axis(Rect().Size(), axis);
    float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    float inner = size - pad;
    std::vector<Node*> children = LayoutChildren();
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    if (!main) {
        for (Node* child : children) {
            Sizes s = ChildSizes(*child, axis);
            // A flexible child fills the inner size, others take their preferred size up to it,
            // and neither goes below its minimum. With an inner size of 180, an expanding child
            // gets 180, one preferring 120 gets 120, and one with a minimum of 250 overflows.
            float required = std::max(s.min, std::min(inner, s.flexible > 0 ? size : s.preferred));
            float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // The child keeps its size and is aligned inside its slot: 60 wide in a slot of
                // 180, centred, moves by 60.
                float offset = (required - Axis(child->Rect().sizeDelta, axis)) * Alignment(axis);
                SetChildAlongAxis(*child, axis, start + offset);
            }
        }
        return;
    }
    Sizes totals = Totals(axis);
    float pos = axis == 0 ? padding.left : padding.top;
    float lerp = 0, perFlexible = 0;
    float surplus = size - totals.preferred;
    if (surplus > 0) {
        if (totals.flexible == 0) {
            // Nobody wants the spare space, so the whole block is aligned in it. Totals include
            // the padding and StartOffset adds it again, so it is taken out here.
            pos = StartOffset(axis, totals.preferred - pad);
        } else {
            perFlexible = surplus / totals.flexible;
        }
    }
    // Between minimum and preferred, all children grow by the same fraction. With totals of 100
    // and 300 and a size of 200, lerp is 0.5, and a child ranging from 20 to 80 gets 50. The test
    // avoids dividing by zero.
    if (totals.min != totals.preferred) {
        lerp = std::clamp((size - totals.min) / (totals.preferred - totals.min), 0.0f, 1.0f);
    }
    for (Node* child : children) {
        Sizes s = ChildSizes(*child, axis);
        // Flexible space comes on top of the preferred size: a surplus of 90 over weights 1 and 2
        // adds 30 and 60.
        float childSize = s.min + (s.preferred - s.min) * lerp + s.flexible * perFlexible;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            float offset = (childSize - Axis(child->Rect().sizeDelta, axis)) * Alignment(axis);
            SetChildAlongAxis(*child, axis, pos + offset);
        }
        // Advances by the slot rather than the child's own size, so an uncontrolled child leaves
        // its unused space empty.
        pos += childSize + spacing;
    }
}

void GridLayoutGroup::CellCounts(int n, int& columns, int& rows) const {
    if (n <= 0) {
        columns = rows = 0;
        return;
    }
    // At least one line, because the count is used as a divisor.
    int count = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        columns = count;
        // Rounds up so a partly filled row counts: 7 children in 3 columns need 3 rows.
        rows = (n + columns - 1) / columns;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = count;
        columns = (n + rows - 1) / rows;
    } else {
        Vector2 size = Rect().Size();
        // One spacing is added because n cells have only n - 1 gaps. An inner width of 320 with
        // cells of 100 and spacing 10 gives 330 / 110 = 3 columns; the small 0.001 keeps a
        // rounding error from losing the last one.
        float width = size.x - padding.left - padding.right + spacing.x;
        columns =
            cellSize.x + spacing.x > 0
                ? std::max(1,
                           static_cast<int>(std::floor(width / (cellSize.x + spacing.x) + 0.001f)))
                : 1;
        // No more columns than children, so a single short row is aligned by its real width.
        columns = std::min(columns, n);
        rows = (n + columns - 1) / columns;
    }
    // Filling by columns starts from the height instead, replacing both counts found above.
    if (startAxis == Axis::Vertical && constraint == Constraint::Flexible) {
        Vector2 size = Rect().Size();
        float height = size.y - padding.top - padding.bottom + spacing.y;
        rows =
            cellSize.y + spacing.y > 0
                ? std::max(1,
                           static_cast<int>(std::floor(height / (cellSize.y + spacing.y) + 0.001f)))
                : 1;
        rows = std::min(rows, n);
        columns = (n + rows - 1) / rows;
    }
}

// Cells have a fixed size, so a grid cannot shrink below its preferred size.
float GridLayoutGroup::MinSize(int axis) {
    return PreferredSize(axis);
}

float GridLayoutGroup::PreferredSize(int axis) {
    int n = static_cast<int>(LayoutChildren().size());
    int columns = 0, rows = 0;
    // Under the Flexible constraint the counts come from the node's current rectangle, so the
    // answer changes when the node is resized.
    CellCounts(n, columns, rows);
    int cells = axis == 0 ? columns : rows;
    float cell = axis == 0 ? cellSize.x : cellSize.y;
    float gap = axis == 0 ? spacing.x : spacing.y;
    float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    return pad + (cells > 0 ? cells * cell + (cells - 1) * gap : 0);
}

void GridLayoutGroup::SetLayout() {
    std::vector<Node*> children = LayoutChildren();
    int n = static_cast<int>(children.size());
    int columns = 0, rows = 0;
    CellCounts(n, columns, rows);
    // Must come before the loop's setup: with no children both counts are zero.
    if (n == 0) return;
    float requiredX = columns * cellSize.x + (columns - 1) * spacing.x;
    float requiredY = rows * cellSize.y + (rows - 1) * spacing.y;
    float startX = StartOffset(0, requiredX), startY = StartOffset(1, requiredY);
    bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        // With 3 columns, child 4 filled by rows goes to column 1, row 1; with 2 rows, filled by
        // columns, it goes to column 2, row 0.
        int col = startAxis == Axis::Horizontal ? i % columns : i / rows;
        int row = startAxis == Axis::Horizontal ? i / columns : i % rows;
        // Mirroring the finished indices makes filling start at the chosen corner, while the block
        // as a whole stays where the alignment put it.
        if (fromRight) col = columns - 1 - col;
        if (fromBottom) row = rows - 1 - row;
        SetChildAlongAxis(*children[i], 0, startX + (cellSize.x + spacing.x) * col, cellSize.x);
        SetChildAlongAxis(*children[i], 1, startY + (cellSize.y + spacing.y) * row, cellSize.y);
    }
}

namespace LayoutRebuilder {

namespace {

void Fit(Node& node) {
    auto* fitter = node.GetComponent<ContentSizeFitter>();
    if (!fitter || !fitter->Enabled()) return;
    RectTransform& r = node.Rect();
    // x goes first, so the height is measured with the new width already in place.
    for (int axis = 0; axis < 2; ++axis) {
        auto mode = axis == 0 ? fitter->horizontalFit : fitter->verticalFit;
        if (mode == ContentSizeFitter::FitMode::Unconstrained) continue;
        float size = mode == ContentSizeFitter::FitMode::MinSize
                         ? LayoutUtility::GetMinSize(node, axis)
                         : LayoutUtility::GetPreferredSize(node, axis);
        // Only the size changes: the anchors stay, so the stretch along them is taken out.
        float parentSize = 0;
        if (Node* parent = node.Parent()) parentSize = Axis(parent->Rect().Size(), axis);
        float stretch = Axis(r.anchorMax, axis) - Axis(r.anchorMin, axis);
        // In a parent 400 wide, anchors at 0.25 and 0.75 already span 200, so a wanted width of
        // 260 stores 60.
        SetAxis(r.sizeDelta, axis, size - parentSize * stretch);
    }
}

// An inactive node ends the walk for its whole subtree, which keeps its old layout.
void Rebuild(Node& node) {
    if (!node.ActiveInHierarchy()) return;
    // Fitting has to precede SetLayout, which divides up the node's current rectangle.
    Fit(node);
    if (LayoutGroup* group = GroupOf(node)) group->SetLayout();
    for (Node* child : node.Children()) Rebuild(*child);
}

}  // namespace

// Begins at the given node; groups above it are not run again, even if its size changes.
void ForceRebuildLayoutImmediate(Node& node) {
    Rebuild(node);
}
void RebuildAll(Node& root) {
    Rebuild(root);
}

}  // namespace LayoutRebuilder

}  // namespace engine
