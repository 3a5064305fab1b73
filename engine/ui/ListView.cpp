/*
 * Keeps one cell per item inside a scroll view's content and can settle the scroll on a cell. A
 * rebuild turns the shown cells idle, calls the provider for each index, places what it returns,
 * hides the leftovers and resizes the content. The provider is expected to call NewItem, which
 * leaves the cell's name in pendingName_ for the rebuild to store. Snapping measures cells in the
 * viewport's local space and moves the content's anchored position, directly or through a tween.
 */
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

void ListView::Awake() {
    // Indices are divided by this value; Rebuild repeats the check because the field is public and
    // can change later.
    lines = std::max(1, lines);
}

ScrollRect* ListView::Scroll() const {
    return GetComponent<ScrollRect>();
}

Node* ListView::Content() const {
    ScrollRect* scroll = Scroll();
    return scroll ? scroll->GetContent() : nullptr;
}

void ListView::Init(int count, Provider provider) {
    // Stored first, since SetItemCount rebuilds at once and calls it.
    provider_ = std::move(provider);
    SetItemCount(count);
}

void ListView::SetItemCount(int count) {
    // A negative count acts as zero, which sends all shown cells to the idle list.
    count_ = std::max(0, count);
    Rebuild();
}

void ListView::RefreshAllShownItems() {
    Rebuild();
}

Node* ListView::NewItem(const std::string& name, bool* created) {
    if (created) *created = false;
    auto it = std::find_if(idle_.begin(), idle_.end(),
                           [&](const Cell& c) { return c.node && c.name == name; });
    if (it != idle_.end()) {
        // The node is read before the erase, which invalidates the iterator.
        Node* node = it->node.Get();
        idle_.erase(it);
        node->SetActive(true);
        // Rebuild saves this name with the cell, so a later request for the same name can find it.
        pendingName_ = name;
        return node;
    }
    Node* content = Content();
    if (!content || !factory_) {
        LogError("ListView {}: no content or no factory for \"{}\"", GetNode().Path(), name);
        return nullptr;
    }
    Node* node = factory_(*content, name);
    if (node && created) *created = true;
    pendingName_ = name;
    return node;
}

void ListView::Rebuild() {
    Node* content = Content();
    if (!content) return;
    lines = std::max(1, lines);
    for (Cell& c : shown_) {
        // All cells become idle before the provider runs, so it can reuse them for any index.
        // Cells whose node is gone are dropped.
        if (c.node) idle_.push_back(std::move(c));
    }
    shown_.clear();
    std::erase_if(idle_, [](const Cell& c) { return !c.node; });
    for (int i = 0; i < count_ && provider_; ++i) {
        // With 3 lines, index 7 is 2 along and 1 across: row 2, column 1 in a vertical list, row
        // 1, column 2 in a horizontal one.
        int along = i / lines, across = i % lines;
        int row = axis == Axis::Vertical ? along : across;
        int column = axis == Axis::Vertical ? across : along;
        // Cleared so a node the provider got without NewItem does not take over the previous
        // cell's name.
        pendingName_.clear();
        Node* node = nullptr;
        InvokeGuarded("ListView provider", [&] { node = provider_(*this, i, row, column); });
        if (!node) {
            // An empty cell holds the place, so positions in shown_ keep matching item indices.
            shown_.push_back({});
            continue;
        }
        if (node->Parent() != content) node->SetParent(content, false);
        // The provider may return a node it kept itself that is still listed as idle; left there,
        // it would be hidden after the loop.
        std::erase_if(idle_, [node](const Cell& c) { return c.node.Get() == node; });
        RectTransform& r = node->Rect();
        r.anchorMin = r.anchorMax = {0, 1};
        r.sizeDelta = cellSize;
        Vector2 corner = CellPosition(i);
        // Turns the corner, counted downwards from the top-left, into the pivot's position with y
        // up. A corner at y 110 with a cell height of 100 and a pivot of 0.5 gives -160.
        r.anchoredPosition = {corner.x + cellSize.x * r.pivot.x,
                              -corner.y - cellSize.y * (1 - r.pivot.y)};
        shown_.push_back({node, pendingName_});
    }
    // Unused cells are hidden rather than destroyed and wait for a later NewItem.
    for (Cell& c : idle_) c.node->SetActive(false);
    // The content grows to hold every cell along the scroll axis.
    int alongCount = (count_ + lines - 1) / lines;
    RectTransform& cr = content->Rect();
    if (axis == Axis::Vertical) {
        // Seven items in 3 lines make 3 rows; at height 100 and spacing 10 that is 320 plus the
        // padding.
        float h = padding.top + padding.bottom + alongCount * cellSize.y +
                  std::max(0, alongCount - 1) * spacing.y;
        // Pinned to the top and stretched to the parent's width. The anchored position is left
        // alone, so a refresh does not reset the scroll.
        cr.anchorMin = {0, 1};
        cr.anchorMax = {1, 1};
        cr.pivot = {0.5f, 1};
        cr.sizeDelta = {0, h};
    } else {
        float w = padding.left + padding.right + alongCount * cellSize.x +
                  std::max(0, alongCount - 1) * spacing.x;
        cr.anchorMin = {0, 0};
        cr.anchorMax = {0, 1};
        cr.pivot = {0, 0.5f};
        cr.sizeDelta = {w, 0};
    }
}

