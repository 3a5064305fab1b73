/*
 * Runs the human seat's turn as a chain of states: Draw, Drawing while the card flies, Discard,
 * Discarding, then Idle. DrawAndDiscard opens the turn through a delayed automatic draw, a guide
 * step or the enabled piles. Draws from both piles meet in StartDrawing, whose landing callback
 * moves the turn on to the discard. The hand view carries out the discard and reports back through
 * Player0DiscardCard and OnPlayer0DiscardComplete. A timeout drives the same methods without
 * input.
 */
#include "game/rummy/GamePlayer0.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/WeakCallback.h"
#include "game/config/BuildConfig.h"
#include "game/data/GamePrefs.h"
#include "game/data/UserCacheData.h"
#include "game/frame/guide/GuideHolder.h"
#include "game/rummy/CardComponent.h"
#include "game/rummy/CardMoveManager.h"
#include "game/rummy/CardsManager.h"
#include "game/rummy/GameBoardBottomArea.h"
#include "game/rummy/GameInactivityGuide.h"
#include "game/rummy/GamePackManager.h"
#include "game/rummy/GameRuntime.h"
#include "game/rummy/Player0HandGroupManager.h"

namespace quillo {
namespace {

constexpr engine::Vector2 kPileHoleSize{121.6f, 172.8f};

engine::Vector2 Flat(engine::Vector3 v) {
    return {v.x, v.y};
}

}  // namespace

// The checker is separate from Hand(), so WinsWithout can group a trial hand while
// GetHandGroupInfo keeps describing the real one.
GamePlayer0::GamePlayer0(GameModel& model, PlayerNo no) : GamePlayer(model, no), checker_(model) {}

CardsManager* GamePlayer0::Cards() const {
    return Table().cardsManager.Get();
}

Player0HandGroupManager* GamePlayer0::HandView() const {
    return Table().player0HandGroupManager.Get();
}

void GamePlayer0::StartIdleHint() {
    if (GameInactivityGuide* guide = Table().gameInactivityGuide.Get()) guide->StartDetect();
}

void GamePlayer0::StopIdleHint() {
    if (GameInactivityGuide* guide = Table().gameInactivityGuide.Get()) guide->StopDetect();
}

void GamePlayer0::Awake() {
    GamePlayer::Awake();
    drawCardHere_ = GetNode().Find("DrawCardHere");
    if (!drawCardHere_) engine::LogError("GamePlayer0: the human seat has no DrawCardHere");
}

// Falls back to the base seat's position when the "DrawCardHere" child is missing, so a drawn card
// still has a target.
engine::Vector3 GamePlayer0::GetDrawCardPosition() const {
    if (engine::Node* target = drawCardHere_.Get()) return target->Rect().Position();
    return GamePlayer::GetDrawCardPosition();
}

// The pending automatic draw is killed first; a turn that ends within its 2-second delay must not
// draw afterwards.
void GamePlayer0::TurnToPlayerEnd() {
    autoDraw_.Kill();
    GamePlayer::TurnToPlayerEnd();
}

// Auto-play is tested before the guide and so skips it. On the guide level the first turn shows
// the closed pile's step, the second the discard pile's, and later turns are ordinary ones. Each
// step is marked done before it is shown, so it is not offered twice.
void GamePlayer0::DrawAndDiscard() {
    if (!IsMyTurn()) return;
    GameModel& model = Model();
    if (BuildConfig::AutoPlay()) {
        autoDraw_ = engine::DelayedCall(
            kAutoDrawDelay, engine::BindWeak(this, &GamePlayer0::Player0DrawClosedCard));
        autoDraw_.SetLink(GetNode());
        return;
    }
    UserCacheData& cache = UserCacheData::Instance();
    if (model.IsNewbieGuideLevel() &&
        !cache.IsGuideStepDone(UserCacheProto::PEGuideStep::DrawCloseCard)) {
        cache.MarkGuideStepDone(UserCacheProto::PEGuideStep::DrawCloseCard);
        ShowDrawGuide(true);
        return;
    }
    if (model.IsNewbieGuideLevel() &&
        !cache.IsGuideStepDone(UserCacheProto::PEGuideStep::DrawDiscardCard)) {
        cache.MarkGuideStepDone(UserCacheProto::PEGuideStep::DrawDiscardCard);
        ShowDrawGuide(false);
        return;
    }
    // Kept in a field because GetInactivityGuidePosition later points at the same pile that the
    // hint chose here.
    discardHint_ = ComputeDiscardHint();
    if (CardsManager* cards = Cards()) cards->EnablePlayer0Draw(true, discardHint_);
    StartIdleHint();
}

bool GamePlayer0::ComputeDiscardHint() {
    CardsManager* cards = Cards();
    if (!cards) return false;
    // The test regroups the hand once the card is taken out again, so the grouping it leaves
    // behind is the hand's own.
    return Hand().TopDiscardCanGroup(cards->TopDiscardCard());
}

// Without a guide holder the card is drawn at once, since a turn waiting for a guide that can't
// appear would never go on.
void GamePlayer0::ShowDrawGuide(bool closedPile) {
    GuideHolder* guide = Table().guideHolder.Get();
    CardsManager* cards = Cards();
    if (!guide || !cards) {
        if (cards) closedPile ? cards->DoDrawClosedCard() : cards->DoDrawDiscardCard();
        return;
    }
    // The callback may run much later, so it holds a weak handle and does nothing once the piles
    // are gone.
    engine::Handle<CardsManager> piles(cards);
    auto draw = [piles, closedPile] {
        if (CardsManager* c = piles.Get())
            closedPile ? c->DoDrawClosedCard() : c->DoDrawDiscardCard();
    };
    const engine::Vector3 at =
        closedPile ? cards->GetClosedCardPosition() : cards->GetDiscardedCardPosition();
    guide->ShowGuide(closedPile ? GuideStep::DrawClosedCard : GuideStep::DrawDiscardCard,
                     kPileHoleSize, Flat(at),
                     closedPile ? "Click to draw a card." : "Click to draw the card.", draw, {},
                     draw, true, closedPile ? GuideTipAlignX::Left : GuideTipAlignX::Right,
                     GuideTipAlignY::Center, kGuideTimeout, true);
}

// StartDrawing leaves the Draw state and brings the hand to 14 cards at once, so a second press
// during the flight is refused here.
bool GamePlayer0::CanDraw() const {
    return IsMyTurn() && playerTurnState == PlayerTurnState::Draw &&
           handCards().size() == static_cast<std::size_t>(rummy::GameModel::PlayerInitCardNum);
}

void GamePlayer0::Player0DrawClosedCard() {
    CardsManager* cards = Cards();
    GameRuntime* runtime = Table().runtime.Get();
    if (!cards || !runtime || !CanDraw()) return;
    GameModel& model = Model();
    std::vector<std::vector<CardData*>*> robotHands;
    for (GamePlayer* seat : model.WorkingGamePlayers())
        if (!seat->IsPlayer0()) robotHands.push_back(&seat->handCards());
    // The counter is passed before it is raised: the first draw passes 0, the second 1.
    CardData* card = Hand().Player0DrawClosedCard(
        *cards, runtime->Random(), model.IsNewbieGuideLevel(),
        GamePrefs::Instance().GetTotalPlayCount(), ClosedCardDrawn, robotHands);
    ++ClosedCardDrawn;
    cards->SyncDiscardTopWithPile();
    // With no card the state stays Draw and the hand stays at 13, so the seat can still draw.
    if (!card || card == model.InvalidCard()) return;
    StopIdleHint();
    StartDrawing(card, false);
}

void GamePlayer0::Player0DrawDiscardedCard() {
    CardsManager* cards = Cards();
    if (!cards || !CanDraw()) return;
    CardData* card = cards->DrawTopDiscardCard();
    // Returns before the counter is raised: unlike the closed pile, an empty discard pile adds
    // nothing to the count.
    if (card == Model().InvalidCard()) return;
    ++DiscardedCardDrawn;
    // A card taken from the discard pile never acts as a joker.
    card->isJoker = false;
    StartDrawing(card, true);
}

// The card joins the hand before its flight starts, so the hand already counts 14 cards while the
// card is in the air. OnPlayer0DrawComplete does the rest on landing, or immediately if there is
// no flight manager.
void GamePlayer0::StartDrawing(CardData* card, bool fromDiscard) {
    handCards().push_back(card);
    playerTurnState = PlayerTurnState::Drawing;
    CardMoveManager* flights = Cards() ? Cards()->cardMoveManager() : nullptr;
    engine::Handle<GamePlayer0> self(this);
    auto landed = [self, card] {
        if (GamePlayer0* seat = self.Get()) seat->OnPlayer0DrawComplete(card);
    };
    if (!flights) {
        landed();
        return;
    }
    if (fromDiscard)
        flights->DrawDiscardedCardToPlayer0(card, GetDrawCardPosition(), landed);
    else
        flights->DrawClosedCardToPlayer0(card, GetDrawCardPosition(), landed);
}

// A landing that comes after the round ended, or after the state moved on from Drawing, is
// dropped.
void GamePlayer0::OnPlayer0DrawComplete(CardData* card) {
    if (IsGameOver() || playerTurnState != PlayerTurnState::Drawing) return;
    playerTurnState = PlayerTurnState::Discard;
    if (Player0HandGroupManager* view = HandView()) {
        view->OnDrawComplete(card);
        view->SortInBackground();
    } else {
        SearchBestAutoGroup();
    }
    StartIdleHint();
    // The timer can run out during the flight, when OnTimeOutAction finds the state Drawing and
    // does nothing more than disable the piles. The missed discard is made up for here.
    if (TimeOut || BuildConfig::AutoPlay()) AutoDiscard();
}

// Works on a copy, so the hand keeps its cards and order. A 14-card hand leaves 13 to be grouped;
// a 13-card hand leaves 12 and gives false before any grouping is done. A card that is not in the
// hand gives false too.
bool GamePlayer0::WinsWithout(CardData* card) {
    std::vector<CardData*> rest = handCards();
    const auto it = std::find(rest.begin(), rest.end(), card);
    if (it == rest.end()) return false;
    rest.erase(it);
    return rest.size() == static_cast<std::size_t>(rummy::GameModel::PlayerInitCardNum) &&
           checker_.FindBestGroups(rest).points == 0;
}

void GamePlayer0::AutoDiscard() {
    if (IsGameOver() || playerTurnState != PlayerTurnState::Discard) return;
    CardData* card = FindLeastWeightCardToDiscard();
    if (!card) {
        // Every group holds three cards: any card leaves the same points.
        if (handCards().empty()) return;
        card = handCards().back();
    }
    // The cheap tests come first, and WinsWithout regroups only when the full 14-card hand already
    // stands at 0 points.
    const bool declare =
        handCards().size() == static_cast<std::size_t>(rummy::GameModel::PlayerMaxCardNum) &&
        GetHandGroupInfo().points == 0 && WinsWithout(card);
    if (Player0HandGroupManager* view = HandView()) view->AutoDiscardOneCard(card, declare);
}

// In the Draw state this only starts the draw; the discard follows from OnPlayer0DrawComplete,
// which looks at TimeOut.
void GamePlayer0::OnTimeOutAction() {
    if (CardsManager* cards = Cards()) cards->EnablePlayer0Draw(false, false);
    if (playerTurnState == PlayerTurnState::Discard)
        AutoDiscard();
    else if (playerTurnState == PlayerTurnState::Draw)
        Player0DrawClosedCard();
}

// The card leaves the hand when the discard starts, not when it lands, and the turn timer stops
// with it. A card that is no longer in the hand is tolerated.
void GamePlayer0::Player0DiscardCard(CardData* card) {
    playerTurnState = PlayerTurnState::Discarding;
    auto& hand = handCards();
    if (const auto it = std::find(hand.begin(), hand.end(), card); it != hand.end()) hand.erase(it);
    StopTurnTimer();
}

void GamePlayer0::OnPlayer0DiscardComplete() {
    playerTurnState = PlayerTurnState::Idle;
    // Unlike a robot seat, this one does not call GameRuntime::OnPlayerDiscardCompleted itself;
    // its last act is to hand over to the pack manager.
    if (GamePackManager* packs = Table().gamePackManager.Get()) packs->CollectPack();
}

// The first match wins: the pile to draw from, the declare button for 14 cards at 0 points, the
// discard button when a card is focused, the least useful card, and finally the seat itself.
engine::Vector2 GamePlayer0::GetInactivityGuidePosition() {
    CardsManager* cards = Cards();
    if (playerTurnState == PlayerTurnState::Draw && cards) {
        return Flat(discardHint_ ? cards->GetDiscardedCardPosition()
                                 : cards->GetClosedCardPosition());
    }
    GameBoardBottomArea* bar = Table().gameBoardBottomArea.Get();
    const bool fullHand =
        handCards().size() == static_cast<std::size_t>(rummy::GameModel::PlayerMaxCardNum);
    if (bar && fullHand && GetHandGroupInfo().points == 0) return Flat(bar->GetDeclarePosition());
    Player0HandGroupManager* view = HandView();
    if (bar && view && view->HaveFocusedCard()) return Flat(bar->GetDiscardPosition());
    if (view) {
        if (CardComponent* least = view->GetCardComponentByCardData(FindLeastWeightCardToDiscard()))
            return Flat(least->GetNode().Rect().Position());
    }
    return Flat(GetNode().Rect().Position());
}

}  // namespace quillo
