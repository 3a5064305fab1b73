#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/rummy/Player0HandGroup.h"

namespace quillo {

class CardComponent;
class Player0HandGroupManager;

// The hand's touches: a card picked, dragged with its drop neighbours raised, and dropped into a
// group, among single cards, onto the discard pile or back to its place. Part of the hand view,
// which owns it.
class Player0HandDragDrop {
public:
    explicit Player0HandDragDrop(Player0HandGroupManager& hand) : hand_(hand) {}

    void OnPointerDown(engine::Vector2 screenPoint);
    void OnDrag(engine::Vector2 screenPoint);
    void OnEndDrag(engine::Vector2 screenPoint);
    void DropFocusedCard();
    void ClearHighlights();
    std::vector<CardComponent*> HighlightedCards() const;

private:
    CardComponent* PickCardAt(engine::Vector2 screenPoint) const;
    HandRow* RowAt(engine::Vector2 screenPoint) const;
    void HighlightDropNeighbours(engine::Vector2 screenPoint);
    Player0HandGroup* GetDropTargetGroup() const;

    Player0HandGroupManager& hand_;
    std::vector<engine::Handle<CardComponent>> highlightedCards_;
};

}  // namespace quillo
