/*
 * Places the hand's two rows and brings everything that depends on their groups up to date.
 * RefreshLayout locks gestures at once and defers the work; the deferred call sends both rows
 * through LayoutRow, and shared counters gather the groups' completions into one per row and then
 * one for the pass.
 */
#include "game/rummy/Player0HandLayouter.h"

#include <utility>

#include "engine/core/Node.h"
#include "game/frame/events/EventID.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/rummy/HandLayout.h"
#include "game/rummy/Player0GroupFrameManager.h"
#include "game/rummy/Player0HandGroupManager.h"
#include "game/rummy/Player0HandGrouper.h"
#include "game/rummy/RummyEvents.h"

namespace quillo {

void Player0HandLayouter::RefreshLayout(Completed completed, Completed afterLayout) {
    hand_.gestureLocked = true;
    // Numbers the pass when it is requested, not when it runs. If pass 2 is requested before pass
    // 1 finishes, pass 1 still runs its completed callback but finds 1 != 2 and leaves the hand
    // locked.
    const int pass = ++layoutPass_;
    engine::Handle<Player0HandGroupManager> self(&hand_);
    engine::DelayedCall(0, [self, pass, completed = std::move(completed),
                            afterLayout = std::move(afterLayout)]() mutable {
        Player0HandGroupManager* hand = self.Get();
        if (!hand || hand->GetNode().IsDestroyRequested()) return;
        // Shared by both copies of rowDone. An empty row reports at once, so the count still
        // reaches zero; with both rows empty, completed runs before afterLayout.
        auto rowsLeft = std::make_shared<int>(2);
        auto rowDone = [self, pass, rowsLeft, completed] {
            if (--*rowsLeft != 0) return;
            Player0HandGroupManager* owner = self.Get();
            if (!owner || owner->GetNode().IsDestroyRequested()) return;
            // Only the newest pass unlocks the hand, and never once the round is over.
            if (pass == owner->layout_->layoutPass_ && !owner->IsRoundOver())
                owner->gestureLocked = false;
            if (completed) completed();
        };
        hand->layout_->LayoutRow(hand->firstRow_, rowDone);
        hand->layout_->LayoutRow(hand->secondRow_, rowDone);
        if (afterLayout) afterLayout();
        if (hand->frameManager_) hand->frameManager_->UpdateFrames();
        hand->grouper_->UpdateGroupLifeTypes();
        LumoEventBus::DispatchDeferred<EventID::OnGamePointUpdate>(
            hand->grouper_->CalcHandGroupScores());
    }).SetLink(hand_.GetNode());
}

void Player0HandLayouter::LayoutRow(HandRow& row, Completed completed) {
    std::vector<Player0HandGroup*> groups = row.Groups();
    if (groups.empty()) {
        if (completed) completed();
        return;
    }
    std::vector<int> counts;
    counts.reserve(groups.size());
    for (Player0HandGroup* group : groups) counts.push_back(group->CardCount());
    HandLayout::RowPlan plan = HandLayout::PlanRow(counts);
    // Set to the full group count before the first group is updated, so a group that finishes
    // immediately cannot end the row early. Three groups count 3, 2, 1, 0, and only the last one
    // calls completed.
    auto remaining = std::make_shared<int>(static_cast<int>(groups.size()));
    auto groupDone = [remaining, completed = std::move(completed)] {
        if (--*remaining == 0 && completed) completed();
    };
    for (std::size_t i = 0; i < groups.size(); ++i) {
        // The plan's lefts and orders are read by the same index as groups, so counts must be
        // built in row order.
        groups[i]->UpdateGroupUI(plan.lefts[i], plan.orders[i], groupDone);
    }
}

}  // namespace quillo
