#pragma once

#include <span>
#include <vector>

#include "game/rummy/rules/CardsManager.h"
#include "game/rummy/rules/GameModel.h"
#include "game/rummy/rules/HandCardsModel.h"
#include "game/rummy/rules/RandomSource.h"

namespace quillo::rummy {

class PlayerHand;

// What a robot's discard choice needs to know about the table.
struct RobotDiscardContext {
    bool newbieGuideLevel = false;
    // This seat plays just before the human.
    bool previousToHuman = false;
    int totalPlayCount = 0;
    // The human's hand, whose last grouping gives the wanted cards; nullptr for none.
    PlayerHand* player0 = nullptr;
    // The other robots in play, for feeding.
    std::span<std::vector<CardData*>* const> otherRobotHands;
};

// One seat's hand and the decisions that read its grouping: the weights, the least useful
// card, the robot's draw and discard, the human's discard hint and fed draws.
class PlayerHand {
public:
    // Exchanges in one newbie-protected turn before the robot keeps its hand as it is.
    static constexpr int kMaxNewbieExchanges = 64;

    PlayerHand(GameModel& model, PlayerNo playerNo);
    PlayerHand(const PlayerHand&) = delete;
    PlayerHand& operator=(const PlayerHand&) = delete;

    PlayerNo playerNo;
    // 13 cards between turns, 14 between draw and discard.
    std::vector<CardData*> handCards;

    HandCardsModel& Model() { return handCardsModel_; }
    // The last grouping computed for the hand.
    const HandGroupInfo& GroupInfo() const { return handCardsModel_.Result(); }
    const HandGroupInfo& SearchBestAutoGroup();

    // The last loose card; with none loose, the first card of the first group of more than 3;
    // nullptr when every group has 3 cards.
    CardData* FindLeastWeightCardToDiscard() const;
    // The weight the card would get in this hand, 0 when it would be grouped into a hand with
    // no loose card or become the least useful loose card. The grouping kept is the one with
    // the card added.
    int GetWeightIfAdded(CardData* card);

    // Whether the top discard would join a group: the loose count does not grow when it is
    // added as a plain card. Off for a paper joker. The grouping of the hand itself is kept.
    bool TopDiscardCanGroup(CardData* topDiscard);

    // The robot's value of the top discard: 0 for a paper joker or none, else its weight as a
    // plain card.
    int RobotDrawValue(CardData* topDiscard);
    static bool TakesDiscard(int drawValue) {
        return drawValue >= static_cast<int>(CardWeightBase::SeqRelative);
    }
    // Draws for a robot: the top discard (which stays a plain card for good) or a closed card.
    // The card is added to the hand; InvalidCard when no card came.
    CardData* RobotDraw(CardsManager& cards, bool fromDiscard);

    // The robot's discard: the guide's five of spades, a card fed to the human, or the least
    // useful card.
    CardData* ChooseRobotDiscard(CardsManager& cards, RandomSource& random,
                                 const RobotDiscardContext& context);
    // Puts the card on the discard pile, regroups, and says whether the 13 cards left score 0.
    bool DiscardCard(CardsManager& cards, CardData* card);

    // Under newbie protection, after a draw: regroups and, while the 14 cards would score 0,
    // exchanges 3 of them. True when it exchanged (call again next frame).
    bool NewbieProtectStep(CardsManager& cards, int exchangesDone);

    // The human's closed draw before its flight: a fed card when the feeding roll succeeds,
    // else the next closed card. Does not add it to the hand.
    CardData* Player0DrawClosedCard(CardsManager& cards, RandomSource& random,
                                    bool newbieGuideLevel, int totalPlayCount, int closedCardDrawn,
                                    std::span<std::vector<CardData*>* const> robotHands);
    // The cards that would improve the hand, from its last grouping.
    void SearchCardsForFeed(std::vector<CardData*>& wanted) const;

private:
    GameModel& model_;
    HandCardsModel handCardsModel_;
};

}  // namespace quillo::rummy
