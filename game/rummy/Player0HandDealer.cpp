/*
 * Brings card views from the pile manager into the hand. The deal sends each view to a computed
 * slot itself and reports once all have landed, while a drawn card is only placed at its start
 * point and then left to the grouper and the layout. Both append to the hand's handViews_, whose
 * size gives a dealt card its sorting order.
 */
#include "game/rummy/Player0HandDealer.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/config/BuildConfig.h"
#include "game/rummy/CardComponent.h"
#include "game/rummy/CardViewConstants.h"
#include "game/rummy/CardsManager.h"
#include "game/rummy/GamePlayer0.h"
#include "game/rummy/HandLayout.h"
#include "game/rummy/Player0HandGroupManager.h"
#include "game/rummy/Player0HandGrouper.h"
#include "game/rummy/Player0HandGuideSteps.h"
#include "game/rummy/Player0HandLayouter.h"

namespace quillo {

using rummy::CardData;

// The cards and the callback are taken by value because the coroutine goes on using them after it
// has been suspended. Gestures are locked at the start, and this method does not unlock them.
engine::Task<> Player0HandDealer::AsyncSetInitCards(std::vector<CardData*> cards,
                                                    Completed completed) {
    hand_.gestureLocked = true;
    GamePlayer0* seat = hand_.HumanSeat();
    if (seat) seat->handCards().insert(seat->handCards().end(), cards.begin(), cards.end());

    const int n = static_cast<int>(cards.size());
    // With no cards nothing would ever count down, so completion is reported here.
    if (n == 0) {
        if (completed) completed();
        co_return;
    }
    CardsManager* piles = hand_.Piles();
    const engine::Vector3 from = piles ? piles->GetClosedCardPosition() : engine::Vector3{};
    const int firstRow = HandLayout::DealFirstRowCount(n);
    // One count per card, shared by the move callbacks, which can outlive this coroutine's locals.
    auto remaining = std::make_shared<int>(n);
    engine::Handle<Player0HandGroupManager> self(&hand_);
    auto landed = [remaining, self, completed] {
        if (--*remaining == 0 && self && completed) completed();
    };

    for (int i = 0; i < n; ++i) {
        const bool top = i < firstRow;
        const int inRow = top ? firstRow : n - firstRow;
        // The slot restarts at 0 in the second row: if the first row takes 7 of 13 cards, i = 9
        // becomes slot 2 of 6.
        const int slot = top ? i : i - firstRow;
        engine::Node* rowParent = top ? hand_.firstRowParent_.Get() : hand_.secondRowParent_.Get();
        const engine::Vector3 local{HandLayout::DealX(inRow, slot), 0, 0};
        engine::Vector3 target = hand_.ToCardParentLocalPosition(
            rowParent ? rowParent->Rect().TransformPoint(local) : local);
        target.z = 0;

        CardComponent* view = piles ? piles->GetCard() : nullptr;
        if (!view || !hand_.cardParent_) {
            engine::LogError("Player0HandGroupManager: no card view for the deal");
            // A card without a view still counts as landed, otherwise completed would never run.
            landed();
            continue;
        }
        engine::Node& node = view->GetNode();
        node.SetParent(hand_.cardParent_.Get(), false);
        node.SetActive(true);
        node.Rect().SetPosition(from);
        node.Rect().localEulerAngles = {};
        node.Rect().localScale = engine::Vector3::One();
        hand_.handViews_.emplace_back(view);
        // Fixed now, because handViews_ keeps growing while this card flies; it travels at the
        // focused order and takes this one on landing.
        const int finalOrder =
            static_cast<int>(hand_.handViews_.size()) + CardViewConstants::CardOrderStart;
        view->FinalLocalPosition = target;
        view->SetCardData(cards[i], true);
        view->UpdateOrder(CardViewConstants::CardOrderFocused, true);
        engine::Handle<CardComponent> handle(view);
        view->DoLocalMove(target, CardViewConstants::DealOneCardDuration)
            .SetDelay(Player0HandGroupManager::DealStagger * static_cast<float>(i))
            .SetLink(hand_.GetNode())
            .OnComplete([handle, finalOrder, landed] {
                if (handle) handle->UpdateOrder(finalOrder, true);
                landed();
            });
        // One card is set up per frame, on top of its staggered delay. The wait carries the hand's
        // destroy token because the loop uses hand_ again afterwards.
        co_await engine::NextFrame(hand_.DestroyToken());
    }
    if (seat && BuildConfig::DebugDump()) seat->DumpHandCardsValue();
}

// Unlike the deal, this does not add the card to the seat's handCards.
void Player0HandDealer::OnDrawComplete(CardData* card) {
    CardsManager* piles = hand_.Piles();
    CardComponent* view = piles ? piles->GetCard() : nullptr;
    if (!view || !hand_.cardParent_ || !card) {
        engine::LogError("Player0HandGroupManager: no card view for the drawn card");
        return;
    }
    engine::Node& node = view->GetNode();
    node.SetParent(hand_.cardParent_.Get(), false);
    node.SetActive(true);
    node.Rect().localScale = engine::Vector3::One();
    node.Rect().localEulerAngles = {};
    view->SetCardData(card, true);
    view->UpdateJokerCard();
    hand_.handViews_.emplace_back(view);
    if (GamePlayer0* seat = hand_.HumanSeat()) node.Rect().SetPosition(seat->GetDrawCardPosition());
    // Read back after the world position is set, so that the resting place equals the start point
    // until the layout assigns a new one.
    view->FinalLocalPosition = node.Rect().LocalPosition();

    hand_.FocusCard(nullptr, false);
    hand_.grouper_->InsertDrawnCard(view);
    // The layout may call back after the hand is gone, hence the handle instead of a plain
    // pointer.
    engine::Handle<Player0HandGroupManager> self(&hand_);
    hand_.layout_->RefreshLayout(
        [self] {
            if (self) self->guide_->GuideAfterDraw();
        },
        nullptr);
}

}  // namespace quillo
