/*
 * Turns pointer events into changes of the hand's groups. Pointer down focuses a card, each drag
 * step moves it and raises the nearest cards, and the end of the drag either discards it or drops
 * it, then lays the hand out again. The raised cards are more than decoration: the drop finds its
 * target group from those left by the last drag step, while the release point serves only the
 * discard attempt. Each of the three events is ignored while the hand's gestureLocked is set.
 */
#include "game/rummy/Player0HandDragDrop.h"

#include <cmath>
#include <limits>

#include "engine/core/Node.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/rummy/CardComponent.h"
#include "game/rummy/CardViewConstants.h"
#include "game/rummy/GameAudioSounds.h"
#include "game/rummy/GameModel.h"
#include "game/rummy/GamePlayer0.h"
#include "game/rummy/Player0HandGroupManager.h"
#include "game/rummy/Player0HandGrouper.h"
#include "game/rummy/Player0HandLayouter.h"

namespace quillo {

using rummy::HandGroupType;

namespace {

// Depth is ignored, so a difference in z never affects which card is nearest.
float Distance(engine::Vector3 a, engine::Vector3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

std::vector<CardComponent*> Player0HandDragDrop::HighlightedCards() const {
    std::vector<CardComponent*> cards;
    for (const auto& card : highlightedCards_) {
        if (card) cards.push_back(card.Get());
    }
    return cards;
}

// The first row is tested first and wins where the two rectangles overlap.
HandRow* Player0HandDragDrop::RowAt(engine::Vector2 screenPoint) const {
    engine::Camera* camera = hand_.UiCamera();
    for (const HandRow* row : {&hand_.firstRow_, &hand_.secondRow_}) {
        if (row->parent && engine::RectTransformUtility::RectangleContainsScreenPoint(
                               row->parent->Rect(), screenPoint, camera)) {
            // The rows belong to the non-const hand_; the const comes only from the loop variable,
            // so casting it away is legal.
            return const_cast<HandRow*>(row);
        }
    }
    return nullptr;
}

CardComponent* Player0HandDragDrop::PickCardAt(engine::Vector2 screenPoint) const {
    engine::Camera* camera = hand_.UiCamera();
    for (const HandRow* row : {&hand_.firstRow_, &hand_.secondRow_}) {
        if (!row->parent || !engine::RectTransformUtility::RectangleContainsScreenPoint(
                                row->parent->Rect(), screenPoint, camera)) {
            continue;
        }
        std::vector<Player0HandGroup*> groups = row->Groups();
        // Searched from the last group and last card backwards, because later cards have higher
        // sorting orders and lie over earlier ones. Where two overlap, the visible one is picked.
        for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
            std::vector<CardComponent*> cards = (*group)->Cards();
            for (auto card = cards.rbegin(); card != cards.rend(); ++card) {
                if ((*card)->RectangleContainsScreenPoint(screenPoint)) return *card;
            }
        }
    }
    return nullptr;
}

void Player0HandDragDrop::OnPointerDown(engine::Vector2 screenPoint) {
    if (hand_.gestureLocked) return;
    CardComponent* hit = PickCardAt(screenPoint);
    if (!hit) return;
    if (GameAudioSounds* sounds = hand_.Sounds()) sounds->PlayClickCard();
    hand_.FocusCard(hit, false);
    GameModel* model = hand_.Model();
    GamePlayer0* seat = hand_.HumanSeat();
    // A full initial hand on the player's own turn means no card has been drawn yet. This is only
    // a hint: the card stays focused and can be dragged.
    if (hand_.focusedCard() && model && seat && model->IsCurrent(seat) &&
        hand_.HandViewCount() == rummy::GameModel::PlayerInitCardNum) {
        hand_.ShowToast(Player0HandGroupManager::ToastDrawFirst);
    }
}

void Player0HandDragDrop::OnDrag(engine::Vector2 screenPoint) {
    CardComponent* card = hand_.focusedCard();
    if (hand_.gestureLocked || !card) return;
    card->UpdateOrder(CardViewConstants::CardOrderFocused, true);
    card->Rect().SetPosition(hand_.ScreenToWorld(screenPoint));
    HighlightDropNeighbours(screenPoint);
}

void Player0HandDragDrop::ClearHighlights() {
    for (CardComponent* card : HighlightedCards()) {
        card->Rect().SetLocalPosition(card->FinalLocalPosition);
    }
    highlightedCards_.clear();
}

void Player0HandDragDrop::HighlightDropNeighbours(engine::Vector2 screenPoint) {
    // Lowering the old neighbours first means distances are measured from resting places; a raised
    // card would otherwise influence the next choice.
    ClearHighlights();
    HandRow* row = RowAt(screenPoint);
    if (!row) return;
    const engine::Vector3 pointer = hand_.ScreenToWorld(screenPoint);
    CardComponent* focused = hand_.focusedCard();
    std::vector<CardComponent*> candidates;
    for (Player0HandGroup* group : row->Groups()) {
        for (CardComponent* card : group->Cards()) {
            if (card != focused) candidates.push_back(card);
        }
    }
    auto nearest = [&](const CardComponent* except) -> CardComponent* {
        CardComponent* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (CardComponent* card : candidates) {
            if (card == except) continue;
            float d = Distance(pointer, card->Rect().Position());
            // The strict comparison keeps the earlier card of the row on a tie.
            if (d < bestDistance) {
                bestDistance = d;
                best = card;
            }
        }
        return best;
    };
    CardComponent* a = nearest(nullptr);
    if (!a) return;
    CardComponent* b = nearest(a);
    highlightedCards_.emplace_back(a);
    if (b) {
        const float ax = a->Rect().Position().x;
        const float bx = b->Rect().Position().x;
        // With cards at x 100 and 160, a pointer at 130 lies between them and may raise both,
        // while one at 170 raises only the card at 160.
        const bool between =
            !(pointer.x > ax && pointer.x > bx) && !(pointer.x < ax && pointer.x < bx);
        Player0HandGroup* groupA = hand_.grouper_->GroupOf(a);
        Player0HandGroup* groupB = hand_.grouper_->GroupOf(b);
        // A pair marks a gap the card could go into, so it must lie inside one group or between
        // two single cards. At the border of two other groups only the nearest card counts.
        const bool together =
            groupA == groupB || (groupA && groupB && groupA->groupType == HandGroupType::Single &&
                                 groupB->groupType == HandGroupType::Single);
        if (between && together) highlightedCards_.emplace_back(b);
    }
    for (CardComponent* card : HighlightedCards()) {
        // The lift is added to the resting place and not to the current position, so it cannot
        // build up over repeated drag steps.
        const engine::Vector3 rest = card->FinalLocalPosition;
        card->Rect().SetLocalPosition({rest.x, rest.y + CardComponent::FocusLift, 0});
    }
}

Player0HandGroup* Player0HandDragDrop::GetDropTargetGroup() const {
    std::vector<CardComponent*> cards = HighlightedCards();
    if (cards.empty()) return nullptr;
    CardComponent* pick = cards.front();
    // Of two raised cards the left one decides, which matters only for two singles, since
    // otherwise both belong to the same group.
    if (cards.size() > 1 && cards[1]->Rect().Position().x < pick->Rect().Position().x) {
        pick = cards[1];
    }
    return hand_.grouper_->GroupOf(pick);
}

void Player0HandDragDrop::OnEndDrag(engine::Vector2 screenPoint) {
    if (hand_.gestureLocked || !hand_.focusedCard()) return;
    if (hand_.TryDiscardFocusedCard(screenPoint, false, false)) {
        hand_.grouper_->RemoveFocusedCardFromGroup();
    } else {
        DropFocusedCard();
    }
    // Must come after the drop, which reads this list. The cards are not lowered one by one here,
    // as a new layout follows.
    highlightedCards_.clear();
    hand_.FocusCard(nullptr, false);
    hand_.layout_->RefreshLayout(nullptr, nullptr);
}

void Player0HandDragDrop::DropFocusedCard() {
    hand_.grouper_->ClearGroupFrameDirty();
    CardComponent* card = hand_.focusedCard();
    Player0HandGroup* source = hand_.grouper_->GroupOf(card);
    Player0HandGroup* target = GetDropTargetGroup();
    if (!card || !source || !target) return;
    if (target == source) {
        source->ReOrderCards();
        return;
    }
    if (target->IsSeqOrSet()) {
        // A refused card changes no group, so the following layout returns it to its old place.
        if (!target->IfCanAcceptCard(card)) return;
        if (GameAudioSounds* sounds = hand_.Sounds()) sounds->PlayHandGrouped();
        source->RemoveCard(card);
        if (source->IsSeqOrSet()) {
            // Saved before regrouping, because a group that is reset loses its RowGroups.
            HandRow* row = source->RowGroups;
            if (hand_.grouper_->RegroupGroup(source) && row) row->SortByGroupType();
        }
        target->AddCard(card);
        target->ReOrderCards();
        hand_.grouper_->RecycleGroup(source);
        return;
    }

    HandRow* targetRow = target->RowGroups;
    if (!targetRow) return;
    source->RemoveCard(card);
    if (source->IsSeqOrSet()) {
        HandRow* sourceRow = source->RowGroups;
        // If both rows are the same, no sort is done here, as the merge below still has to work on
        // that row.
        if (hand_.grouper_->RegroupGroup(source) && sourceRow && sourceRow != targetRow) {
            sourceRow->SortByGroupType();
        }
    }
    // The source leaves its row before any index is taken, since its removal shifts later groups.
    // In a row Seq, A, B, C of which the last three are singles, dropping A on C leaves Seq, B, C;
    // index is 2, start 1 and end 2, so two groups are merged with the card.
    if (source->RowGroups) source->RowGroups->Remove(source);
    const int index = targetRow->IndexOf(target);
    int start = index;
    while (start > 0 && targetRow->At(start - 1)->groupType == HandGroupType::Single) --start;
    int end = index;
    while (end + 1 < targetRow->Count() &&
           targetRow->At(end + 1)->groupType == HandGroupType::Single) {
        ++end;
    }
    // The target is a single group here, so its card 0 tells the merge where among the singles the
    // drop fell.
    hand_.grouper_->MergeIntoSingles(*targetRow, start, end - start + 1, card, target->CardAt(0));
    hand_.grouper_->RecycleGroup(source);
}

}  // namespace quillo
