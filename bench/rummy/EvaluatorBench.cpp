// FindBestGroups on 14-card hands: dealt hands after a draw, and adversarial hands of one or two
// suits with two jokers. Each call is timed alone; the counters give the median, the 99.9th
// percentile and the worst call in microseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "game/config/rows/RecordSchema.h"
#include "game/rummy/rules/CardsManager.h"
#include "game/rummy/rules/HandCardsModel.h"

namespace quillo::rummy {
namespace {

// Prepares seeded sets of hands, then times FindBestGroups on each hand in turn. A corpus holds
// card ids and a wild rank instead of pointers, because the model it was built with is gone by the
// time Run starts. Run looks the ids up in a model of its own and marks each hand's wild rank
// there just before the call, so hands with different wild ranks can share one model.
constexpr int kHands = 20'000;

using Hand = std::vector<int>;

// This only ever sets isJoker, so clearing the marks of the previous hand is left to
// model.Reset(), which must come first.
void SetWild(GameModel& model, int rankIndex) {
    model.Reset();
    for (CardData& card : model.CardDatas())
        if (card.RankIndex() == rankIndex) card.isJoker = true;
}

// Parallel vectors: wildRanks[i] belongs to hands[i], so both must grow together.
struct Corpus {
    std::vector<Hand> hands;
    std::vector<int> wildRanks;
};

// Dealt robot hands plus the next closed card, over deal rows with and without holes.
Corpus DealtHands() {
    using Holes = std::vector<std::int32_t>;
    const std::vector<DealCardsRow> rows{
        RecordSchema::Make<DealCardsRow>(std::int32_t{1}, std::int64_t{0}, std::int64_t{1},
                                         Holes{0}, std::int32_t{20}, std::int32_t{0},
                                         std::int32_t{0}, Holes{0, 1}, std::int32_t{20}),
        RecordSchema::Make<DealCardsRow>(std::int32_t{2}, std::int64_t{1}, std::int64_t{2},
                                         Holes{2}, std::int32_t{40}, std::int32_t{0},
                                         std::int32_t{0}, Holes{2, 3, 4}, std::int32_t{40}),
        RecordSchema::Make<DealCardsRow>(std::int32_t{3}, std::int64_t{2}, std::int64_t{3},
                                         Holes{5}, std::int32_t{0}, std::int32_t{0},
                                         std::int32_t{0}, Holes{5, 8}, std::int32_t{80})};
    Corpus corpus;
    GameModel model;
    model.SetStanding(PlayerStanding{100, 3, 10, true});
    SeededRandom random(42);
    CardsManager cards(model, random);
    for (int i = 0; i < kHands; ++i) {
        // The last argument cycles through 0, 1 and 2, one value per hand: i = 4 passes 1.
        cards.DealMaker().LoadDealTable(rows, i % 3);
        // One model serves the whole corpus, so each hand starts from a reset. The wild rank must
        // be made before WildRank is read below.
        model.Reset();
        cards.ShuffleCards();
        cards.MakeJokerCardInModel(false);
        std::vector<CardData*> hand = cards.GetRobotInitCards();
        hand.push_back(cards.NextCard(false, false, false));
        Hand ids;
        for (const CardData* card : hand) ids.push_back(card->id);
        corpus.hands.push_back(ids);
        corpus.wildRanks.push_back(cards.WildRank());
    }
    return corpus;
}

Corpus FewSuitHands(int suits) {
    Corpus corpus;
    GameModel model;
    SeededRandom random(static_cast<std::uint64_t>(suits) * 1000);
    for (int i = 0; i < kHands; ++i) {
        const int wild = random.Range(0, 12);
        SetWild(model, wild);
        std::vector<int> naturals;
        std::vector<int> jokers;
        for (const CardData& card : model.CardDatas()) {
            // Jokers are taken out first, whatever their suit, so naturals holds no wild card.
            // With suits = 1 it keeps just the cards of suit index 0.
            if (card.isJoker)
                jokers.push_back(card.id);
            else if (card.SuitIndex() < suits)
                naturals.push_back(card.id);
        }
        Shuffle(random, naturals);
        Shuffle(random, jokers);
        // Needs at least 2 jokers and 12 naturals, or these ranges run past the end. Both lists
        // are already shuffled, so taking the front is a random draw.
        Hand ids(jokers.begin(), jokers.begin() + 2);
        ids.insert(ids.end(), naturals.begin(), naturals.begin() + 12);
        // Mixes the jokers in, so that they don't always lead the hand.
        Shuffle(random, ids);
        corpus.hands.push_back(ids);
        corpus.wildRanks.push_back(wild);
    }
    return corpus;
}

void Run(benchmark::State& state, const Corpus& corpus) {
    GameModel model;
    HandCardsModel evaluator(model);
    std::vector<std::vector<CardData*>> hands;
    for (const Hand& ids : corpus.hands) {
        std::vector<CardData*> hand;
        // Pointers are resolved once, outside the timed calls. They are used across every later
        // SetWild, so Reset has to leave the cards where they are.
        for (int id : ids) hand.push_back(model.Card(id));
        hands.push_back(hand);
    }
    std::vector<double> micros;
    micros.reserve(hands.size());
    for (auto _ : state) {
        // Each pass discards the previous one's samples, so the counters describe the last pass
        // alone.
        micros.clear();
        for (std::size_t i = 0; i < hands.size(); ++i) {
            // Outside the two clock reads, so marking the wild cards does not count in the
            // per-call times, though it does in the benchmark's own total.
            SetWild(model, corpus.wildRanks[i]);
            const auto start = std::chrono::steady_clock::now();
            const HandGroupInfo& info = evaluator.FindBestGroups(hands[i]);
            const auto end = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(info.points);
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    // With 20,000 samples this is index 19,980, which leaves 19 calls at or above it; the median
    // is index 10,000.
    state.counters["p999_us"] = micros[micros.size() * 999 / 1000];
    state.counters["worst_us"] = micros.back();
    state.counters["hands"] = static_cast<double>(micros.size());
}

void BM_DealtHands(benchmark::State& state) {
    // Static, so the hands are dealt once, before the timed loop, and reused if the function is
    // called again.
    static const Corpus corpus = DealtHands();
    Run(state, corpus);
}
void BM_OneSuitTwoJokers(benchmark::State& state) {
    static const Corpus corpus = FewSuitHands(1);
    Run(state, corpus);
}
void BM_TwoSuitsTwoJokers(benchmark::State& state) {
    static const Corpus corpus = FewSuitHands(2);
    Run(state, corpus);
}

// One iteration is a pass over all 20,000 hands, so three make 60,000 calls.
BENCHMARK(BM_DealtHands)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OneSuitTwoJokers)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TwoSuitsTwoJokers)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace quillo::rummy
