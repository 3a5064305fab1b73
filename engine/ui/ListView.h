#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ScrollRect;

// A list or grid of cells inside the scroll view on the same node. Cells come from a provider
// called once per index (and again on a refresh); it asks NewItem for a cell, which hands back
// an idle cell of that name or makes one with the factory. Cells are placed row by row in
// `lines` columns (vertical) or column by column in `lines` rows (horizontal). With snapping,
// a released drag settles on the nearest cell: a paged list.
class ListView : public Component, public IEndDragHandler {
public:
    enum class Axis { Vertical, Horizontal };
    using Provider = std::function<Node*(ListView& view, int index, int row, int column)>;
    using Factory = std::function<Node*(Node& content, const std::string& name)>;

    Axis axis = Axis::Vertical;
    int lines = 1;
    Vector2 cellSize{100, 100};
    Vector2 spacing{};
    RectOffset padding;

    bool snapEnabled = false;
    // Release speeds (content units per second) below this snap to the nearest cell.
    float snapSpeedThreshold = 50;
    float snapDuration = 0.3f;
    // The nearest cell changed (while scrolling or snapping).
    UiEvent<int> onNearestChanged;
    // Replaces the release rule of snapping when set: the handler decides (SnapTo, or nothing).
    std::function<void(ListView& view, const PointerEventData& data)> onEndDrag;

    void SetFactory(Factory factory) { factory_ = std::move(factory); }
    // Builds `count` cells through the provider.
    void Init(int count, Provider provider);
    void SetItemCount(int count);
    int ItemCount() const { return count_; }
    // Calls the provider again for every cell, reusing the cells.
    void RefreshAllShownItems();
    Node* NewItem(const std::string& name, bool* created = nullptr);
    Node* GetShownItem(int index) const;

    int NearestIndex();
    // Scrolls so the cell's leading edge meets the view's (animated unless immediate).
    void SnapTo(int index, bool immediate = false);
    bool IsSnapping() const { return snap_.IsActive(); }
    // The cell's top-left corner in the view's local space.
    Vector2 ItemCornerInView(int index);
    bool IsItemOnScreen(int index);

    void OnEndDrag(PointerEventData& data) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    struct Cell {
        Handle<Node> node;
        std::string name;
    };
    ScrollRect* Scroll() const;
    Node* Content() const;
    void Rebuild();
    Vector2 CellPosition(int index) const;  // top-left, from the content's top-left
    Vector2 TargetFor(int index);

    Factory factory_;
    Provider provider_;
    int count_ = 0;
    std::vector<Cell> shown_;
    std::vector<Cell> idle_;
    std::string pendingName_;
    int nearest_ = -1;
    Tween snap_;
};

}  // namespace engine
