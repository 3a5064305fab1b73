/*
 * Leads a new player through the hand by showing a guide overlay for one step at a time.
 * GuideAfterDraw picks the step from the flags in UserCacheData. A click on sort leads, after a
 * wait, to the card step, and a click on the card leads, after another wait, to the discard step,
 * while declare stands alone. The steps turn the hand's gesture receiver off and on as they go,
 * and both waits share one tween.
 */
#include "game/rummy/Player0HandGuideSteps.h"

#include "engine/core/Node.h"
#include "game/data/UserCacheData.h"
#include "game/frame/guide/GuideHolder.h"
#include "game/rummy/CardComponent.h"
#include "game/rummy/GameBoardBottomArea.h"
#include "game/rummy/GameModel.h"
#include "game/rummy/Player0Gesture.h"
#include "game/rummy/Player0HandGroupManager.h"

namespace quillo {

namespace {

constexpr engine::Vector2 kButtonHole{268.8f, 121.6f};
constexpr engine::Vector2 kCardHole{121.6f, 172.8f};
// The card the guide's pick step points at: the jack of spades of the first deck.
constexpr int kGuideCardId = 49;
constexpr float kGuideSortWait = 1;
constexpr float kGuideDiscardWait = 0.3f;

}  // namespace

// Shows at most one step per call. With no flag set, the first call offers sort and the next one
// offers declare; once both flags are set, it returns with the gesture receiver untouched. A
// missing model, guide or bottom area ends the call before any flag is written.
void Player0HandGuideSteps::GuideAfterDraw() {
    GameModel* model = hand_.Model();
    GuideHolder* guide = hand_.Guide();
    GameBoardBottomArea* bottom = hand_.BottomArea();
    if (!model || !model->IsNewbieGuideLevel() || !guide || !bottom) return;
    UserCacheData& cache = UserCacheData::Instance();
    engine::Handle<Player0HandGroupManager> self(&hand_);
    if (!cache.IsGuideStepDone(UserCacheProto::PEGuideStep::BestSort)) {
        // Set when the step is shown, not when it is clicked, so the next draw moves on to declare
        // either way. The declare flag is set only in GuideDeclareClicked, so that step can be
        // offered again on later draws until then.
        cache.MarkGuideStepDone(UserCacheProto::PEGuideStep::BestSort);
        // Captures a weak handle to the hand instead of this, because the hand owns this object
        // and may be gone when the overlay calls back.
        auto sort = [self] {
            if (self) self->guide_->GuideSortClicked();
        };
        guide->ShowGuide(GuideStep::BestSort, kButtonHole, bottom->GetBestSortPosition().XY(),
                         "Click to sort.", sort, nullptr, sort, true, GuideTipAlignX::Center,
                         GuideTipAlignY::Top, Player0HandGroupManager::GuideTimeout, true);
        guide->KeepTipClearOf(bottom->LabelPlates());
    } else if (!cache.IsGuideStepDone(UserCacheProto::PEGuideStep::Declare)) {
        auto declare = [self] {
            if (self) self->guide_->GuideDeclareClicked();
        };
        guide->ShowGuide(GuideStep::Declare, kButtonHole, bottom->GetDeclarePosition().XY(),
                         "Click to declare.", declare, nullptr, declare, true,
                         GuideTipAlignX::Center, GuideTipAlignY::Top,
                         Player0HandGroupManager::GuideTimeout, true);
        guide->KeepTipClearOf(bottom->LabelPlates());
    } else {
        return;
    }
    if (hand_.player0Gesture_) hand_.player0Gesture_->SetActive(false);
}

void Player0HandGuideSteps::GuideSortClicked() {
    if (GameBoardBottomArea* bottom = hand_.BottomArea()) bottom->OnButtonBestSortClick();
    engine::Handle<Player0HandGroupManager> self(&hand_);
    guideDelay_.Kill();
    // The card is looked up and its position read inside the delayed call, after the sort has had
    // time to move it. Reading the position here would aim the hole at the card's old place.
    guideDelay_ = engine::DelayedCall(kGuideSortWait, [self] {
        Player0HandGroupManager* hand = self.Get();
        if (!hand) return;
        // Gestures come back before the card and the guide are checked, so a hand without the
        // guide's card stays playable when the step is skipped.
        if (hand->player0Gesture_) hand->player0Gesture_->SetActive(true);
        UserCacheData::Instance().MarkGuideStepDone(UserCacheProto::PEGuideStep::ClickCard);
        CardComponent* card = hand->FindCard(kGuideCardId);
        GuideHolder* guide = hand->Guide();
        if (!card || !guide) return;
        engine::Handle<CardComponent> picked(card);
        auto click = [self, picked] {
            if (self && picked) self->guide_->GuideCardClicked();
        };
        guide->ShowGuide(GuideStep::ClickCard, kCardHole, card->Rect().Position().XY(),
                         "Click to pick.", click, nullptr, click, true, GuideTipAlignX::Left,
                         GuideTipAlignY::Center, Player0HandGroupManager::GuideTimeout, true);
    });
    // Links the wait to the hand's node, so its life is bound to the node as well as to Stop().
    guideDelay_.SetLink(hand_.GetNode());
}

void Player0HandGuideSteps::GuideCardClicked() {
    if (hand_.player0Gesture_) hand_.player0Gesture_->SetActive(false);
    hand_.FocusCard(hand_.FindCard(kGuideCardId), false);
    engine::Handle<Player0HandGroupManager> self(&hand_);
    // The tween is shared with the sort step, so a wait still pending from there is dropped before
    // the new one replaces it.
    guideDelay_.Kill();
    guideDelay_ = engine::DelayedCall(kGuideDiscardWait, [self] {
        Player0HandGroupManager* hand = self.Get();
        GuideHolder* guide = hand ? hand->Guide() : nullptr;
        GameBoardBottomArea* bottom = hand ? hand->BottomArea() : nullptr;
        if (!hand || !guide || !bottom) return;
        UserCacheData::Instance().MarkGuideStepDone(UserCacheProto::PEGuideStep::ClickDiscard);
        auto discard = [self] {
            if (self) self->guide_->GuideDiscardClicked();
        };
        guide->ShowGuide(GuideStep::ClickDiscard, kButtonHole, bottom->GetDiscardPosition().XY(),
                         "Click to discard.", discard, nullptr, discard, true,
                         GuideTipAlignX::Center, GuideTipAlignY::Top,
                         Player0HandGroupManager::GuideTimeout, true);
        guide->KeepTipClearOf(bottom->LabelPlates());
    });
    guideDelay_.SetLink(hand_.GetNode());
}

// No card is passed on: the discard acts on the hand's current selection, which GuideCardClicked
// set by focusing the guide's card.
void Player0HandGuideSteps::GuideDiscardClicked() {
    if (hand_.player0Gesture_) hand_.player0Gesture_->SetActive(true);
    hand_.DiscardSelectedCard();
}

void Player0HandGuideSteps::GuideDeclareClicked() {
    UserCacheData::Instance().MarkGuideStepDone(UserCacheProto::PEGuideStep::Declare);
    if (GameBoardBottomArea* bottom = hand_.BottomArea()) bottom->OnButtonDeclareClick();
}

}  // namespace quillo
