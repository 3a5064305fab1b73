#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "game/rummy/rules/CardData.h"
#include "game/rummy/rules/CardGroup.h"
#include "game/rummy/rules/GameModel.h"

namespace engine {
class Node;
}

namespace quillo {

class CardComponent;
class Player0GroupFrame;
class Player0GroupFrameManager;
class Player0HandGroup;

// One row of the human's hand: its groups left to right and the row's rectangle.
struct HandRow {
    std::vector<engine::Handle<Player0HandGroup>> groups;
    engine::Handle<engine::Node> parent;

    std::vector<Player0HandGroup*> Groups() const;
    int Count() const { return static_cast<int>(groups.size()); }
    Player0HandGroup* At(int index) const;
    // -1 when the row does not hold the group.
    int IndexOf(const Player0HandGroup* group) const;
    void Insert(int index, Player0HandGroup* group);
    void Remove(const Player0HandGroup* group);
    // Sequences first, then sets, then single cards; groups of one kind keep their order.
    void SortByGroupType();
};

// What the groups of one hand share: the card parent in whose coordinates the cards' resting
// places are kept, the frames, and each card's running layout move, so that a newer layout of a
// card replaces the older move instead of fighting it.
struct HandGroupContext {
    engine::Handle<engine::Node> cardParent;
    engine::Handle<Player0GroupFrameManager> frameManager;
    std::array<engine::Tween, rummy::GameModel::TotalCards> cardMoves;
};

// One group of the human's hand on screen (the pooled object "GameBoards_HandGroupItem"): a
// sequence, a set or a single card, its cards in display order, its life label and its frame.
// A Seq or Set group holds at least three cards, a Single group one.
class Player0HandGroup : public engine::Component {
public:
    rummy::HandGroupType groupType = rummy::HandGroupType::Single;
    // The row holding this group, or null.
    HandRow* RowGroups = nullptr;
    rummy::GroupLife LifeType = rummy::GroupLife::None;
    // The frame is given back and taken anew at the next layout; true after a reset.
    bool GroupFrameDirty = true;

    // The pool names its groups group_0, group_1 ...; the cards of a group carry this number.
    int GroupNumber = -1;
    void SetContext(std::shared_ptr<HandGroupContext> context) { context_ = std::move(context); }

    // --- Cards ---
    void AddCard(CardComponent* card);
    void RemoveCard(CardComponent* card);
    int CardCount() const { return static_cast<int>(cards_.size()); }
    bool IsCardInGroup(const CardComponent* card) const;
    CardComponent* CardAt(int index) const;
    std::vector<CardComponent*> Cards() const;
    std::vector<const rummy::CardData*> CardDatas() const;

    // --- Rules ---
    bool IfCanAcceptCard(const CardComponent* card) const;
    bool CanAcceptInSet(const CardComponent* card) const;
    bool CanAcceptInSequence(const CardComponent* card) const;
    bool IsPureSeq() const;
    bool IsSeqOrSet() const { return groupType != rummy::HandGroupType::Single; }
    // Puts a sequence's cards in rank order; other kinds keep theirs.
    void ReOrderCards();

    // Empties the group for the pool: no cards, no row, no life, kind Single, frame given back,
    // dirty. The cards' own group links are left to their new groups.
    void Reset();
    // Sets the life label and, with a frame, shows the frame with its tip.
    void UpdateGroupFrameType(rummy::GroupLife life);
    Player0GroupFrame* GroupFrame() const;

    // --- Layout ---
    float GetGroupWidth() const;
    // Lays the group out with its left edge at x in its row, its cards from sorting order
    // `order`; `completed` runs once when every card's move has ended.
    void UpdateGroupUI(float x, int order, std::function<void()> completed);

private:
    std::vector<engine::Handle<CardComponent>> cards_;
    engine::Handle<Player0GroupFrame> groupFrame_;
    std::shared_ptr<HandGroupContext> context_;
};

}  // namespace quillo