// Null for an index out of range, and also for a slot whose provider gave no node.
Node* ListView::GetShownItem(int index) const {
    if (index < 0 || index >= static_cast<int>(shown_.size())) return nullptr;
    return shown_[index].node.Get();
}

Vector2 ListView::CellPosition(int index) const {
    int along = index / std::max(1, lines), across = index % std::max(1, lines);
    int col = axis == Axis::Vertical ? across : along;
    int row = axis == Axis::Vertical ? along : across;
    return {padding.left + col * (cellSize.x + spacing.x),
            padding.top + row * (cellSize.y + spacing.y)};
}

Vector2 ListView::ItemCornerInView(int index) {
    Node* content = Content();
    ScrollRect* scroll = Scroll();
    if (!content || !scroll) return {};
    engine::Rect cr = content->Rect().LocalRect();
    Vector2 p = CellPosition(index);
    // The content's top edge is cr.y + cr.height, and cells run down from it. Going through world
    // space takes the content's scroll position into account.
    Vector3 world = content->Rect().TransformPoint({cr.x + p.x, cr.y + cr.height - p.y, 0});
    return scroll->GetViewport()->Rect().InverseTransformPoint(world).XY();
}

bool ListView::IsItemOnScreen(int index) {
    ScrollRect* scroll = Scroll();
    if (!scroll || index < 0 || index >= count_) return false;
    engine::Rect view = scroll->GetViewport()->Rect().LocalRect();
    Vector2 corner = ItemCornerInView(index);
    // The corner is the top-left one, so the cell extends right and down from it. The strict
    // comparisons mean a cell that only touches an edge is off screen.
    return corner.x < view.x + view.width && corner.x + cellSize.x > view.x && corner.y > view.y &&
           corner.y - cellSize.y < view.y + view.height;
}

int ListView::NearestIndex() {
    ScrollRect* scroll = Scroll();
    if (!scroll || count_ == 0) return -1;
    engine::Rect view = scroll->GetViewport()->Rect().LocalRect();
    Vector2 centre = view.Center();
    int best = -1;
    float bestDistance = 0;
    for (int i = 0; i < count_; ++i) {
        Vector2 corner = ItemCornerInView(i);
        Vector2 c{corner.x + cellSize.x / 2, corner.y - cellSize.y / 2};
        // Only the distance along the scroll axis counts, so cells side by side in one row tie and
        // the lowest index wins.
        float d = axis == Axis::Vertical ? std::fabs(c.y - centre.y) : std::fabs(c.x - centre.x);
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

// The caller must have checked that content and scroll view exist, as SnapTo does.
Vector2 ListView::TargetFor(int index) {
    Node* content = Content();
    ScrollRect* scroll = Scroll();
    engine::Rect view = scroll->GetViewport()->Rect().LocalRect();
    Vector2 corner = ItemCornerInView(index);
    Vector2 anchored = content->Rect().anchoredPosition;
    if (axis == Axis::Vertical) {
        // With the view's top at 300 and the cell's corner at 180, the content moves up by 120.
        anchored.y += (view.y + view.height) - corner.y;
    } else {
        anchored.x += view.x - corner.x;
    }
    return anchored;
}

void ListView::SnapTo(int index, bool immediate) {
    Node* content = Content();
    ScrollRect* scroll = Scroll();
    if (!content || !scroll || count_ == 0) return;
    // Clamping lets OnEndDrag ask for one cell past either end.
    index = std::clamp(index, 0, count_ - 1);
    // The earlier snap is ended first, so two tweens do not drive the same position.
    snap_.Kill();
    scroll->StopMovement();
    Vector2 target = TargetFor(index);
    if (immediate || snapDuration <= 0) {
        content->Rect().anchoredPosition = target;
        return;
    }
    snap_ = DoAnchorPos(*content, target, snapDuration);
    snap_.SetLink(GetNode()).SetIgnoreTimeScale();
}

void ListView::OnEndDrag(PointerEventData& data) {
    if (onEndDrag) {
        onEndDrag(*this, data);
        return;
    }
    if (!snapEnabled) return;
    ScrollRect* scroll = Scroll();
    float speed = scroll ? (axis == Axis::Vertical ? scroll->velocity.y : scroll->velocity.x) : 0;
    int nearest = NearestIndex();
    if (std::fabs(speed) < snapSpeedThreshold) {
        SnapTo(nearest);
        return;
    }
    // A throw goes one cell on in its direction from the nearest.
    bool forward = axis == Axis::Vertical ? speed > 0 : speed < 0;
    // Content moving up or to the left brings later items into view, so those directions count as
    // forward: from cell 4, a release at y speed 800 goes to cell 5.
    SnapTo(nearest + (forward ? 1 : -1));
}

void ListView::LateUpdate() {
    int nearest = NearestIndex();
    if (nearest != nearest_) {
        // Stored even when it is -1, so a list that empties and fills again reports its nearest
        // cell anew.
        nearest_ = nearest;
        if (nearest >= 0) onNearestChanged.Invoke(nearest);
    }
}

}  // namespace engine
