/*
 * Keeps the human's card views, the focused card and the steps of a discard, and leaves dealing,
 * grouping, layout, touches and guide steps to five part objects built around a reference to this
 * one. Awake has to run before Start, because the group pool that Start fills is made in Awake. A
 * discard runs through focus, TryDiscardFocusedCard and AfterDiscard in that order: the first
 * picks the view, the second takes it out of the hand and starts its flight, the third closes the
 * gap in the groups. OnDiscardFlightLanded then decides whether play goes on or the round ends.
 */
#include "game/rummy/Player0HandGroupManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Node.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/frame/events/EventID.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/guide/GuideHolder.h"
#include "game/frame/ui/LumoButton.h"
#include "game/rummy/CardComponent.h"
#include "game/rummy/CardMoveManager.h"
#include "game/rummy/CardsManager.h"
#include "game/rummy/GameAudioSounds.h"
#include "game/rummy/GameBoardBottomArea.h"
#include "game/rummy/GameInactivityGuide.h"
#include "game/rummy/GameModel.h"
#include "game/rummy/GamePlayer0.h"
#include "game/rummy/GameRuntime.h"
#include "game/rummy/Player0Gesture.h"
#include "game/rummy/Player0GroupFrameManager.h"
#include "game/rummy/Player0HandDealer.h"
#include "game/rummy/Player0HandDragDrop.h"
#include "game/rummy/Player0HandGrouper.h"
#include "game/rummy/Player0HandGuideSteps.h"
#include "game/rummy/Player0HandLayouter.h"
#include "game/rummy/RummyCardComponents.h"
#include "game/rummy/RummyEvents.h"

