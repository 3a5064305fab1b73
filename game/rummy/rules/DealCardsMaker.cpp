/*
 * Turns a pile into starting hands: fixed id lists for the guide, otherwise a pattern hand that is
 * then loosened by swapping cards with the pile. LoadDealTable should run before the table hands
 * are made, and after the model's standing is set, because it picks the row that supplies the swap
 * counts and percentages. While swapping, the pile is also split into joker and natural lists, and
 * these must stay in step with the pile or a card could be dealt twice.
 */
#include "game/rummy/rules/DealCardsMaker.h"

#include <algorithm>
#include <array>

namespace quillo::rummy {
namespace {

// The two guide hands share no id with each other or with the wild, draw and discard cards
// scripted in CardsManager, so a full pile can supply them all. Ids 2, 3, 4 are rank indexes 2 to
// 4 of suit 0, and 39 to 42 are rank indexes 0 to 3 of suit 3.
constexpr std::array<int, 13> kNewbieHand{2, 3, 4, 39, 40, 41, 42, 1, 27, 49, 97, 98, 19};
constexpr std::array<int, 13> kNewbieRobotHand{43, 5, 6, 7, 9, 26, 29, 28, 79, 47, 48, 37, 38};
constexpr int kEarlyJokerProbability = 10;
constexpr int kEarlySwapFromSequence = 3;

bool Remove(std::vector<CardData*>& cards, CardData* card) {
    const auto it = std::find(cards.begin(), cards.end(), card);
    if (it == cards.end()) return false;
    cards.erase(it);
    return true;
}

}  // namespace

DealSettings DealSettings::FromRow(const DealCardsRow& row) {
    // Values are matched by position, so they must follow the field order of DealSettings. The
    // reuse probability fills holdPercent and the reuse count ratio fills reusePercent; both are
    // ints, so exchanging them would still compile.
    return DealSettings{row.player0Holes(),
                        row.player0JokerProbability(),
                        row.player0HoleReuseProbability(),
                        row.player0HoleReuseCountRatio(),
                        row.robotHoles(),
                        row.robotJokerProbability()};
}

DealCardsMaker::DealCardsMaker(GameModel& model, RandomSource& random)
    : model_(model), random_(random), patternMaker_(random) {}

const DealCardsRow* DealCardsMaker::SelectRow(std::span<const DealCardsRow> rows,
                                              bool inNewbieProtect, std::int64_t coinPool) {
    if (rows.empty()) return nullptr;
    // The upper bound is exclusive: with rows 0 to 100 and 100 to 200, a pool of 100 selects the
    // second.
    if (!inNewbieProtect)
        for (const DealCardsRow& row : rows)
            if (row.minCoin() <= coinPool && coinPool < row.maxCoin()) return &row;
    return &rows.front();
}

bool DealCardsMaker::LoadDealTable(std::span<const DealCardsRow> rows, std::int64_t coinPool) {
    const DealCardsRow* row = SelectRow(rows, model_.IsInNewbieProtect(), coinPool);
    // An empty table resets the settings to zeros and empty lists, so nothing from an earlier
    // table carries over.
    settings_ = row ? DealSettings::FromRow(*row) : DealSettings{};
    rowId_ = row ? row->id() : -1;
    return row != nullptr;
}

std::vector<CardData*> DealCardsMaker::FixedHand(std::vector<CardData*>& pile,
                                                 std::span<const int> ids) {
    std::vector<CardData*> hand;
    hand.reserve(GameModel::PlayerInitCardNum);
    for (int id : ids) {
        CardData* card = model_.Card(id);
        if (card && Remove(pile, card)) hand.push_back(card);
    }
    // A card the pile no longer holds is made up from its top, so the hand still has 13.
    while (hand.size() < ids.size() && !pile.empty()) {
        hand.push_back(pile.front());
        pile.erase(pile.begin());
    }
    return hand;
}

std::vector<CardData*> DealCardsMaker::MakeNewbieHand(std::vector<CardData*>& pile) {
    return FixedHand(pile, kNewbieHand);
}

std::vector<CardData*> DealCardsMaker::MakeNewbieRobotHand(std::vector<CardData*>& pile) {
    return FixedHand(pile, kNewbieRobotHand);
}

// The list acts as a weighted choice: in {0, 2, 2, 5}, the 2 fills two of the four slots. Negative
// entries count as no holes.
int DealCardsMaker::PickHoles(const std::vector<std::int32_t>& holes) {
    if (holes.empty()) return 0;
    return std::max(
        0, holes[static_cast<std::size_t>(random_.Range(0, static_cast<int>(holes.size()) - 1))]);
}

// The from list is a subset of the pile, so the card is removed from both.
CardData* DealCardsMaker::TakeRandom(std::vector<CardData*>& from, std::vector<CardData*>& pile) {
    if (from.empty()) return nullptr;
    const auto index =
        static_cast<std::size_t>(random_.Range(0, static_cast<int>(from.size()) - 1));
    CardData* card = from[index];
    from.erase(from.begin() + static_cast<std::ptrdiff_t>(index));
    Remove(pile, card);
    return card;
}

// The card taken out is in no container on return, and the caller must put it somewhere. The hand
// keeps its size, and its new card sits at the end, where a later swap may pick it again.
CardData* DealCardsMaker::SwapHole(std::vector<CardData*>& hand, std::vector<CardData*>& pile,
                                   std::vector<CardData*>& jokers, std::vector<CardData*>& naturals,
                                   int jokerProbability) {
    if (hand.empty()) return nullptr;
    const auto index =
        static_cast<std::size_t>(random_.Range(0, static_cast<int>(hand.size()) - 1));
    const int roll = random_.Range(0, 100);
    std::vector<CardData*>& source = roll < jokerProbability && !jokers.empty() ? jokers : naturals;
    // Checked before the hand is touched, so a nullptr result leaves the hand whole.
    if (source.empty()) return nullptr;
    CardData* out = hand[index];
    hand.erase(hand.begin() + static_cast<std::ptrdiff_t>(index));
    hand.push_back(TakeRandom(source, pile));
    return out;
}

std::vector<CardData*> DealCardsMaker::MakePlayer0EarlyHand(std::vector<CardData*>& pile,
                                                            int wildRank) {
    HandPattern pattern = patternMaker_.MakeHand(pile, kEarlyJokerProbability, wildRank);
    // Only natural cards replace the ones removed, so these swaps never add a joker. The list is
    // not extended with the removed cards, so none of them can come back.
    std::vector<CardData*> naturals;
    for (CardData* card : pile)
        if (!card->isJoker) naturals.push_back(card);
    int sequences = 0;
    for (HandPatternGroup& group : pattern.plan) {
        if (group.kind == GameModel::Seq) ++sequences;
        // From the third sequence on, each later group gives up one card, whatever its kind. For a
        // plan of Seq, Seq, Set, Seq, Set, only the last two groups are broken.
        if (sequences < kEarlySwapFromSequence) continue;
        // A group left unplaced by a failed placing has no card to give.
        if (group.cards.empty() || naturals.empty()) continue;
        const auto index =
            static_cast<std::size_t>(random_.Range(0, static_cast<int>(group.cards.size()) - 1));
        CardData* out = group.cards[index];
        group.cards.erase(group.cards.begin() + static_cast<std::ptrdiff_t>(index));
        if (!Remove(pattern.hand, out)) continue;
        pattern.hand.push_back(TakeRandom(naturals, pile));
        pile.push_back(out);
    }
    return pattern.hand;
}

std::vector<CardData*> DealCardsMaker::MakePlayer0Hand(std::vector<CardData*>& pile, int wildRank,
                                                       std::vector<CardData*>& reuse) {
    const int p = settings_.player0JokerProbability;
    std::vector<CardData*> hand = patternMaker_.MakeHand(pile, p, wildRank).hand;
    const int holes = PickHoles(settings_.player0Holes);
    // Rolled once for the hand, so either every hole card is held back or none is.
    const int h = random_.Range(0, 100);
    std::vector<CardData*> jokers;
    std::vector<CardData*> naturals;
    for (CardData* card : pile) (card->isJoker ? jokers : naturals).push_back(card);

    std::vector<CardData*> held;
    for (int i = 0; i < holes; ++i) {
        CardData* out = SwapHole(hand, pile, jokers, naturals, p);
        if (!out) break;
        if (h >= settings_.holdPercent) {
            // The removed card is available again at once and may return in a later swap. A held
            // card joins none of these lists, so it cannot.
            pile.push_back(out);
            (out->isJoker ? jokers : naturals).push_back(out);
        } else {
            held.push_back(out);
        }
    }
    if (held.empty()) return hand;

    // ReuseCount never exceeds the number held, so the loop below always has a card to pick.
    const int k = ReuseCount(static_cast<int>(held.size()), settings_.reusePercent);
    for (int i = 0; i < k; ++i) {
        const auto index =
            static_cast<std::size_t>(random_.Range(0, static_cast<int>(held.size()) - 1));
        reuse.push_back(held[index]);
        held.erase(held.begin() + static_cast<std::ptrdiff_t>(index));
    }
    // Whatever was not chosen for reuse must go back, or it would vanish from the round.
    pile.insert(pile.end(), held.begin(), held.end());
    return hand;
}

int DealCardsMaker::ReuseCount(int held, int reusePercent) {
    if (held <= 0) return 0;
    // Examples: 7 held at 30 percent gives 2, 2 held at 30 percent truncates to 0 and is raised to
    // 1, 20 held at 50 percent is cut from 10 to 5. The cap at held matters for percentages above
    // 100.
    return std::min(
        {std::max(1, held * reusePercent / 100), GameModel::MaxPlayer0ReuseHoleCards, held});
}

// Works like the human's hand but without holding back: each card swapped out returns to the end
// of the pile.
std::vector<CardData*> DealCardsMaker::MakeRobotHand(std::vector<CardData*>& pile, int wildRank) {
    const int p = settings_.robotJokerProbability;
    std::vector<CardData*> hand = patternMaker_.MakeHand(pile, p, wildRank).hand;
    const int holes = PickHoles(settings_.robotHoles);
    std::vector<CardData*> jokers;
    std::vector<CardData*> naturals;
    for (CardData* card : pile) (card->isJoker ? jokers : naturals).push_back(card);
    for (int i = 0; i < holes; ++i) {
        CardData* out = SwapHole(hand, pile, jokers, naturals, p);
        if (!out) break;
        pile.push_back(out);
        (out->isJoker ? jokers : naturals).push_back(out);
    }
    return hand;
}

}  // namespace quillo::rummy
