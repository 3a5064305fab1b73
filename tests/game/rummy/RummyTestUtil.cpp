/*
 * Helpers that turn short card names into cards of a model and back, build hands for tests, and
 * replace randomness with a script. The hands are pointers into the model's own cards, so they are
 * valid only as long as the model, and a later reset or wild rank affects them too. Both hand
 * builders go through MakeWild, which resets the model first.
 */
#include "RummyTestUtil.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace quillo::rummy::test {

std::vector<CardData*> Cards(GameModel& model, std::string_view names) {
    std::vector<CardData*> cards;
    std::istringstream in{std::string(names)};
    std::string name;
    while (in >> name) {
        std::vector<int> ids;
        if (name == "J") {
            ids = {GameModel::Joker1, GameModel::Joker2};
        } else {
            // The position of the letter is the suit's number, and Name uses the same order. "S13"
            // becomes suit 3 and rank index 12.
            const std::string letters = "DCHS";
            const auto suit = letters.find(name[0]);
            const int rank = std::stoi(name.substr(1)) - 1;
            if (suit == std::string::npos || rank < 0 || rank > 12)
                throw std::invalid_argument("bad card name " + name);
            for (int deck = 0; deck < 2; ++deck)
                ids.push_back(GameModel::CardId(deck, static_cast<CardSuit>(suit),
                                                static_cast<CardRank>(rank)));
        }
        // Copies are told apart by address: "D3 D3" gives the first deck's card, then the
        // second's, and a third "D3" throws.
        CardData* card = model.Card(ids[0]);
        if (std::find(cards.begin(), cards.end(), card) != cards.end()) card = model.Card(ids[1]);
        if (std::find(cards.begin(), cards.end(), card) != cards.end())
            throw std::invalid_argument("card named three times: " + name);
        cards.push_back(card);
    }
    return cards;
}

void MakeWild(GameModel& model, int rank) {
    model.Reset();
    // Flags are only set here, so the reset above must clear those of an earlier rank.
    for (CardData& card : model.CardDatas())
        if (card.RankIndex() == rank - 1 || card.IsPaperJoker()) card.isJoker = true;
}

std::vector<CardData*> RandomHand(GameModel& model, RandomSource& random, int size) {
    MakeWild(model, random.Range(1, 13));
    std::vector<CardData*> deck;
    for (CardData& card : model.CardDatas()) deck.push_back(&card);
    Shuffle(random, deck);
    // The size must not exceed the deck, or resize would pad the hand with null pointers.
    deck.resize(static_cast<std::size_t>(size));
    return deck;
}

std::vector<CardData*> FewSuitHand(GameModel& model, RandomSource& random, int size, int suits) {
    MakeWild(model, random.Range(1, 13));
    std::vector<CardData*> pool;
    std::vector<CardData*> jokers;
    for (CardData& card : model.CardDatas()) {
        // Wild cards go with the jokers, so the pool holds natural cards only. One suit leaves 12
        // ranks in two decks, 24 cards, which limits such a hand to 26.
        if (card.isJoker)
            jokers.push_back(&card);
        else if (card.SuitIndex() < suits)
            pool.push_back(&card);
    }
    Shuffle(random, pool);
    Shuffle(random, jokers);
    std::vector<CardData*> hand(jokers.begin(), jokers.begin() + 2);
    hand.insert(hand.end(), pool.begin(), pool.begin() + (size - 2));
    // Without this the two jokers would always come first.
    Shuffle(random, hand);
    return hand;
}

int ScriptedRandom::Range(int a, int b) {
    const int lo = std::min(a, b);
    const int hi = std::max(a, b);
    // A scripted 20 for the range 1 to 13 returns 13 and is used up.
    if (next_ < values_.size()) return std::clamp(values_[next_++], lo, hi);
    return lo;
}

std::string Name(const CardData& card) {
    // Only paper jokers become "J"; a wild card keeps its suit and rank.
    if (card.IsPaperJoker()) return "J";
    return std::string(1, "DCHS"[card.SuitIndex()]) + std::to_string(card.RankIndex() + 1);
}

std::string Names(const std::vector<CardData*>& cards) {
    std::string text;
    for (const CardData* card : cards) {
        if (!text.empty()) text += ' ';
        text += Name(*card);
    }
    return text;
}

}  // namespace quillo::rummy::test