namespace quillo {

using rummy::CardData;
using rummy::HandGroupInfo;

// --- Creation ---------------------------------------------------------------------------------

Player0HandGroupManager::Player0HandGroupManager()
    : dealer_(std::make_unique<Player0HandDealer>(*this)),
      grouper_(std::make_unique<Player0HandGrouper>(*this)),
      layout_(std::make_unique<Player0HandLayouter>(*this)),
      dragDrop_(std::make_unique<Player0HandDragDrop>(*this)),
      guide_(std::make_unique<Player0HandGuideSteps>(*this)) {}

// Defaulted here and not in the header, since deleting the unique_ptr parts needs their full types
// and the header only forward-declares them.
Player0HandGroupManager::~Player0HandGroupManager() = default;

// The order matters: BindChildren fills the node handles that the shared context and both rows
// copy right after it, and Prepare comes last. Groups made later receive this same context object,
// so it must exist before the first one is created.
void Player0HandGroupManager::Awake() {
    context_ = std::make_shared<HandGroupContext>();
    BindChildren();
    context_->cardParent = cardParent_;
    context_->frameManager = frameManager_;
    firstRow_.parent = firstRowParent_;
    secondRow_.parent = secondRowParent_;
    grouper_->Prepare();
}

void Player0HandGroupManager::BindChildren() {
    engine::Node& node = GetNode();
    // A missing child is logged and its handle stays empty, so the hand keeps running and later
    // code has to test the handle before using it.
    auto bind = [&](std::string_view name) -> engine::Node* {
        engine::Node* child = FindInSubtree(node, name);
        if (!child)
            engine::LogError("Player0HandGroupManager: {} has no \"{}\"", node.Path(), name);
        return child;
    };
    firstRowParent_ = bind("FirstRowParent");
    secondRowParent_ = bind("SecondRowParent");
    cardParent_ = bind("CardParent");
    groupPoolParent_ = bind("GroupPool");
    // The touch receiver is added when the node lacks it and is given a pointer back to this hand,
    // through which it can reach the gesture calls.
    if (engine::Node* gesture = bind("Player0Gesture")) {
        player0Gesture_ = gesture->GetOrAddComponent<Player0Gesture>();
        player0Gesture_->player0HandGroupManager = this;
    }
    if (engine::Node* frames = bind("FrameManager")) {
        frameManager_ = frames->GetOrAddComponent<Player0GroupFrameManager>();
    }
}

// Filling the pool needs the template and pool from Prepare. The seat is cached only if the model
// is already bound; otherwise HumanSeat asks the model on each call.
void Player0HandGroupManager::Start() {
    grouper_->FillPool(InitialGroups);
    if (GameModel* model = Model()) player0_ = model->player0();
}

// Stopping the grouper cancels a first sort that is still waiting and releases the loaded group
// template.
void Player0HandGroupManager::OnDestroy() {
    grouper_->Stop();
    guide_->Stop();
}

CardsManager* Player0HandGroupManager::Piles() const {
    return table_.cardsManager.Get();
}

// The flights are reached through the piles, so this is null without a cards manager, and callers
// have to be ready for that.
CardMoveManager* Player0HandGroupManager::Flights() const {
    CardsManager* piles = Piles();
    return piles ? piles->cardMoveManager() : nullptr;
}

GameBoardBottomArea* Player0HandGroupManager::BottomArea() const {
    return table_.gameBoardBottomArea.Get();
}

GameAudioSounds* Player0HandGroupManager::Sounds() const {
    return table_.gameAudioSounds.Get();
}

GameModel* Player0HandGroupManager::Model() const {
    return table_.gameModel.Get();
}

// A guide holder bound with the table wins over the global instance.
GuideHolder* Player0HandGroupManager::Guide() const {
    GuideHolder* guide = table_.guideHolder.Get();
    return guide ? guide : GuideHolder::Instance();
}

// Handles whose view has died are skipped, so the result can be shorter than HandViewCount, which
// counts every handle. It is a copy, so callers may change the hand while walking it.
std::vector<CardComponent*> Player0HandGroupManager::HandViews() const {
    std::vector<CardComponent*> views;
    views.reserve(handViews_.size());
    for (const auto& view : handViews_) {
        if (view) views.push_back(view.Get());
    }
    return views;
}

std::vector<CardComponent*> Player0HandGroupManager::highlightedCards() const {
    return dragDrop_->HighlightedCards();
}

// Matches by card id, so a different CardData object with the same id still finds the view.
// AutoDiscardOneCard is stricter and compares the pointers.
CardComponent* Player0HandGroupManager::GetCardComponentByCardData(const CardData* card) const {
    if (!card) return nullptr;
    for (const auto& view : handViews_) {
        if (view && view->GetCardData() && view->GetCardData()->id == card->id) return view.Get();
    }
    return nullptr;
}

CardComponent* Player0HandGroupManager::FindCard(int id) const {
    for (const auto& view : handViews_) {
        if (view && view->IValue() == id) return view.Get();
    }
    return nullptr;
}

// Without a card parent the world position comes back unchanged.
engine::Vector3 Player0HandGroupManager::ToCardParentLocalPosition(engine::Vector3 world) const {
    return cardParent_ ? cardParent_->Rect().InverseTransformPoint(world) : world;
}

GamePlayer0* Player0HandGroupManager::HumanSeat() const {
    if (player0_) return player0_.Get();
    GameModel* model = Model();
    return model ? model->player0() : nullptr;
}

// Without a model the round counts as still running.
bool Player0HandGroupManager::IsRoundOver() const {
    GameModel* model = Model();
    return model && model->IsGameOver;
}

engine::Camera* Player0HandGroupManager::UiCamera() const {
    auto* canvas = GetNode().GetComponentInParent<engine::Canvas>();
    return canvas ? canvas->EventCamera() : nullptr;
}

// z is set to 0 so that the result lies in the plane z = 0, whatever depth the conversion
// returned.
engine::Vector3 Player0HandGroupManager::ScreenToWorld(engine::Vector2 screenPoint) const {
    engine::Vector3 world =
        engine::RectTransformUtility::ScreenToWorldPoint(UiCamera(), screenPoint);
    world.z = 0;
    return world;
}

engine::Vector2 Player0HandGroupManager::WorldToScreen(engine::Vector3 world) const {
    return engine::RectTransformUtility::WorldToScreenPoint(UiCamera(), world).XY();
}

// The text is copied into a string because the event is delivered later, when the characters
// behind the string_view may be gone.
void Player0HandGroupManager::ShowToast(std::string_view text) const {
    LumoEventBus::DispatchDeferred<EventID::OnShowToast>(std::string(text), 0.0f, 100.0f);
}

void Player0HandGroupManager::SetDiscardButtonUsable(bool usable) {
    GameBoardBottomArea* bottom = BottomArea();
    if (LumoButton* button = bottom ? bottom->DiscardButton() : nullptr) {
        button->SetInteractable(usable);
    }
}

// Views normally go back through the piles. Without them the view is reset and hidden here, so
// that it does not stay on screen.
void Player0HandGroupManager::RecycleView(CardComponent* view) {
    if (!view) return;
    if (CardsManager* piles = Piles()) {
        piles->RecycleCard(view);
    } else {
        view->OnReturnToPool();
        view->GetNode().SetActive(false);
    }
}

void Player0HandGroupManager::UpdateWildCard() {
    for (CardComponent* view : HandViews()) view->UpdateJokerCard();
}

// With force set, the screen point is not tested against the drop area. The tidying up runs only
// if the discard really took place.
void Player0HandGroupManager::DiscardSelectedCard() {
    CardComponent* card = focusedCard();
    if (!card) return;
    if (TryDiscardFocusedCard(WorldToScreen(card->Rect().Position()), true, false)) AfterDiscard();
}

// The seat chooses the card. Asking to declare does not make it a win: TryDiscardFocusedCard still
// checks that the remaining cards score 0.
void Player0HandGroupManager::DiscardOneCardThenDeclare() {
    GamePlayer0* seat = HumanSeat();
    if (!seat) return;
    AutoDiscardOneCard(seat->FindLeastWeightCardToDiscard(), true);
}

void Player0HandGroupManager::AutoDiscardOneCard(CardData* card, bool declare) {
    CardComponent* view = nullptr;
    for (const auto& candidate : handViews_) {
        if (card && candidate && candidate->GetCardData() == card) view = candidate.Get();
    }
    if (!view) return;
    // Force is needed here: a plain FocusCard on the card already in focus would toggle it off,
    // and the discard below would then find no focused card and fail.
    FocusCard(view, true);
    if (TryDiscardFocusedCard(WorldToScreen(view->Rect().Position()), true, declare))
        AfterDiscard();
}

// The group removal reads the focused card, so it must come before the focus is cleared; the
// layout comes last, when the rows are final.
void Player0HandGroupManager::AfterDiscard() {
    RemoveFocusedCardFromGroup();
    FocusCard(nullptr, false);
    RefreshLayout(nullptr, nullptr);
}

// Focusing the focused card again without force acts as a toggle and drops the focus. A null card
// only clears it. With force the same card is unfocused and focused anew.
void Player0HandGroupManager::FocusCard(CardComponent* card, bool force) {
    CardComponent* current = focusedCard();
    if (card && card == current && !force) {
        current->OnFocus(false);
        focusedCard_ = nullptr;
        SetDiscardButtonUsable(false);
        return;
    }
    if (current) {
        current->OnFocus(false);
        SetDiscardButtonUsable(false);
    }
    focusedCard_ = card;
    if (card) {
        card->OnFocus(true);
        // The button opens only with a full hand of 14 views; with 13 a card can be focused but
        // not discarded.
        if (HandViewCount() == rummy::GameModel::PlayerMaxCardNum) SetDiscardButtonUsable(true);
    }
}

// Highlights go first, while the views they belong to are still in the hand. Frames are updated
// after the rows are empty, so none is drawn for a group that has gone.
void Player0HandGroupManager::Clear() {
    dragDrop_->ClearHighlights();
    for (const auto& view : handViews_) RecycleView(view.Get());
    handViews_.clear();
    focusedCard_ = nullptr;
    // The groups still list the views just given back: they go too, and their frames with them.
    for (HandRow* row : {&firstRow_, &secondRow_}) {
        for (Player0HandGroup* group : row->Groups()) RecycleGroup(group);
        row->groups.clear();
    }
    if (frameManager_) frameManager_->UpdateFrames();
    gestureLocked = true;
}

bool Player0HandGroupManager::TryDiscardFocusedCard(engine::Vector2 screenPoint, bool force,
                                                    bool declare) {
    CardComponent* view = focusedCard();
    // Every check comes before the first change, which is what lets false mean that nothing
    // happened.
    if (HandViewCount() != rummy::GameModel::PlayerMaxCardNum || !view || !view->GetCardData()) {
        return false;
    }
    CardMoveManager* flights = Flights();
    // Without a flight manager there is no drop area to test, so an unforced discard is refused.
    if (!force && !(flights && flights->InBigDiscardedArea(screenPoint))) return false;

    if (GameInactivityGuide* idle = table_.gameInactivityGuide.Get()) idle->StopDetect();
    if (GameBoardBottomArea* bottom = BottomArea()) bottom->ShowDeclareButton(false);

    // Card and position are read before the view is recycled, since the flight needs both after
    // the view has been given back.
    CardData* card = view->GetCardData();
    const engine::Vector3 from = view->Rect().Position();
    if (CardsManager* piles = Piles()) piles->DiscardCard(card);
    if (GameAudioSounds* sounds = Sounds()) sounds->PlayDiscard();
    GamePlayer0* seat = HumanSeat();
    if (seat) seat->Player0DiscardCard(card);
    // Dead handles are swept out along with the discarded view, so the count goes from 14 to 13.
    // Focus and group still refer to the view until the caller runs AfterDiscard.
    std::erase_if(handViews_, [&](const auto& v) { return v.Get() == view || !v; });
    RecycleView(view);
    // The grouping is searched again after the seat has been told of the discard, because the
    // points read below come from this result.
    if (seat) seat->SearchBestAutoGroup();

    // The declare flight (and the win it reports) only when the 13 cards left score 0.
    const bool declared = declare && seat && seat->GetHandGroupInfo().points == 0;
    // The landing may come after the hand is destroyed, so the callback holds a handle and tests
    // it instead of capturing this.
    engine::Handle<Player0HandGroupManager> self(this);
    auto landed = [self, declared] {
        if (self) self->OnDiscardFlightLanded(declared);
    };
    // Without flights the landing runs at once, inside this call and before the caller's
    // AfterDiscard.
    if (!flights) {
        landed();
    } else if (declared) {
        flights->Player0DeclareDiscardCard(card, from, landed);
    } else {
        flights->Player0DiscardCard(card, from, landed);
    }
    return true;
}

void Player0HandGroupManager::OnDiscardFlightLanded(bool declared) {
    GamePlayer0* seat = HumanSeat();
    if (seat) seat->OnPlayer0DiscardComplete();
    // A plain discard that leaves, say, 25 points passes the turn on through the runtime. If it
    // leaves 0 points, Player0 is reported through OnGameOver just as after a declare.
    if (!declared && seat && seat->GetHandGroupInfo().points != 0) {
        if (GameRuntime* runtime = table_.runtime.Get()) runtime->OnPlayerDiscardCompleted();
        return;
    }
    LumoEventBus::DispatchDeferred<EventID::OnGameOver>(rummy::PlayerNo::Player0);
    if (!declared) AfterDiscard();
}

// --- The parts' calls ----------------------------------------------------------------------------

engine::Task<> Player0HandGroupManager::AsyncSetInitCards(std::vector<CardData*> cards,
                                                          Completed completed) {
    return dealer_->AsyncSetInitCards(std::move(cards), std::move(completed));
}

void Player0HandGroupManager::OnDrawComplete(CardData* card) {
    dealer_->OnDrawComplete(card);
}

void Player0HandGroupManager::FirstAutoBestSortHandCards(Completed completed) {
    grouper_->FirstAutoBestSortHandCards(std::move(completed));
}

void Player0HandGroupManager::BestSortAsGroups(Completed completed, Changed changed) {
    grouper_->BestSortAsGroups(std::move(completed), std::move(changed));
}

void Player0HandGroupManager::OnBestSortClick() {
    grouper_->OnBestSortClick();
}

void Player0HandGroupManager::SortInBackground() {
    grouper_->SortInBackground();
}

std::vector<Player0HandGroup*> Player0HandGroupManager::SplitIntoGroups(
    std::span<CardComponent* const> cards) {
    return grouper_->SplitIntoGroups(cards);
}

bool Player0HandGroupManager::RegroupGroup(Player0HandGroup* group) {
    return grouper_->RegroupGroup(group);
}

void Player0HandGroupManager::RemoveFocusedCardFromGroup() {
    grouper_->RemoveFocusedCardFromGroup();
}

void Player0HandGroupManager::InsertDrawnCard(CardComponent* card) {
    grouper_->InsertDrawnCard(card);
}

void Player0HandGroupManager::UpdateGroupLifeTypes() {
    grouper_->UpdateGroupLifeTypes();
}

int Player0HandGroupManager::CalcHandGroupScores() const {
    return grouper_->CalcHandGroupScores();
}

void Player0HandGroupManager::ApplyGroupInfo(const HandGroupInfo& info, Completed completed,
                                             Changed changed) {
    grouper_->ApplyGroupInfo(info, std::move(completed), std::move(changed));
}

// Makes a brand new group outside the pool; row building in the grouper takes pooled ones first.
Player0HandGroup* Player0HandGroupManager::CreateGroup() {
    return grouper_->CreateGroup();
}

void Player0HandGroupManager::RecycleGroup(Player0HandGroup* group) {
    grouper_->RecycleGroup(group);
}

// The grouper's best sort uses the second callback to compare the resting places before and after
// the pass.
void Player0HandGroupManager::RefreshLayout(Completed completed, Completed afterLayout) {
    layout_->RefreshLayout(std::move(completed), std::move(afterLayout));
}

void Player0HandGroupManager::LayoutRow(HandRow& row, Completed completed) {
    layout_->LayoutRow(row, std::move(completed));
}

// The touch calls hand on plain screen points; gestureLocked is not consulted at this level.
void Player0HandGroupManager::OnPointerDown(engine::Vector2 screenPoint) {
    dragDrop_->OnPointerDown(screenPoint);
}

void Player0HandGroupManager::OnDrag(engine::Vector2 screenPoint) {
    dragDrop_->OnDrag(screenPoint);
}

void Player0HandGroupManager::OnEndDrag(engine::Vector2 screenPoint) {
    dragDrop_->OnEndDrag(screenPoint);
}

void Player0HandGroupManager::DropFocusedCard() {
    dragDrop_->DropFocusedCard();
}

}  // namespace quillo
