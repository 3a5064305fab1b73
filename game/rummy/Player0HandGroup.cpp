/*
 * Holds the order of groups in a row and of cards in a group, and turns that order into positions,
 * sorting orders and moves. Rows and groups keep handles, so a destroyed object becomes an empty
 * entry that the list getters skip. Membership is kept on both sides, in the group's cards_ and in
 * the card's own link and GroupId. Layout goes through the shared context, which lends frames and
 * lets a group stop a move that another group started on the same card.
 */
#include "game/rummy/Player0HandGroup.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "game/rummy/CardComponent.h"
#include "game/rummy/CardViewConstants.h"
#include "game/rummy/HandGroupRules.h"
#include "game/rummy/HandLayout.h"
#include "game/rummy/Player0GroupFrame.h"
#include "game/rummy/Player0GroupFrameManager.h"

namespace quillo {

using rummy::GameModel;
using rummy::GroupLife;
using rummy::HandGroupType;

// Dead entries are skipped, so positions in this result may differ from the indexes used by At,
// IndexOf and Count.
std::vector<Player0HandGroup*> HandRow::Groups() const {
    std::vector<Player0HandGroup*> out;
    out.reserve(groups.size());
    for (const auto& group : groups) {
        if (group) out.push_back(group.Get());
    }
    return out;
}

Player0HandGroup* HandRow::At(int index) const {
    return index >= 0 && index < Count() ? groups[index].Get() : nullptr;
}

int HandRow::IndexOf(const Player0HandGroup* group) const {
    for (int i = 0; i < Count(); ++i) {
        if (groups[i].Get() == group) return i;
    }
    return -1;
}

// An index out of range is clamped: -1 inserts at the front, 9 in a row of two appends. The
// group's RowGroups is not set here, nor cleared by Remove, so callers must keep it in step.
void HandRow::Insert(int index, Player0HandGroup* group) {
    index = std::clamp(index, 0, Count());
    groups.insert(groups.begin() + index, engine::Handle<Player0HandGroup>(group));
}

void HandRow::Remove(const Player0HandGroup* group) {
    std::erase_if(groups, [&](const auto& g) { return g.Get() == group || !g; });
}

void HandRow::SortByGroupType() {
    std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
        auto rank = [](const engine::Handle<Player0HandGroup>& g) {
            // The rank is the enum's numeric value, so the order of its enumerators decides the
            // order on screen. Dead entries rank with the single cards.
            return g ? static_cast<int>(g->groupType) : static_cast<int>(HandGroupType::Single);
        };
        return rank(a) < rank(b);
    });
}

void Player0HandGroup::AddCard(CardComponent* card) {
    if (!card || IsCardInGroup(card)) return;
    cards_.emplace_back(card);
    card->SetPlayer0HandGroup(this);
    card->GroupId = GroupNumber;
}

void Player0HandGroup::RemoveCard(CardComponent* card) {
    if (!card) return;
    std::erase_if(cards_, [&](const auto& c) { return c.Get() == card || !c; });
    // The link is cleared only if it still points here, so a card already added to another group
    // keeps its new link.
    if (card->GetPlayer0HandGroup() == this) {
        card->SetPlayer0HandGroup(nullptr);
        card->GroupId = GameModel::InvalidGroupId;
    }
}

bool Player0HandGroup::IsCardInGroup(const CardComponent* card) const {
    return card && std::any_of(cards_.begin(), cards_.end(),
                               [&](const auto& c) { return c.Get() == card; });
}

CardComponent* Player0HandGroup::CardAt(int index) const {
    return index >= 0 && index < CardCount() ? cards_[index].Get() : nullptr;
}

std::vector<CardComponent*> Player0HandGroup::Cards() const {
    std::vector<CardComponent*> out;
    out.reserve(cards_.size());
    for (const auto& card : cards_) {
        if (card) out.push_back(card.Get());
    }
    return out;
}

// Cards without data are left out, so an index into this list need not match one into Cards.
std::vector<const rummy::CardData*> Player0HandGroup::CardDatas() const {
    std::vector<const rummy::CardData*> out;
    out.reserve(cards_.size());
    for (const auto& card : cards_) {
        if (card && card->GetCardData()) out.push_back(card->GetCardData());
    }
    return out;
}

bool Player0HandGroup::IfCanAcceptCard(const CardComponent* card) const {
    switch (groupType) {
        case HandGroupType::Set:
            return CanAcceptInSet(card);
        case HandGroupType::Seq:
            return CanAcceptInSequence(card);
        case HandGroupType::Single:
            // Single cards are never joined this way; a drop on one goes through the grouper's
            // merge instead.
            return false;
    }
    return false;
}

bool Player0HandGroup::CanAcceptInSet(const CardComponent* card) const {
    return card && card->GetCardData() &&
           HandGroupRules::CanAcceptInSet(CardDatas(), *card->GetCardData());
}

bool Player0HandGroup::CanAcceptInSequence(const CardComponent* card) const {
    return card && card->GetCardData() &&
           HandGroupRules::CanAcceptInSequence(CardDatas(), *card->GetCardData());
}

bool Player0HandGroup::IsPureSeq() const {
    return HandGroupRules::IsPureSeq(CardDatas());
}

