#pragma once

#include <span>
#include <vector>

#include "game/rummy/rules/DealCardsMaker.h"
#include "game/rummy/rules/GameModel.h"
#include "game/rummy/rules/RandomSource.h"

namespace quillo::rummy {

// The cards outside the hands: the closed pile, the discard pile (both with their top first),
// the face-up wild card and the held-back cards the human gets back in its first closed draws.
// Also deals the hands and carries out the feeding of a new player.
class CardsManager {
public:
    CardsManager(GameModel& model, RandomSource& random);
    CardsManager(const CardsManager&) = delete;
    CardsManager& operator=(const CardsManager&) = delete;

    DealCardsMaker& DealMaker() { return dealCardsMaker_; }

    // The closed pile becomes all 106 cards, shuffled; the other piles are emptied.
    void ShuffleCards();
    // Chooses the wild card (the queen of clubs in the newbie guide level, else the top of the
    // closed pile) and flags every card of its rank as a joker.
    void MakeJokerCardInModel(bool isNewbieGuide);
    CardData* WildCardData() const { return wildCardData_; }
    // Rank index of the wild card, -1 before one is chosen.
    int WildRank() const { return wildCardData_ ? wildCardData_->RankIndex() : -1; }

    // 13 cards out of the closed pile: the guide hand (unshuffled), the early hand of the first
    // five rounds, or the table hand; the last two are shuffled.
    std::vector<CardData*> GetPlayer0InitCards();
    std::vector<CardData*> GetRobotInitCards();

    // The next closed card; closedCardDrawn is the human's closed draws this round before this
    // one. Returns InvalidCard when no card is left anywhere.
    CardData* NextCard(bool isPlayer0, bool isFirstDiscard, bool isNewbieGuide,
                       int closedCardDrawn = 0);
    // The card with that id out of the closed pile, or nullptr when it is not there.
    CardData* AssignNextCard(int id);

    CardData* TopDiscardCard();
    CardData* DrawTopDiscardCard();
    void DiscardCard(CardData* card);
    void ReuseCardDataFromPlayer0Holed(CardData* card);
    // The whole discard pile, its top included, becomes the closed pile, shuffled.
    void RefillClosedPile();

    // The human's fed closed draw; wanted has just been filled and is shuffled here.
    CardData* NextCardWhenFeed(std::vector<CardData*>& wanted,
                               std::span<std::vector<CardData*>* const> robotHands);
    // The card the robot before the human discards to feed it, or nullptr. wanted is the human's
    // wanted list (shuffled here); otherRobotHands are the other robots in play.
    CardData* FindACardToFeedPlayer0(std::vector<CardData*>& robotHand,
                                     std::vector<CardData*>& wanted,
                                     std::span<std::vector<CardData*>* const> otherRobotHands);
    // Swaps 3 random cards of a robot's hand with random closed cards.
    void ExchangeSomeCards(std::vector<CardData*>& hand);

    const std::vector<CardData*>& ClosedPile() const { return closedPile_; }
    const std::vector<CardData*>& DiscardPile() const { return discardPile_; }
    const std::vector<CardData*>& HoleReuseCards() const { return holeReuseCards_; }

private:
    CardData* OrdinaryDraw();
    CardData* TakeFromClosedPile(CardData* card);

    GameModel& model_;
    RandomSource& random_;
    DealCardsMaker dealCardsMaker_;
    std::vector<CardData*> closedPile_;
    std::vector<CardData*> discardPile_;
    std::vector<CardData*> holeReuseCards_;
    CardData* wildCardData_ = nullptr;
};

}  // namespace quillo::rummy
