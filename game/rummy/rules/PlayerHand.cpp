/*
 * Makes one seat's choices from the grouping that the hand model keeps of its cards: which card to
 * draw, which to discard and whether the hand is won. The choosers read the last grouping without
 * computing it, so SearchBestAutoGroup must run after the hand changes and before they are asked.
 * To weigh a card, a method pushes it onto the hand, regroups and pops it again. Feeding the human
 * depends on a random roll and on the cards the human's own last grouping wants.
 */
#include "game/rummy/rules/PlayerHand.h"

#include <algorithm>

#include "game/rummy/rules/FeedCardPolicy.h"

namespace quillo::rummy {
namespace {

// Goes by the id, because isJoker can also be set on a card that is not a paper joker.
bool IsPaperJokerCard(const CardData* card) {
    return card && (card->id == GameModel::Joker1 || card->id == GameModel::Joker2);
}

}  // namespace

PlayerHand::PlayerHand(GameModel& model, PlayerNo no)
    : playerNo(no), model_(model), handCardsModel_(model) {
    // Leaves room for a full hand plus one trial card, so pushing it does not reallocate.
    handCards.reserve(GameModel::PlayerMaxCardNum + 1);
}

const HandGroupInfo& PlayerHand::SearchBestAutoGroup() {
    return handCardsModel_.FindBestGroups(handCards);
}

CardData* PlayerHand::FindLeastWeightCardToDiscard() const {
    const HandGroupInfo& info = GroupInfo();
    // Dropping a loose card breaks no group, so the groups are touched only when nothing is loose.
    if (!info.looseCards.empty()) return info.looseCards.back();
    const int count = std::min(info.groupCount, static_cast<int>(info.groups.size()));
    for (int i = 0; i < count; ++i) {
        const CardGroup& group = info.groups[static_cast<std::size_t>(i)];
        // A group of 4 still has 3 cards after giving one up; a group of 3 would be left with 2.
        if (group.cards.size() > 3) return group.cards.front();
    }
    return nullptr;
}

int PlayerHand::GetWeightIfAdded(CardData* card) {
    handCards.push_back(card);
    const HandGroupInfo& info = SearchBestAutoGroup();
    const auto it = std::find(info.looseCards.begin(), info.looseCards.end(), card);
    const int index =
        it == info.looseCards.end() ? -1 : static_cast<int>(it - info.looseCards.begin());
    handCards.pop_back();
    // With 3 cards loose, a card at index 0 or 1 gets its weight and one at index 2, the last,
    // gets 0. A grouped card has index -1: it gets its weight if a loose card remains, but 0 if
    // none does, since -1 < -1 is false.
    return index < static_cast<int>(info.looseCards.size()) - 1 ? card->weight : 0;
}

bool PlayerHand::TopDiscardCanGroup(CardData* topDiscard) {
    if (!topDiscard || topDiscard == model_.InvalidCard() || IsPaperJokerCard(topDiscard))
        return false;
    // Copies the count now, as the trial regrouping below replaces the result it is read from.
    const std::size_t looseBefore = GroupInfo().looseCards.size();
    const bool wasJoker = topDiscard->isJoker;
    // A discard is taken as a plain card, so a wild card must not help the trial as a joker.
    topDiscard->isJoker = false;
    handCards.push_back(topDiscard);
    const std::size_t looseAfter = SearchBestAutoGroup().looseCards.size();
    handCards.pop_back();
    topDiscard->isJoker = wasJoker;
    // Regroups without the card, so that later readers of the last grouping do not see the trial
    // one.
    SearchBestAutoGroup();
    return looseAfter <= looseBefore;
}

int PlayerHand::RobotDrawValue(CardData* topDiscard) {
    if (!topDiscard || topDiscard == model_.InvalidCard() || IsPaperJokerCard(topDiscard)) return 0;
    const bool wasJoker = topDiscard->isJoker;
    topDiscard->isJoker = false;
    // Leaves a grouping that includes the card, so regroup before relying on GroupInfo again.
    const int value = GetWeightIfAdded(topDiscard);
    topDiscard->isJoker = wasJoker;
    return value;
}

CardData* PlayerHand::RobotDraw(CardsManager& cards, bool fromDiscard) {
    CardData* card = fromDiscard ? cards.DrawTopDiscardCard() : cards.NextCard(false, false, false);
    if (card == model_.InvalidCard()) return card;
    if (fromDiscard) card->isJoker = false;
    // The hand grows here but is not regrouped; that has to happen before a discard is chosen.
    handCards.push_back(card);
    return card;
}

CardData* PlayerHand::ChooseRobotDiscard(CardsManager& cards, RandomSource& random,
                                         const RobotDiscardContext& context) {
    if (context.newbieGuideLevel) {
        for (CardData* card : handCards)
            if (card->suit == CardSuit::Spade && card->rank == CardRank::Rank5) return card;
        return FindLeastWeightCardToDiscard();
    }
    // The roll comes last, so a random number is used up only when the seat and the play count
    // allow feeding. Reordering these tests would change seeded replays.
    if (context.previousToHuman && context.player0 &&
        FeedCardPolicy::IsFeedEnabled(context.totalPlayCount) &&
        FeedCardPolicy::IsFeedRoll(random.Range(0, 99), context.totalPlayCount)) {
        std::vector<CardData*> wanted;
        context.player0->SearchCardsForFeed(wanted);
        if (CardData* card =
                cards.FindACardToFeedPlayer0(handCards, wanted, context.otherRobotHands))
            return card;
    }
    return FindLeastWeightCardToDiscard();
}

bool PlayerHand::DiscardCard(CardsManager& cards, CardData* card) {
    const auto it = std::find(handCards.begin(), handCards.end(), card);
    if (it == handCards.end()) return false;
    handCards.erase(it);
    cards.DiscardCard(card);
    const HandGroupInfo& info = SearchBestAutoGroup();
    // The size is checked too, so a hand of another length that scores 0 does not count as won.
    return handCards.size() == static_cast<std::size_t>(GameModel::PlayerInitCardNum) &&
           info.points == 0;
}

bool PlayerHand::NewbieProtectStep(CardsManager& cards, int exchangesDone) {
    const HandGroupInfo& info = SearchBestAutoGroup();
    const bool wins = handCards.size() == static_cast<std::size_t>(GameModel::PlayerMaxCardNum) &&
                      info.points == 0;
    // The caller keeps the count of exchanges; once it reaches the limit, even a winning hand is
    // left alone.
    if (!wins || exchangesDone >= kMaxNewbieExchanges) return false;
    cards.ExchangeSomeCards(handCards);
    return true;
}

CardData* PlayerHand::Player0DrawClosedCard(CardsManager& cards, RandomSource& random,
                                            bool newbieGuideLevel, int totalPlayCount,
                                            int closedCardDrawn,
                                            std::span<std::vector<CardData*>* const> robotHands) {
    if (!newbieGuideLevel && FeedCardPolicy::IsFeedEnabled(totalPlayCount) &&
        FeedCardPolicy::IsFeedRoll(random.Range(0, 99), totalPlayCount)) {
        std::vector<CardData*> wanted;
        SearchCardsForFeed(wanted);
        return cards.NextCardWhenFeed(wanted, robotHands);
    }
    return cards.NextCard(true, false, newbieGuideLevel, closedCardDrawn);
}

void PlayerHand::SearchCardsForFeed(std::vector<CardData*>& wanted) const {
    handCardsModel_.FindWantedCards(GroupInfo(), wanted);
}

}  // namespace quillo::rummy