void Player0HandGroup::ReOrderCards() {
    if (groupType != HandGroupType::Seq) return;
    std::vector<CardComponent*> cards = Cards();
    std::vector<const rummy::CardData*> datas;
    datas.reserve(cards.size());
    for (CardComponent* card : cards) datas.push_back(card->GetCardData());
    // The rules need data for every card; if one has none, the order stays as it is.
    if (std::find(datas.begin(), datas.end(), nullptr) != datas.end()) return;
    std::vector<int> order = HandGroupRules::ReOrderSequence(datas);
    cards_.clear();
    // Each entry is an old index: ranks 7, 5, 6 with order 1, 2, 0 become 5, 6, 7. An index
    // missing from the order would drop its card from the group.
    for (int index : order) cards_.emplace_back(cards[index]);
}

void Player0HandGroup::Reset() {
    cards_.clear();
    RowGroups = nullptr;
    LifeType = GroupLife::None;
    groupType = HandGroupType::Single;
    // The frame carries its own kind, so it returns to the right list although groupType is
    // already Single.
    if (groupFrame_ && context_ && context_->frameManager) {
        context_->frameManager->RecycleFrames(groupFrame_.Get());
    }
    groupFrame_ = nullptr;
    GroupFrameDirty = true;
}

void Player0HandGroup::UpdateGroupFrameType(GroupLife life) {
    LifeType = life;
    if (Player0GroupFrame* frame = groupFrame_.Get()) {
        frame->Show(true);
        frame->SetTip(life);
    }
}

Player0GroupFrame* Player0HandGroup::GroupFrame() const {
    return groupFrame_.Get();
}

float Player0HandGroup::GetGroupWidth() const {
    return HandLayout::GetGroupWidth(CardCount());
}

// The group's own rectangle is placed first, because the frame point and all card targets are
// derived from it.
void Player0HandGroup::UpdateGroupUI(float x, int order, std::function<void()> completed) {
    engine::RectTransform& rect = Rect();
    const float width = GetGroupWidth();
    rect.sizeDelta = {width, CardViewConstants::CardHeight};
    // x is the left edge but the position is the centre: x 100 and width 300 give 250.
    rect.SetLocalPosition({x + width / 2, 0, 0});

    Player0GroupFrameManager* frames = context_ ? context_->frameManager.Get() : nullptr;
    if (GroupFrameDirty && groupFrame_) {
        if (frames) frames->RecycleFrames(groupFrame_.Get());
        groupFrame_ = nullptr;
    }
    const int count = CardCount();
    // One above the last card: with order 20 and three cards, the cards get 20 to 22 and the frame
    // 23.
    const int frameOrder = order + count;
    const engine::Vector3 framePoint = rect.TransformPoint({0, HandLayout::FrameOffset, 0});
    if (!groupFrame_ && frames && groupType == HandGroupType::Set) {
        groupFrame_ = frames->UseSetFrame(framePoint, frameOrder, width);
    } else if (!groupFrame_ && frames && groupType == HandGroupType::Seq) {
        groupFrame_ = frames->UseSeqFrame(framePoint, frameOrder, width);
    }
    if (Player0GroupFrame* frame = groupFrame_.Get()) {
        // Also needed for a frame kept from the last layout, which has to follow the group; a
        // newly taken one is already at this point.
        frame->UpdateOrder(frameOrder);
        frame->UpdateSizeDelta(width + HandLayout::FrameMargin,
                               CardViewConstants::GroupFrameHeight);
        frame->MoveTo(framePoint, CardViewConstants::HandGroupCardMoveDuration, GetNode());
    }

    std::vector<CardComponent*> cards = Cards();
    if (cards.empty()) {
        if (completed) completed();
        return;
    }
    auto remaining = std::make_shared<int>(static_cast<int>(cards.size()));
    // Counted on kill and not on completion, so a move cut short by a newer layout also counts and
    // completed is not left waiting.
    auto countDown = [remaining, completed = std::move(completed)] {
        if (--*remaining == 0 && completed) completed();
    };
    engine::Node* cardParent = context_ ? context_->cardParent.Get() : nullptr;
    for (int k = 0; k < static_cast<int>(cards.size()); ++k) {
        CardComponent* card = cards[k];
        engine::Vector3 world =
            rect.TransformPoint({HandLayout::CardOffset(static_cast<int>(cards.size()), k), 0, 0});
        engine::Node* space = cardParent ? cardParent : card->GetNode().Parent();
        engine::Vector3 target = space ? space->Rect().InverseTransformPoint(world) : world;
        target.z = 0;
        // Set before the move starts, so that clearing a highlight in mid-flight uses the new
        // resting place.
        card->FinalLocalPosition = target;
        card->UpdateOrder(order + k, true);

        engine::Tween* slot = nullptr;
        int id = card->IValue();
        // Moves are stored per card, not per group, so a move begun by the card's former group is
        // found too. A card whose value is out of range is not tracked.
        if (context_ && id >= 0 && id < GameModel::TotalCards) slot = &context_->cardMoves[id];
        // Killing the old move runs its count-down, which may call the earlier layout's completed
        // from inside this loop.
        if (slot && slot->IsActive()) slot->Kill();

        engine::Handle<CardComponent> handle(card);
        engine::Tween move =
            card->DoLocalMove(target, CardViewConstants::HandGroupCardMoveDuration);
        move.SetLink(GetNode())
            .OnComplete([handle] {
                if (handle) handle->FinalLocalPosition = handle->Rect().LocalPosition();
            })
            .OnKill(countDown);
        if (slot) *slot = move;
    }
}

}  // namespace quillo
