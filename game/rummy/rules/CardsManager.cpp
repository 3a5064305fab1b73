/*
 * Moves pointers to the model's cards between the piles and the callers' hands, so a card taken
 * here stays out of play until someone puts it back. A round needs ShuffleCards first, then
 * MakeJokerCardInModel, then the deals, because dealing reads both the joker flags and the wild
 * rank. Later draws take from the front of the closed pile and pull the discards back in when it
 * runs out. The feeding methods search the same piles and trade cards one for one, which keeps
 * each hand's size.
 */
#include "game/rummy/rules/CardsManager.h"

#include <algorithm>

namespace quillo::rummy {
namespace {

// Ids follow deck * 53 + suit * 13 + rank, so 24 is suit 1, rank index 11 in the first deck, and
// 83 is 53 + 2 * 13 + 4, a card of the second deck.
constexpr int kGuideWildCardId = 24;
constexpr int kGuidePlayer0DrawId = 14;
constexpr int kGuideFirstDiscardId = 83;
constexpr int kExchangedCards = 3;

bool Remove(std::vector<CardData*>& cards, CardData* card) {
    const auto it = std::find(cards.begin(), cards.end(), card);
    if (it == cards.end()) return false;
    cards.erase(it);
    return true;
}

}  // namespace

CardsManager::CardsManager(GameModel& model, RandomSource& random)
    : model_(model), random_(random), dealCardsMaker_(model, random) {
    closedPile_.reserve(GameModel::TotalCards);
    discardPile_.reserve(16);
    holeReuseCards_.reserve(GameModel::MaxPlayer0ReuseHoleCards);
}

// Joker flags are left as they are; GameModel::Reset clears the ones set by the previous wild
// card.
void CardsManager::ShuffleCards() {
    closedPile_.clear();
    discardPile_.clear();
    holeReuseCards_.clear();
    wildCardData_ = nullptr;
    for (CardData& card : model_.CardDatas()) closedPile_.push_back(&card);
    Shuffle(random_, closedPile_);
}

void CardsManager::MakeJokerCardInModel(bool isNewbieGuide) {
    CardData* wild = isNewbieGuide ? TakeFromClosedPile(model_.Card(kGuideWildCardId)) : nullptr;
    // Also covers a guide card that is not in the pile. The wild card leaves the pile for good, so
    // 105 cards remain to deal from.
    if (!wild && !closedPile_.empty()) {
        wild = closedPile_.front();
        closedPile_.erase(closedPile_.begin());
    }
    wildCardData_ = wild;
    if (!wild) return;
    // The whole deck is scanned, not just the pile. A paper joker carries Rank1, so when one is
    // turned up as the wild card, the eight cards of that rank become jokers too.
    for (CardData& card : model_.CardDatas())
        if (card.rank == wild->rank || card.IsPaperJoker()) card.isJoker = true;
}

std::vector<CardData*> CardsManager::GetPlayer0InitCards() {
    if (model_.IsNewbieGuideLevel()) return dealCardsMaker_.MakeNewbieHand(closedPile_);
    std::vector<CardData*> hand;
    if (model_.IsFirstFiveRounds()) {
        hand = dealCardsMaker_.MakePlayer0EarlyHand(closedPile_, WildRank());
    } else {
        std::vector<CardData*> held;
        hand = dealCardsMaker_.MakePlayer0Hand(closedPile_, WildRank(), held);
        // Held cards are now in neither the hand nor the pile; only NextCard or the next
        // ShuffleCards brings them back.
        for (CardData* card : held) ReuseCardDataFromPlayer0Holed(card);
    }
    Shuffle(random_, hand);
    return hand;
}

std::vector<CardData*> CardsManager::GetRobotInitCards() {
    if (model_.IsNewbieGuideLevel()) return dealCardsMaker_.MakeNewbieRobotHand(closedPile_);
    return dealCardsMaker_.MakeRobotHand(closedPile_, WildRank());
}

CardData* CardsManager::NextCard(bool isPlayer0, bool isFirstDiscard, bool isNewbieGuide,
                                 int closedCardDrawn) {
    if (isPlayer0 && isNewbieGuide) {
        // The scripted guide draws once; a later draw finds the card gone and draws as usual.
        if (CardData* card = TakeFromClosedPile(model_.Card(kGuidePlayer0DrawId))) return card;
        return OrdinaryDraw();
    }
    // Spreads the held cards over the first five closed draws. A draw is ordinary only while fewer
    // cards are held than draws remain, and then only if the roll is not 0. With 2 held and none
    // drawn, 2 < 5 lets the roll decide; after three draws 2 < 2 fails and a held card is forced.
    if (isPlayer0 && !holeReuseCards_.empty()) {
        const int drawn = closedCardDrawn;
        if (drawn < GameModel::MaxPlayer0ReuseHoleCards) {
            const int count = static_cast<int>(holeReuseCards_.size());
            const bool ordinary =
                count < GameModel::MaxPlayer0ReuseHoleCards - drawn &&
                random_.Range(0, GameModel::MaxPlayer0ReuseHoleCards - 1 - drawn) != 0;
            if (ordinary) return OrdinaryDraw();
            const auto index = static_cast<std::size_t>(random_.Range(0, count - 1));
            CardData* card = holeReuseCards_[index];
            holeReuseCards_.erase(holeReuseCards_.begin() + static_cast<std::ptrdiff_t>(index));
            return card;
        }
        // Held cards can outlast the five draws when some of those draws went through another
        // method, such as NextCardWhenFeed. They rejoin the pile here so that none is lost.
        closedPile_.insert(closedPile_.end(), holeReuseCards_.begin(), holeReuseCards_.end());
        holeReuseCards_.clear();
        Shuffle(random_, closedPile_);
        return OrdinaryDraw();
    }
    if (!isPlayer0 && isFirstDiscard && isNewbieGuide) {
        if (CardData* card = TakeFromClosedPile(model_.Card(kGuideFirstDiscardId))) return card;
    }
    return OrdinaryDraw();
}

// The second empty check is needed because a refill adds nothing when the discard pile is empty
// too.
CardData* CardsManager::OrdinaryDraw() {
    if (closedPile_.empty()) RefillClosedPile();
    if (closedPile_.empty()) return model_.InvalidCard();
    CardData* card = closedPile_.front();
    closedPile_.erase(closedPile_.begin());
    return card;
}

// Doubles as a membership test: a null card or one held elsewhere gives nullptr and leaves the
// pile unchanged.
CardData* CardsManager::TakeFromClosedPile(CardData* card) {
    return card && Remove(closedPile_, card) ? card : nullptr;
}

CardData* CardsManager::AssignNextCard(int id) {
    return TakeFromClosedPile(model_.Card(id));
}

CardData* CardsManager::TopDiscardCard() {
    return discardPile_.empty() ? model_.InvalidCard() : discardPile_.front();
}

CardData* CardsManager::DrawTopDiscardCard() {
    if (discardPile_.empty()) return model_.InvalidCard();
    CardData* card = discardPile_.front();
    discardPile_.erase(discardPile_.begin());
    return card;
}

// The InvalidCard placeholder is dropped here, so a failed draw handed back by a caller never
// enters the pile.
void CardsManager::DiscardCard(CardData* card) {
    if (card && card != model_.InvalidCard()) discardPile_.insert(discardPile_.begin(), card);
}

void CardsManager::ReuseCardDataFromPlayer0Holed(CardData* card) {
    if (card && card != model_.InvalidCard()) holeReuseCards_.push_back(card);
}

// Appends rather than replaces, since ExchangeSomeCards calls this with up to two closed cards
// left. Afterwards there is no top discard until the next DiscardCard.
void CardsManager::RefillClosedPile() {
    closedPile_.insert(closedPile_.end(), discardPile_.begin(), discardPile_.end());
    discardPile_.clear();
    Shuffle(random_, closedPile_);
}

// The closed pile is tried for every wanted card before any robot's hand is touched. The returned
// card belongs to no pile or hand, so the caller must place it.
CardData* CardsManager::NextCardWhenFeed(std::vector<CardData*>& wanted,
                                         std::span<std::vector<CardData*>* const> robotHands) {
    if (closedPile_.empty()) RefillClosedPile();
    Shuffle(random_, wanted);
    for (CardData* card : wanted)
        if (TakeFromClosedPile(card)) return card;
    if (!closedPile_.empty()) {
        for (std::vector<CardData*>* hand : robotHands) {
            for (CardData* card : wanted) {
                if (!Remove(*hand, card)) continue;
                // The robot gets the closed top in exchange, which is why this search is skipped
                // when the pile is empty.
                hand->push_back(closedPile_.front());
                closedPile_.erase(closedPile_.begin());
                return card;
            }
        }
    }
    // Passing false for the human bypasses the held cards and gives an ordinary draw.
    return NextCard(false, false, false);
}

// Unlike NextCardWhenFeed, the returned card is still in robotHand, and the caller has to discard
// it from there.
CardData* CardsManager::FindACardToFeedPlayer0(
    std::vector<CardData*>& robotHand, std::vector<CardData*>& wanted,
    std::span<std::vector<CardData*>* const> otherRobotHands) {
    Shuffle(random_, wanted);

    // A card of its own with a wanted suit and rank, once for every wanted card it matches.
    std::vector<CardData*> matches;
    // Compares suit and rank, not pointers, because the other deck's copy serves the human equally
    // well.
    for (const CardData* want : wanted)
        for (CardData* card : robotHand)
            if (card->suit == want->suit && card->rank == want->rank) matches.push_back(card);
    if (!matches.empty())
        return matches[static_cast<std::size_t>(
            random_.Range(0, static_cast<int>(matches.size()) - 1))];

    if (robotHand.empty()) return nullptr;
    for (CardData* card : wanted) {
        if (!TakeFromClosedPile(card)) continue;
        // No card of this hand matched a wanted one, so giving up the front card loses nothing
        // useful for feeding. It goes to the bottom of the closed pile.
        closedPile_.push_back(robotHand.front());
        robotHand.erase(robotHand.begin());
        robotHand.push_back(card);
        return card;
    }
    for (std::vector<CardData*>* other : otherRobotHands) {
        // The list may include this robot's own hand, and trading with itself would be pointless.
        if (other == &robotHand) continue;
        for (CardData* card : wanted) {
            if (!Remove(*other, card)) continue;
            other->push_back(robotHand.front());
            robotHand.erase(robotHand.begin());
            robotHand.push_back(card);
            return card;
        }
    }
    return nullptr;
}

void CardsManager::ExchangeSomeCards(std::vector<CardData*>& hand) {
    if (closedPile_.size() <= 2) RefillClosedPile();
    // Both sizes stay constant through a swap. A card swapped in can be picked again, so fewer
    // than three may differ at the end.
    for (int i = 0; i < kExchangedCards && !hand.empty() && !closedPile_.empty(); ++i) {
        const auto handIndex =
            static_cast<std::size_t>(random_.Range(0, static_cast<int>(hand.size()) - 1));
        const auto pileIndex =
            static_cast<std::size_t>(random_.Range(0, static_cast<int>(closedPile_.size()) - 1));
        CardData* fromHand = hand[handIndex];
        CardData* fromPile = closedPile_[pileIndex];
        hand.erase(hand.begin() + static_cast<std::ptrdiff_t>(handIndex));
        closedPile_.erase(closedPile_.begin() + static_cast<std::ptrdiff_t>(pileIndex));
        hand.push_back(fromPile);
        closedPile_.push_back(fromHand);
    }
}

}  // namespace quillo::rummy
