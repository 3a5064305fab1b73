/*
 * Plays the card flights of the table. Each public draw or discard call takes the same path:
 * Launch completes the flight in progress and places one of the two flying views, the call then
 * sets its scale and card, and FlyToSeat or FlyToDiscardPile builds the tween and passes it to
 * Fly. Fly records it in running_ and attaches the landing handler. closedView_ carries draws from
 * the closed pile and discardView_ everything else, so consecutive flights reuse a view in
 * whatever scale the last one left it.
 */
#include "game/rummy/CardMoveManager.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/rummy/CardComponent.h"
#include "game/rummy/CardViewConstants.h"
#include "game/rummy/GameAudioSounds.h"
#include "game/rummy/RummyCardComponents.h"
#include "game/rummy/rules/GameModel.h"

namespace quillo {

using rummy::CardData;
using rummy::GameModel;

namespace {

// An unbound node yields a default position instead of a failure, so a flight still runs and still
// calls back when a pile is missing from the table.
engine::Vector3 PositionOf(const engine::Handle<engine::Node>& node) {
    return node ? node->Rect().Position() : engine::Vector3{};
}

void Hide(const engine::Handle<CardComponent>& view) {
    if (view) view->GetNode().SetActive(false);
}

}  // namespace

void CardMoveManager::Awake() {
    engine::Node& node = GetNode();
    auto bindNode = [&](std::string_view name) -> engine::Handle<engine::Node> {
        engine::Node* found = FindBoundNode(node, name);
        if (!found) engine::LogError("CardMoveManager: {} binds no \"{}\"", node.Path(), name);
        return found;
    };
    // Adds the CardComponent when the node carries none, so only a missing node leaves the handle
    // null. Launch tests for that case.
    auto bindView = [&](std::string_view name) -> engine::Handle<CardComponent> {
        engine::Node* found = bindNode(name).Get();
        if (!found) return nullptr;
        auto* view = found->GetComponent<CardComponent>();
        return view ? view : found->AddComponent<CardComponent>();
    };
    closedView_ = bindView("ClosedCardToMove");
    discardView_ = bindView("DiscardCardToMove");
    discardPile_ = bindNode("DiscardPile");
    closedPile_ = bindNode("ClosedCardDraw");
    bigDiscardArea_ = bindNode("BigDiscardArea");
    faceDown_.id = GameModel::InvalidCardId;
}

void CardMoveManager::Start() {
    // A flight begun before Start already has its view on screen, and hiding the views here would
    // blank it until it lands.
    if (IsFlying()) return;
    Hide(closedView_);
    Hide(discardView_);
}

void CardMoveManager::OnDestroy() {
    // The member is emptied before the kill, so IsFlying() is already false for anything that runs
    // during it.
    engine::Sequence running = running_;
    running_ = {};
    running.Kill();
}

void CardMoveManager::SetDiscardTopHooks(Completed updateDropTopCardBeforeDraw,
                                         Completed updateDiscardTopCardAfterDiscard) {
    updateDropTopCardBeforeDraw_ = std::move(updateDropTopCardBeforeDraw);
    updateDiscardTopCardAfterDiscard_ = std::move(updateDiscardTopCardAfterDiscard);
}

void CardMoveManager::SetAudioSounds(GameAudioSounds* sounds) {
    sounds_ = sounds;
}

// A kill without completion skips the landing handler set in Fly, which is what normally hides the
// flying view, so both views are hidden by hand here.
void CardMoveManager::Clear() {
    engine::Sequence running = running_;
    running_ = {};
    running.Kill();
    Hide(closedView_);
    Hide(discardView_);
}

// Kill(true) finishes the tween and fires the landing handler from Fly before returning. running_
// is emptied first, so the caller's callback sees no flight in progress.
void CardMoveManager::FinishRunning() {
    engine::Sequence running = running_;
    running_ = {};
    running.Kill(true);
}

void CardMoveManager::PlaySound(Sound sound) {
    if (sound == Sound::None) return;
    // Looked up on the first sound that is needed and kept afterwards. With no sound bank in the
    // tree the flight goes on silently, and the search is repeated at the next sound.
    if (!sounds_) sounds_ = FindNearestInTree<GameAudioSounds>(GetNode());
    if (!sounds_) return;
    switch (sound) {
        case Sound::DrawClosed:
            sounds_->PlayDrawClosedCard();
            break;
        case Sound::DrawDiscard:
            sounds_->PlayDrawDiscardCard();
            break;
        case Sound::Declare:
            sounds_->PlayDeclare();
            break;
        case Sound::None:
            break;
    }
}

engine::Vector3 CardMoveManager::DiscardPilePosition() const {
    return PositionOf(discardPile_);
}

engine::Vector3 CardMoveManager::ClosedPilePosition() const {
    return PositionOf(closedPile_);
}

// The running flight has to finish before the view is activated: its landing handler hides its
// flyer, which may be this same view. Returns null when the view is not bound; the running flight
// has been completed by then all the same.
CardComponent* CardMoveManager::Launch(const engine::Handle<CardComponent>& view,
                                       engine::Vector3 from, Sound sound) {
    FinishRunning();
    if (!view) return nullptr;
    engine::Node& node = view->GetNode();
    node.SetActive(true);
    node.Rect().SetPosition(from);
    PlaySound(sound);
    return view.Get();
}

// Takes over a fully built sequence. The link ties it to this node's lifetime, and the handler
// holds handles rather than raw pointers, since the callback it runs may destroy the manager or
// the view.
void CardMoveManager::Fly(CardComponent* view, engine::Sequence flight, Landing landing,
                          Completed completed) {
    engine::Handle<CardMoveManager> self(this);
    engine::Handle<CardComponent> flyer(view);
    flight.SetLink(GetNode());
    flight.OnComplete([self, flyer, landing, completed = std::move(completed)] {
        // Cleared before the callback, so that the callback can start the next flight without
        // Launch trying to complete this one again.
        if (self) self->running_ = {};
        if (completed) completed();
        // Tested a second time because the callback may have torn the table down.
        if (!self) return;
        if (landing == Landing::DiscardPile && self->updateDiscardTopCardAfterDiscard_) {
            self->updateDiscardTopCardAfterDiscard_();
        }
        // A flight started from the callback may already have taken this view again.
        if (!(self->IsFlying() && self->runningView_ == flyer)) Hide(flyer);
    });
    running_ = flight;
    // Remembered so that the landing handler can tell whether a newer flight is using the same
    // view.
    runningView_ = flyer;
}

// Join runs the scaling alongside the move, so a card shrinking to 0.33 reaches that size as it
// arrives, after 0.3 s. The view must not be null.
void CardMoveManager::FlyToSeat(CardComponent* view, engine::Vector3 to, bool shrink,
                                Completed completed) {
    engine::Node& node = view->GetNode();
    engine::Sequence flight = engine::NewSequence();
    flight.Append(engine::DoMove(node, to, LegDuration));
    if (shrink) flight.Join(engine::DoScale(node, CardViewConstants::PlayerCardScale, LegDuration));
    Fly(view, flight, Landing::Seat, std::move(completed));
}

// A plain discard is one 0.3 s leg. A declaring one takes 1.1 s: 0.3 s to the centre while growing
// to 2.0, a hold of 0.5 s, then 0.3 s to the pile while returning to 1.0. The view must not be
// null.
void CardMoveManager::FlyToDiscardPile(CardComponent* view, bool declare, bool grow,
                                       Completed completed) {
    engine::Node& node = view->GetNode();
    engine::Sequence flight = engine::NewSequence();
    if (declare) {
        // Keeps the card's own depth, so only x and y change on the way to the centre.
        engine::Vector3 centre{0, 0, node.Rect().Position().z};
        flight.Append(engine::DoMove(node, centre, LegDuration));
        flight.Join(engine::DoScale(node, CardViewConstants::DeclareCardScale, LegDuration));
        flight.AppendInterval(DeclareHold);
        // The card is now at twice its normal size, so the last leg has to scale it back whatever
        // the caller asked for.
        grow = true;
    }
    flight.Append(engine::DoMove(node, DiscardPilePosition(), LegDuration));
    if (grow) flight.Join(engine::DoScale(node, CardViewConstants::NormalCardScale, LegDuration));
    Fly(view, flight, Landing::DiscardPile, std::move(completed));
}

void CardMoveManager::DrawClosedCardToRobotPlayer(engine::Vector3 to, Completed completed) {
    CardComponent* view = Launch(closedView_, ClosedPilePosition(), Sound::DrawClosed);
    if (!view) return;
    // The card is shown by its back, using a member with an invalid id, so the robot's real card
    // never reaches the view.
    view->SetCardData(&faceDown_, false);
    FlyToSeat(view, to, true, std::move(completed));
}

void CardMoveManager::DrawDiscardedCardToRobotPlayer(CardData* card, engine::Vector3 to,
                                                     Completed completed) {
    CardComponent* view = Launch(discardView_, DiscardPilePosition(), Sound::DrawDiscard);
    // Called after Launch, so a flight that was still running has landed and made its own refresh
    // first. It comes before the null test, so the pile is refreshed even when there is no flying
    // view.
    if (updateDropTopCardBeforeDraw_) updateDropTopCardBeforeDraw_();
    if (!view) return;
    view->SetCardData(card, true);
    FlyToSeat(view, to, true, std::move(completed));
}

void CardMoveManager::DrawClosedCardToPlayer0(CardData* card, engine::Vector3 to,
                                              Completed completed) {
    CardComponent* view = Launch(closedView_, ClosedPilePosition(), Sound::None);
    if (!view) return;
    // A robot's draw leaves this shared view at 0.33, so the full size is set again before the
    // human's card is shown.
    view->GetNode().Rect().SetUniformScale(CardViewConstants::NormalCardScale);
    view->SetCardData(card, true);
    view->UpdateJokerCard();
    FlyToSeat(view, to, false, std::move(completed));
}

void CardMoveManager::DrawDiscardedCardToPlayer0(CardData* card, engine::Vector3 to,
                                                 Completed completed) {
    CardComponent* view = Launch(discardView_, DiscardPilePosition(), Sound::None);
    if (updateDropTopCardBeforeDraw_) updateDropTopCardBeforeDraw_();
    if (!view) return;
    view->GetNode().Rect().SetUniformScale(CardViewConstants::NormalCardScale);
    view->SetCardData(card, true);
    FlyToSeat(view, to, false, std::move(completed));
}

void CardMoveManager::RobotPlayerDiscardCard(CardData* card, engine::Vector3 from,
                                             Completed completed) {
    CardComponent* view = Launch(discardView_, from, Sound::None);
    if (!view) return;
    // Starts at seat size, 0.33, and grows to 1.0 on the way to the pile.
    view->GetNode().Rect().SetUniformScale(CardViewConstants::PlayerCardScale);
    view->SetCardData(card, true);
    view->UpdateJokerCard();
    FlyToDiscardPile(view, false, true, std::move(completed));
}

void CardMoveManager::RobotPlayerDeclareDiscardCard(CardData* card, engine::Vector3 from,
                                                    Completed completed) {
    CardComponent* view = Launch(discardView_, from, Sound::Declare);
    if (!view) return;
    view->GetNode().Rect().SetUniformScale(CardViewConstants::PlayerCardScale);
    view->SetCardData(card, true);
    view->UpdateJokerCard();
    FlyToDiscardPile(view, true, true, std::move(completed));
}

void CardMoveManager::Player0DiscardCard(CardData* card, engine::Vector3 from,
                                         Completed completed) {
    CardComponent* view = Launch(discardView_, from, Sound::None);
    if (!view) return;
    view->GetNode().Rect().SetUniformScale(CardViewConstants::NormalCardScale);
    view->SetCardData(card, true);
    view->UpdateJokerCard();
    // The card already has its normal size, so it only moves.
    FlyToDiscardPile(view, false, false, std::move(completed));
}

void CardMoveManager::Player0DeclareDiscardCard(CardData* card, engine::Vector3 from,
                                                Completed completed) {
    CardComponent* view = Launch(discardView_, from, Sound::Declare);
    if (!view) return;
    view->GetNode().Rect().SetUniformScale(CardViewConstants::NormalCardScale);
    view->SetCardData(card, true);
    view->UpdateJokerCard();
    FlyToDiscardPile(view, true, true, std::move(completed));
}

void CardMoveManager::DiscardFirstCard(CardData* card, Completed completed) {
    // The opening discard leaves from the closed pile but uses the discard view, since it lands on
    // the discard pile.
    CardComponent* view = Launch(discardView_, ClosedPilePosition(), Sound::None);
    if (!view) return;
    view->GetNode().Rect().SetUniformScale(CardViewConstants::NormalCardScale);
    view->SetCardData(card, true);
    view->UpdateJokerCard();
    FlyToDiscardPile(view, false, false, std::move(completed));
}

bool CardMoveManager::InBigDiscardedArea(engine::Vector2 screenPoint) const {
    if (!bigDiscardArea_) return false;
    engine::Node& area = *bigDiscardArea_;
    auto* canvas = area.GetComponentInParent<engine::Canvas>();
    // Without a parent canvas the test is made with a null camera.
    engine::Camera* camera = canvas ? canvas->EventCamera() : nullptr;
    return engine::RectTransformUtility::RectangleContainsScreenPoint(area.Rect(), screenPoint,
                                                                      camera);
}

}  // namespace quillo
