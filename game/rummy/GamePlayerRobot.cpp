/*
 * Plays a robot's turn as a relay of delayed calls and landing callbacks: choose a pile, think,
 * draw, check the hand, think again, discard, then pass the turn on or announce a win. Each stage
 * asks StillMyTurn before it acts, because the turn or the round can end while a delay or flight
 * is pending. TurnToPlayerEnd stops what is still waiting. The cards change hands in the model
 * first, and the flights only show it.
 */
#include "game/rummy/GamePlayerRobot.h"

#include <string>

#include "engine/core/Host.h"
#include "engine/core/Node.h"
#include "engine/core/WeakCallback.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/BuildConfig.h"
#include "game/data/GamePrefs.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/rummy/CardMoveManager.h"
#include "game/rummy/CardViewConstants.h"
#include "game/rummy/CardsManager.h"
#include "game/rummy/GameAudioSounds.h"
#include "game/rummy/GamePlayer0.h"
#include "game/rummy/GameRuntime.h"
#include "game/rummy/GameTestCards.h"
#include "game/rummy/RummyEvents.h"

namespace quillo {
namespace {

constexpr engine::Color kRed{0.86f, 0.16f, 0.16f, 1};
constexpr engine::Color kBlack{0.1f, 0.1f, 0.1f, 1};

// Paper jokers have no suit symbol and leave the switch to become "J".
std::string SuitSymbol(rummy::CardSuit suit) {
    switch (suit) {
        case rummy::CardSuit::Diamond:
            return "\u2666";
        case rummy::CardSuit::Club:
            return "\u2663";
        case rummy::CardSuit::Heart:
            return "\u2665";
        case rummy::CardSuit::Spade:
            return "\u2660";
        case rummy::CardSuit::PaperJoker:
            break;
    }
    return "J";
}

// Tests for the two black suits, so a paper joker's label counts as red.
bool IsRedLabel(rummy::CardSuit suit) {
    return suit != rummy::CardSuit::Club && suit != rummy::CardSuit::Spade;
}

}  // namespace

GamePlayerRobot::GamePlayerRobot(GameModel& model, PlayerNo no) : GamePlayer(model, no) {}

CardsManager* GamePlayerRobot::Cards() const {
    return Table().cardsManager.Get();
}

void GamePlayerRobot::Awake() {
    GamePlayer::Awake();
    if (engine::Node* deal = GetNode().Find("DealCards")) {
        for (engine::Node* child : deal->Children())
            if (auto* image = child->GetComponent<engine::Image>()) dealCards_.emplace_back(image);
    }
}

// The deal cards stay hidden until SetInitCards sends them off. Debug labels are collected in
// Debug builds only; in other builds the list stays empty and ShowDebugHand returns at once.
void GamePlayerRobot::Start() {
    for (const auto& card : dealCards_)
        if (engine::Image* image = card.Get()) image->GetNode().SetActive(false);
    if (BuildConfig::Type() != BuildType::Debug) return;
    GameTestCards* rows = Table().gameTestCards.Get();
    if (!rows) return;
    if (engine::Node* row = rows->GetTestPlayerCardsByPlayerNo(playerNo)) {
        for (engine::Text* label : row->GetComponentsInChildren<engine::Text>(true))
            debugLabels_.emplace_back(label);
    }
}

// The delay and the turn's token are stopped before the base class tears the seat down.
void GamePlayerRobot::OnDestroy() {
    think_.Kill();
    turnCancel_.Cancel();
    GamePlayer::OnDestroy();
}

// A handle turns empty when its image is destroyed, which happens at the end of each deal flight,
// so the count falls as the cards land.
int GamePlayerRobot::DealCardCount() const {
    int alive = 0;
    for (const auto& card : dealCards_) alive += card ? 1 : 0;
    return alive;
}

// The cards are appended, so the hand must have been emptied before; GameRuntime::DoStart does
// that. They join before the piles are looked up, so without piles only the animation is lost.
void GamePlayerRobot::SetInitCards(const std::vector<CardData*>& cards) {
    handCards().insert(handCards().end(), cards.begin(), cards.end());
    CardsManager* piles = Cards();
    if (!piles) return;
    const engine::Vector3 from = piles->GetClosedCardPosition();
    const engine::Vector3 to = GetNode().Rect().Position();
    // One flight fewer than cards: the last card needs no animation of its own.
    const std::size_t flights = handCards().empty() ? 0 : handCards().size() - 1;
    for (std::size_t i = 0; i < flights && i < dealCards_.size(); ++i) {
        engine::Image* image = dealCards_[i].Get();
        if (!image) continue;
        engine::Node& node = image->GetNode();
        node.SetActive(true);
        node.Rect().SetPosition(from);
        node.Rect().SetUniformScale(1);
        auto* canvas = node.GetOrAddComponent<engine::Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = kDealCardOrder;
        // Each card leaves 0.08 s after the one before. With 13 cards and enough images there are
        // 12 flights, and the last starts after 11 * 0.08 = 0.88 s.
        const float delay = kDealStagger * static_cast<float>(i);
        engine::Handle<engine::Node> card(&node);
        engine::Sequence flight = engine::NewSequence();
        flight.Append(engine::DoMove(node, to, CardViewConstants::DealOneCardDuration))
            .Join(engine::DoScale(node, CardViewConstants::PlayerCardScale,
                                  CardViewConstants::DealOneCardDuration))
            .AppendCallback([card] {
                if (engine::Node* n = card.Get()) n->Destroy();
            });
        flight.SetDelay(delay).SetLink(node);
    }
}

void GamePlayerRobot::TurnToPlayerEnd() {
    think_.Kill();
    turnCancel_.Cancel();
    // A cancelled source stays cancelled, so the next turn needs a new one; with the old one
    // AfterDrawCheck would give up at its first check.
    turnCancel_ = engine::CancelSource();
    GamePlayer::TurnToPlayerEnd();
}

float GamePlayerRobot::ThinkingTime() {
    return GetHost().Rand().Range(kMinThinkSeconds, kMaxThinkSeconds);
}

// The pile is chosen before the thinking time, from the discard that lies on top now. Draw
// receives that choice and corrects it only if the discard pile is empty by then.
void GamePlayerRobot::DrawAndDiscard() {
    CardsManager* piles = Cards();
    if (!piles || !StillMyTurn()) return;
    hasWon_ = false;
    playerTurnState = PlayerTurnState::Drawing;
    drawValue_ = Hand().RobotDrawValue(piles->TopDiscardCard());
    engine::Handle<GamePlayerRobot> self(this);
    const bool fromDiscard = rummy::PlayerHand::TakesDiscard(drawValue_);
    think_ = engine::DelayedCall(ThinkingTime(), [self, fromDiscard] {
        if (GamePlayerRobot* seat = self.Get()) seat->Draw(fromDiscard);
    });
    think_.SetLink(GetNode());
}

void GamePlayerRobot::Draw(bool fromDiscard) {
    CardsManager* piles = Cards();
    if (!piles || !StillMyTurn()) return;
    if (fromDiscard && piles->TopDiscardCard() == Model().InvalidCard()) fromDiscard = false;
    CardData* card = Hand().RobotDraw(*piles, fromDiscard);
    piles->SyncDiscardTopWithPile();
    auto landed = engine::BindWeak(this, &GamePlayerRobot::OnDrawLanded);
    CardMoveManager* flights = piles->cardMoveManager();
    // When no card came or nothing can animate it, the landing step runs directly, so the turn
    // does not wait for a flight that never starts.
    if (card == Model().InvalidCard() || !flights) {
        landed();
        return;
    }
    // Only the discard flight is told which card it carries; the closed pile's flight gets just
    // the target position.
    if (fromDiscard)
        flights->DrawDiscardedCardToRobotPlayer(card, GetDrawCardPosition(), landed);
    else
        flights->DrawClosedCardToRobotPlayer(GetDrawCardPosition(), landed);
}

void GamePlayerRobot::OnDrawLanded() {
    if (!StillMyTurn()) return;
    AfterDrawCheck().Forget();
}

// Under newbie protection this runs one NewbieProtectStep per frame until a step reports no
// exchange, passing the number of exchanges made so far. If two succeed, the calls get 0, 1 and 2,
// and the third ends the loop. Otherwise it waits one frame and regroups the hand with the drawn
// card.
engine::Task<> GamePlayerRobot::AfterDrawCheck() {
    const engine::CancelToken seatGone = DestroyToken();
    // The token is taken once, from this turn's source. If the seat's next turn has begun by the
    // time the coroutine resumes, this token still says that its own turn ended.
    const engine::CancelToken turnEnded = turnCancel_.Token();
    engine::Handle<GamePlayerRobot> self(this);
    if (Model().IsInNewbieProtect()) {
        for (int exchanges = 0;; ++exchanges) {
            co_await engine::NextFrame(seatGone);
            // The seat can be destroyed during the wait, so it is fetched again through the handle
            // and `this` is not touched after a co_await.
            GamePlayerRobot* seat = self.Get();
            CardsManager* piles = seat ? seat->Cards() : nullptr;
            if (!seat || turnEnded.IsCancelled() || !piles || !seat->StillMyTurn()) co_return;
            const bool exchanged = seat->Hand().NewbieProtectStep(*piles, exchanges);
            piles->SyncDiscardTopWithPile();
            if (!exchanged) break;
        }
    } else {
        co_await engine::NextFrame(seatGone);
        GamePlayerRobot* seat = self.Get();
        if (!seat || turnEnded.IsCancelled() || !seat->StillMyTurn()) co_return;
        seat->SearchBestAutoGroup();
    }
    if (GamePlayerRobot* seat = self.Get()) seat->ScheduleDiscard();
}

// A second thinking time of 1 to 3 s follows the one before the draw, so a full turn spends 2 to 6
// s thinking, besides the flights.
void GamePlayerRobot::ScheduleDiscard() {
    if (!StillMyTurn()) return;
    ShowDebugHand();
    playerTurnState = PlayerTurnState::Discard;
    think_ = engine::DelayedCall(ThinkingTime(),
                                 engine::BindWeak(this, &GamePlayerRobot::DiscardOneCard));
    think_.SetLink(GetNode());
}

void GamePlayerRobot::DiscardOneCard() {
    CardsManager* piles = Cards();
    GameRuntime* runtime = Table().runtime.Get();
    if (!piles || !runtime || !StillMyTurn()) return;
    GameModel& model = Model();

    std::vector<std::vector<CardData*>*> others;
    // The human and this seat are left out; the human's hand travels separately in
    // context.player0.
    for (GamePlayer* seat : model.WorkingGamePlayers())
        if (!seat->IsPlayer0() && seat != this) others.push_back(&seat->handCards());
    rummy::RobotDiscardContext context;
    context.newbieGuideLevel = model.IsNewbieGuideLevel();
    context.previousToHuman = model.IsPreviousRobotPlayer(playerNo);
    context.totalPlayCount = GamePrefs::Instance().GetTotalPlayCount();
    context.player0 = model.player0() ? &model.player0()->Hand() : nullptr;
    context.otherRobotHands = others;
    CardData* card = Hand().ChooseRobotDiscard(*piles, runtime->Random(), context);
    piles->SyncDiscardTopWithPile();
    // If the chooser names no card, the last one in the hand goes, so a hand that holds cards can
    // always discard.
    if (!card && !handCards().empty()) card = handCards().back();
    if (!card) return;

    if (GameAudioSounds* sounds = Table().gameAudioSounds.Get()) sounds->PlayDiscard();
    // The win is decided here, as the card leaves the hand, but is announced only when the flight
    // lands; hasWon_ carries it across.
    hasWon_ = Hand().DiscardCard(*piles, card);
    playerTurnState = PlayerTurnState::Discarding;
    StopTurnTimer();
    ShowDebugHand();
    auto landed = engine::BindWeak(this, &GamePlayerRobot::OnRobotDiscardComplete);
    CardMoveManager* flights = piles->cardMoveManager();
    if (!flights) {
        landed();
        return;
    }
    const engine::Vector3 from = GetNode().Rect().Position();
    if (hasWon_)
        flights->RobotPlayerDeclareDiscardCard(card, from, landed);
    else
        flights->RobotPlayerDiscardCard(card, from, landed);
}

void GamePlayerRobot::OnRobotDiscardComplete() {
    playerTurnState = PlayerTurnState::Idle;
    // A round that ended during the flight (the human left) takes no late declare.
    if (IsGameOver()) return;
    // A winning seat announces the game over and does not pass the turn on; otherwise the runtime
    // moves to the next player.
    if (hasWon_) {
        LumoEventBus::DispatchDeferred<EventID::OnGameOver>(playerNo);
        return;
    }
    if (GameRuntime* runtime = Table().runtime.Get()) runtime->OnPlayerDiscardCompleted();
}

// Lists the grouped cards first, then the loose ones, in the order of the last grouping. Labels
// beyond the number of cards are hidden.
void GamePlayerRobot::ShowDebugHand() {
    if (BuildConfig::Type() == BuildType::Release || debugLabels_.empty()) return;
    std::vector<const CardData*> ordered;
    const HandGroupInfo& info = GetHandGroupInfo();
    for (int g = 0; g < info.groupCount && g < static_cast<int>(info.groups.size()); ++g)
        for (const CardData* card : info.groups[static_cast<std::size_t>(g)].cards)
            ordered.push_back(card);
    for (const CardData* card : info.looseCards) ordered.push_back(card);
    for (std::size_t i = 0; i < debugLabels_.size(); ++i) {
        engine::Text* label = debugLabels_[i].Get();
        if (!label) continue;
        const bool used = i < ordered.size();
        label->GetNode().SetActive(used);
        if (!used) continue;
        const CardData& card = *ordered[i];
        // RankIndex counts from 0, so index 0 is written as 1 and index 12 as 13.
        label->SetText(SuitSymbol(card.suit) + std::to_string(card.RankIndex() + 1));
        label->color = IsRedLabel(card.suit) ? kRed : kBlack;
    }
}

}  // namespace quillo
