/*
 * Exercises the card collection from the pure pack draw up to whole runs with a wallet, a saved
 * user cache and small made-up tables. The first tests call static functions with rows built in
 * place. The fixture's tests call StartRun to simulate a launch, act through the manager, and
 * often call StartRun again to see what survived on disk. The wallet and the cache are separate
 * stores that have to agree, so the last tests cut the saves after every possible count and check
 * that a replay of the ledger brings both to one consistent result.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PersistTestSupport.h"
#include "SettingsTestSupport.h"
#include "engine/core/PackedTime.h"
#include "game/config/GlobalConfigManager.h"
#include "game/config/RandomUtil.h"
#include "game/config/rows/RecordSchema.h"
#include "game/data/AssetDataManager.h"
#include "game/data/GoodsLedger.h"
#include "game/data/GoodsManager.h"
#include "game/data/LocalCalendar.h"
#include "game/data/SaveFilesGate.h"
#include "game/data/UserCacheData.h"
#include "game/features/CardCollectManager.h"
#include "game/features/UnwrapPackLayout.h"
#include "game/frame/events/LumoEventBus.h"

namespace quillo {
namespace {

using Rates = std::map<std::int32_t, std::int32_t>;

CardRow Card(std::int32_t id, std::int32_t setId, std::int32_t crown, std::int32_t sub) {
    return RecordSchema::Make<CardRow>(id, setId, "CardArt_" + std::to_string(id),
                                       "Card " + std::to_string(id), crown, sub);
}

// The rates map a card's sub crown level to its draw weight; crown is the level demanded of slot
// 0, and min and max bound the number of cards.
CardPackRow Pack(std::int32_t id, std::int32_t crown, std::int32_t min, std::int32_t max,
                 bool newFlag, Rates rates) {
    return RecordSchema::Make<CardPackRow>(id, crown, min, max, newFlag, std::move(rates));
}

// Three sets of 12 cards: crowns 1 to 4 by card, weight classes 1 to 3.
std::vector<CardRow> TestCards() {
    // Ids are set * 100 + i, so card 205 is the sixth of set 2. As 4 and 3 share no factor, the 12
    // cards of a set cover each pair of crown and weight class exactly once: 205 has crown 2 and
    // class 3, 311 has crown 4 and class 3.
    std::vector<CardRow> cards;
    for (int set = 1; set <= 3; ++set)
        for (int i = 0; i < 12; ++i)
            cards.push_back(Card(set * 100 + i, set, 1 + i % 4, 1 + i % 3));
    return cards;
}

UserCacheProto::PCard Have(const CardRow& card) {
    UserCacheProto::PCard got;
    got.set_id(card.id());
    got.set_set_id(card.setId());
    return got;
}

TEST(CardDrawTest, DrawsFollowThePackRules) {
    // A fixed seed makes the random checks below repeatable.
    RandomUtil::SetSeed(7);
    const std::vector<CardRow> cards = TestCards();

    SCOPED_TRACE("counts between min and max all occur");
    std::set<std::size_t> counts;
    const auto ranged = Pack(9001, 1, 2, 4, false, {{1, 50}, {2, 30}, {3, 20}});
    // 300 draws make it practically certain that 2, 3 and 4 each turn up.
    for (int i = 0; i < 300; ++i) {
        const PackDraw draw = CardCollectManager::DrawPack(ranged, cards, {}, false);
        counts.insert(draw.results.size());
        EXPECT_EQ(draw.results.front().card.crownLevel(), 1) << "slot 0 is of the pack's crown";
        std::set<std::int32_t> distinct;
        for (const auto& r : draw.results) distinct.insert(r.card.id());
        EXPECT_EQ(distinct.size(), draw.results.size()) << "no card twice in a pack";
    }
    EXPECT_EQ(counts, (std::set<std::size_t>{2, 3, 4}));

    SCOPED_TRACE("a new-flag pack of 3 fills slot 1 from missing cards");
    std::vector<UserCacheProto::PCard> collected;
    // Leaves 34 of the 36 cards collected. The two missing ones have crowns 2 and 4, so slot 0 of
    // a crown 1 pack cannot be new and slot 1 has just these two to choose from.
    for (const CardRow& card : cards)
        if (card.id() != 205 && card.id() != 311) collected.push_back(Have(card));
    const auto pity = Pack(9002, 1, 3, 3, true, {{1, 1}, {2, 1}, {3, 1}});
    for (int i = 0; i < 50; ++i) {
        const PackDraw draw = CardCollectManager::DrawPack(pity, cards, collected, true);
        ASSERT_EQ(draw.results.size(), 3u);
        EXPECT_TRUE(draw.pityApplied);
        EXPECT_TRUE(draw.results[1].isNew);
        EXPECT_TRUE(draw.results[1].card.id() == 205 || draw.results[1].card.id() == 311);
        EXPECT_FALSE(draw.results[0].isNew);
    }

    SCOPED_TRACE("a one-card pack leaves the pity pending");
    const auto single = Pack(9003, 2, 1, 1, false, {{1, 1}});
    // The pity goes to slot 1, which a pack of one card does not have. pityApplied tells the
    // caller whether the pity was used up.
    EXPECT_FALSE(CardCollectManager::DrawPack(single, cards, collected, true).pityApplied);

    SCOPED_TRACE("no card at the crown level leaves slot 0 empty");
    // The cards' crowns stop at 4, so nothing fits slot 0 of a crown 5 pack. Of the two slots one
    // result remains, and it is of class 1 because the rates name no other class.
    const auto noCrown = Pack(9004, 5, 2, 2, false, {{1, 1}});
    const PackDraw empty = CardCollectManager::DrawPack(noCrown, cards, {}, false);
    ASSERT_EQ(empty.results.size(), 1u);
    EXPECT_EQ(empty.results[0].card.subCrownLevel(), 1);

    SCOPED_TRACE("duplicates pay their crown level");
    const PackDraw dup = CardCollectManager::DrawPack(ranged, cards, collected, false);
    std::int32_t crowns = 0;
    // The ranged pack may still hit 205 or 311 in a later slot, so new cards are left out of the
    // expected sum.
    for (const auto& r : dup.results)
        if (!r.isNew) crowns += r.card.crownLevel();
    EXPECT_EQ(dup.crowns, crowns);
}

TEST(CardDrawTest, WeightsCountOnlyLevelsPresent) {
    RandomUtil::SetSeed(11);
    // Crown 1 everywhere, so slot 0 sees every card; weight classes 1 and 3 only.
    std::vector<CardRow> cards;
    // Five cards in each of classes 1 and 3, so a difference in their shares comes from the
    // weights and not from the number of cards.
    for (int i = 0; i < 10; ++i) cards.push_back(Card(100 + i, 1, 1, i % 2 == 0 ? 1 : 3));
    const auto pack = Pack(9001, 1, 1, 1, false, {{1, 70}, {2, 25}, {3, 5}});
    int levelOne = 0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i)
        if (CardCollectManager::DrawPack(pack, cards, {}, false)
                .results.at(0)
                .card.subCrownLevel() == 1)
            ++levelOne;
    // Class 2 has no card, so its 25 drops out of the total: 70 / (70 + 5) is about 0.933, against
    // 0.70 if it were counted. The standard deviation over 20000 draws is about 0.002, well inside
    // the tolerance of 0.01.
    EXPECT_NEAR(double(levelOne) / kDraws, 70.0 / 75.0, 0.01);
}

TEST(UnwrapPackLayoutTest, PlacesByResultCount) {
    // The index is the number of results. Four cards take places 1, 2, 4 and 5, skipping 3, so
    // that they stand two and two over the rows instead of three and one.
    const std::vector<std::vector<int>> places = {
        {}, {1}, {1, 2}, {1, 2, 3}, {1, 2, 4, 5}, {1, 2, 4, 5, 6}, {1, 2, 3, 4, 5, 6}};
    for (std::size_t n = 0; n < places.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(ChooseCardPlaces(n), places[n]);
        EXPECT_EQ(UsesSecondRow(n), n > 3);
    }
    EXPECT_EQ(ChooseCardPlaces(9), places[6]) << "past six, the first six show";
}

TEST(CardSeasonTest, VersionsAndEndDates) {
    struct Parse {
        const char* text;
        std::optional<std::pair<int, int>> version;
    };
    // Major and minor have to be plain numbers joined by a dot. A third part is ignored and a
    // leading zero is dropped, so "10.03" is 10 and 3, while a space before the dot makes the text
    // invalid.
    for (const Parse& p : std::vector<Parse>{{"2.1", {{2, 1}}},
                                             {"10.03", {{10, 3}}},
                                             {"2.1.4", {{2, 1}}},
                                             {"2", std::nullopt},
                                             {"", std::nullopt},
                                             {"a.1", std::nullopt},
                                             {"2.x", std::nullopt},
                                             {"2 .1", std::nullopt}}) {
        SCOPED_TRACE(p.text);
        const auto v = CardCollectManager::ParseVersion(p.text);
        ASSERT_EQ(v.has_value(), p.version.has_value());
        if (v) {
            EXPECT_EQ(std::make_pair(v->major, v->minor), *p.version);
        }
    }
    constexpr std::int64_t kTable = 111, kRemote = 222;
    const SeasonVersion table{2, 1};
    // The remote date counts when its version has the table's major number and a minor number no
    // lower. For table 2.1 that admits 2.1 and 2.3; 2.0, 3.0 and an unreadable version fall back
    // to the table's date.
    for (const auto& [remote, end] : std::vector<std::pair<const char*, std::int64_t>>{
             {"2.0", kTable}, {"2.1", kRemote}, {"2.3", kRemote}, {"3.0", kTable}, {"x", kTable}}) {
        SCOPED_TRACE(remote);
        EXPECT_EQ(CardCollectManager::PickEndDate(table, CardCollectManager::ParseVersion(remote),
                                                  kTable, kRemote),
                  end);
    }
}

// Holds what outlasts a simulated launch, namely the tables, settings and files on disk, and what
// StartRun rebuilds for each one: wallet, cache and manager.
class CardCollectTest : public test::PersistTest {
protected:
    CardCollectTest() {
        const auto bytes =
            test::ReadBytes(std::filesystem::path(QUILLO_BINARY_DIR) / "tables" / "lumora_tbgoods");
        goods.LoadTable(std::span<const std::uint8_t>(bytes));
        std::vector<CardSetRow> sets;
        // The row with id 0 is the season's prize, 5000 of goods 1001, the coins that GetCoins
        // counts. Sets 1 to 3 pay 100, 200 and 300 of the same goods, so a wallet total tells
        // which prizes were paid.
        sets.push_back(
            RecordSchema::Make<CardSetRow>(0, std::string("Season"), std::string(), std::string(),
                                           std::vector<GoodsItem>{GoodsItem(1001, 5000)}));
        for (int set = 1; set <= 3; ++set)
            sets.push_back(RecordSchema::Make<CardSetRow>(
                set, "Set " + std::to_string(set), std::string(), std::string(),
                std::vector<GoodsItem>{GoodsItem(1001, 100 * set)}));
        tables["lumora_tbcard"] = test::TableBytes(TestCards());
        tables["lumora_tbcardpack"] =
            test::TableBytes(std::vector{Pack(9001, 1, 3, 3, false, {{1, 50}, {2, 30}, {3, 20}}),
                                         Pack(9002, 2, 2, 2, true, {{1, 1}, {2, 1}, {3, 1}})});
        // Offer 1 costs 10 crowns and gives two 9001 packs; offer 2 costs 4 crowns and gives 300
        // coins.
        tables["lumora_tbcardcrownexchange"] = test::TableBytes(
            std::vector{RecordSchema::Make<CardCrownExchangeRow>(1, 10, GoodsItem(9001, 2)),
                        RecordSchema::Make<CardCrownExchangeRow>(2, 4, GoodsItem(1001, 300))});
        tables["lumora_tbcardset"] = test::TableBytes(sets);
    }
    // A test that cuts the saves can stop early on a failed ASSERT, so the gate is opened here for
    // the tests that follow.
    ~CardCollectTest() override { SaveFilesGate::Open(); }

    // Both stores through their start-up, then the global settings and the service.
    void StartRun(bool withService = true) {
        // The manager goes first because it was given pointers to the wallet and the cache that
        // are replaced below.
        manager.reset();
        wallet.reset();
        UserCacheData::ResetInstance();
        wallet = std::make_unique<AssetDataManager>(folder.Path(), goods, engine::FolderSync::Off);
        int reports = 0;
        wallet->AsyncInitialize([&](ILaunchModule&, LaunchDepend) { ++reports; });
        ASSERT_TRUE(test::RunUntil(host, [&] { return reports == 1; }));
        Step();
        cache = &LoadUserCache();
        // Built once and kept across the runs of a test, unlike the stores and the manager.
        if (!config) {
            config = std::make_unique<GlobalConfigManager>(settings.Loader(), &remote);
            test::LoadTable(*config);
        }
        // The span handed out views a vector in tables, which is declared before manager and so
        // outlives it. A table that is not in the map is reported as absent.
        manager =
            std::make_unique<CardCollectManager>([this](std::string_view name, auto onLoaded) {
                const auto it = tables.find(std::string(name));
                if (it == tables.end()) return onLoaded(std::nullopt);
                onLoaded(std::span<const std::uint8_t>(it->second));
            });
        manager->UseStores(wallet.get(), cache);
        manager->UseConfig(config.get());
        // Loading the table also adjusts the stores, resetting an older season and cleaning
        // damaged records, so the stores and the config have to be set first. Without the service
        // the stores stay as they were read, which lets a test plant data of an older season.
        if (withService) test::LoadTable(*manager);
    }

    std::int64_t Owned(std::int32_t id) { return wallet->GetOrCreateItem(id).count; }
    void Give(std::int32_t id, std::int64_t count) {
        const AssetItem item{id, count, 0};
        // The counter gives each gift a ledger key of its own. StartRun does not reset it, so keys
        // do not repeat after a simulated restart either.
        wallet->Ledger().Apply("test:give:" + std::to_string(++gifts), std::span(&item, 1));
    }

    GoodsManager goods;
    std::map<std::string, std::vector<std::uint8_t>> tables;
    test::TableAssets settings;
    test::FakeRemote remote;
    std::unique_ptr<GlobalConfigManager> config;
    std::unique_ptr<AssetDataManager> wallet;
    std::unique_ptr<CardCollectManager> manager;
    // Not owned. StartRun resets the instance and points this at the new one, so a record
    // reference taken earlier must not be used after it.
    UserCacheData* cache = nullptr;
    int gifts = 0;
};

TEST_F(CardCollectTest, OpeningStoresCardsConsumesThePackAndRefusesPacksNotOwned) {
    StartRun();
    ASSERT_TRUE(manager->HasSeason());
    RandomUtil::SetSeed(3);
    int calls = 0;
    EXPECT_FALSE(manager->OpenCardPack(9001, [&](const auto&) { ++calls; }));
    // Called without an id, OpenCardPack picks an owned pack itself and returns its id, or 0 when
    // there is none.
    EXPECT_EQ(manager->OpenCardPack([&](const auto&) { ++calls; }), 0);
    EXPECT_EQ(calls, 0) << "a pack not owned draws nothing";

    Give(9001, 2);
    std::vector<CardDrawResult> got;
    EXPECT_EQ(manager->OpenCardPack([&](const auto& results) { got = results; }), 9001);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(Owned(9001), 1);
    EXPECT_EQ(cache->GetAllCollectedCards().size(), 3u);
    // An opening that brings no pity card raises the rate by 20.
    EXPECT_EQ(cache->GetNewRate(), 20);
    for (const auto& r : got) EXPECT_TRUE(manager->IsCardCollected(r.card.setId(), r.card.id()));

    SCOPED_TRACE("a pack kind without a row opens empty and is consumed");
    // No row exists for 9100, so there is nothing to draw, but the opening still runs in full: the
    // callback gets an empty list, the pack is spent and the rate goes from 20 to 40.
    Give(9100, 1);
    bool called = false;
    EXPECT_TRUE(manager->OpenCardPack(9100, [&](const auto& results) {
        called = true;
        EXPECT_TRUE(results.empty());
    }));
    EXPECT_TRUE(called);
    EXPECT_EQ(Owned(9100), 0);
    EXPECT_EQ(cache->GetNewRate(), 40);
}

TEST_F(CardCollectTest, ExchangeSpendsCrownsAndSendsPacksGot) {
    StartRun();
    // Exactly the price of offer 1, which leaves 0 and makes the later try at offer 2 fail.
    cache->GetCardCollectCache().set_redundant_crown_num(10);
    int packsGot = 0;
    const auto listener =
        LumoEventBus::Instance().AddListener<EventID::OnCardPackGot>([&](int n) { packsGot += n; });
    EXPECT_FALSE(manager->ExchangeCrowns(99)) << "an unknown offer";
    const auto bought = manager->ExchangeCrowns(1);
    ASSERT_TRUE(bought);
    EXPECT_EQ(cache->GetRedundantCrowns(), 0) << "equal crowns are enough";
    EXPECT_EQ(Owned(9001), 2);
    // The wallet holds the packs as soon as the exchange returns; the event's count is checked
    // after a step. It counts the two packs, not the one exchange.
    Step();
    EXPECT_EQ(packsGot, 2);
    EXPECT_FALSE(manager->ExchangeCrowns(2)) << "too few crowns";
}

TEST_F(CardCollectTest, SeasonPrizeWaitsForEveryTableSet) {
    StartRun();
    // Taken as a base, so that the checks hold whatever a new wallet starts with.
    const std::int64_t coins = wallet->GetCoins();
    for (const CardRow& card : manager->GetCardsOfSet(1)) cache->AddCollectedCard(card);
    // Sets 2 and 3 have no record yet: they still count as unpaid.
    EXPECT_EQ(manager->CountUnpaidSets(), 3);
    EXPECT_EQ(manager->GetCompletedUnpaidSetIndices(), std::vector<int>{1});
    EXPECT_TRUE(manager->CollectSetPrize(2).empty()) << "set 2 is not complete";
    EXPECT_EQ(manager->CollectSetPrize(1).size(), 1u);
    EXPECT_TRUE(manager->CollectSetPrize(1).empty()) << "paid once";
    EXPECT_TRUE(manager->GetCompletedUnpaidSetIndices().empty());
    EXPECT_EQ(wallet->GetCoins(), coins + 100);
    EXPECT_FALSE(cache->IsTotalPrized());
    // Both sets are complete before either is paid. Set 2 still brings one prize alone, so the
    // season prize hangs on the last set being paid, not on the last one being completed.
    for (int set = 2; set <= 3; ++set)
        for (const CardRow& card : manager->GetCardsOfSet(set)) cache->AddCollectedCard(card);
    EXPECT_EQ(manager->CollectSetPrize(2).size(), 1u);
    const std::vector<AssetItem> last = manager->CollectSetPrize(3);
    // Set and season both pay goods 1001, so they are merged into one entry of 5300.
    ASSERT_EQ(last.size(), 1u) << "the season's coins join the set's entry";
    EXPECT_EQ(last.front().count, 300 + 5000) << "the last set brings the season prize";
    EXPECT_TRUE(cache->IsTotalPrized());
    EXPECT_EQ(wallet->GetCoins(), coins + 100 + 200 + 300 + 5000);
}

TEST_F(CardCollectTest, NewSeasonTakesOldPacksAndAnOlderSeasonKeepsThem) {
    StartRun();  // the shipped global table names season 1
    EXPECT_EQ(cache->GetCardCollectVersion(), 1);
    Give(9001, 3);
    Give(9002, 1);
    Give(1001, 5);

    SCOPED_TRACE("a stored later season keeps everything");
    // Season 3 is later than the table's 1, so the load must neither lower the stored version nor
    // take packs or cards.
    cache->GetCardCollectCache().set_version(3);
    cache->AddCollectedCard(TestCards()[0]);
    StartRun();
    EXPECT_EQ(cache->GetCardCollectVersion(), 3);
    EXPECT_EQ(Owned(9001), 3);
    EXPECT_EQ(cache->GetAllCollectedCards().size(), 1u);

    SCOPED_TRACE("an older stored season is reset and its packs taken");
    // Flushed before the folder is removed, so that a save still queued cannot put old files back.
    engine::SaveWriter::FlushAll();
    std::filesystem::remove_all(folder / "Data");
    // The service is not loaded, so the new cache keeps version 0. The packs and the card given
    // now belong to a season older than the table's 1, and the StartRun after them performs the
    // reset.
    StartRun(false);
    Give(9001, 3);
    Give(9002, 1);
    cache->AddCollectedCard(TestCards()[0]);
    EXPECT_EQ(cache->GetCardCollectVersion(), 0);
    StartRun();
    EXPECT_EQ(cache->GetCardCollectVersion(), 1);
    EXPECT_EQ(Owned(9001), 0);
    EXPECT_EQ(Owned(9002), 0);
    EXPECT_TRUE(cache->GetAllCollectedCards().empty());
}

TEST_F(CardCollectTest, SeasonEndRunsThroughItsLastDay) {
    using namespace std::chrono;
    // Midnight at the start of 3 May, local time. The date names the season's last day and not the
    // moment it ends: 23:59 that evening is still open and 00:01 on 4 May is over.
    const engine::LocalTime lastDay{local_days{year{2024} / 5 / 3}};
    const std::int64_t end = engine::PackedTime::Pack(lastDay, LocalCalendar::OffsetAt());
    remote.global = R"({"card_collect_version1":"1.0","card_collect_end_date_binary1":)" +
                    std::to_string(end) + "}";
    StartRun();
    config->ReloadRemoteConfig();
    Give(9002, 1);
    Give(9001, 2);
    wall->SetNow(test::AtLocal(2024, 5, 3, 23, 59));
    EXPECT_FALSE(manager->IsSeasonEnded());
    EXPECT_EQ(manager->GetOwnedPackCount(), 3);
    wall->SetNow(test::AtLocal(2024, 5, 4, 0, 1));
    EXPECT_TRUE(manager->IsSeasonEnded());
    // After the end the count reads 0 although the wallet is untouched, so it must not be used to
    // tell whether packs are owned.
    EXPECT_EQ(manager->GetOwnedPackCount(), 0);
    EXPECT_EQ(manager->GetFirstOwnedPackId(), 9002) << "the packs stay in the wallet";
}

TEST_F(CardCollectTest, ADamagedCollectionIsCleanedAtLoad) {
    StartRun();
    auto& record = cache->GetCardCollectCache();
    // Plants damage of several kinds: crowns below 0, a rate above 100, a card added twice, an id
    // that no table row has, and a second record for set 1 holding card 101.
    record.set_redundant_crown_num(-5);
    record.set_new_rate(250);
    const CardRow card = TestCards()[0];
    cache->AddCollectedCard(card);
    cache->AddCollectedCard(card);
    auto* unknown = cache->GetOrCreateCardSet(1).add_collected_cards();
    unknown->set_id(9999);
    unknown->set_set_id(1);
    auto* again = cache->GetCardSets().Add();
    again->set_set_id(1);
    *again->add_collected_cards() = Have(TestCards()[1]);
    cache->Save();
    StartRun();
    EXPECT_EQ(cache->GetRedundantCrowns(), 0);
    EXPECT_EQ(cache->GetNewRate(), 100);
    EXPECT_EQ(cache->GetCardSets().size(), 1);
    // Cards 100 and 101 are left. The one from the second record moves into the first instead of
    // being lost, while the repeat and the unknown id 9999 go.
    EXPECT_EQ(cache->GetAllCollectedCards().size(), 2u);
    EXPECT_EQ(manager->CountCollectedCards(1), 2);
}

TEST_F(CardCollectTest, APackOpeningCutByAKillLandsWholeOrNotAtAll) {
    bool reachedTheEnd = false;
    // Allows one more save on each pass until the opening gets through without being cut. 20 is an
    // upper bound, and the last check fails if it is reached without a complete run.
    for (long k = 0; k <= 20 && !reachedTheEnd; ++k) {
        SCOPED_TRACE("cut after " + std::to_string(k) + " saves");
        engine::SaveWriter::FlushAll();
        std::filesystem::remove_all(folder / "Data");
        SaveFilesGate::Open();
        StartRun();
        Give(9001, 1);
        // The same seed each time, so the passes differ just in where the saves stop.
        RandomUtil::SetSeed(5);
        // Set after the launch and the gift, so that the count covers the opening's own saves.
        SaveWriteCounter::CloseAfter(static_cast<int>(k));
        manager->OpenCardPack(9001, {});
        // Has to be read before the gate is opened again, as that would hide whether the cut took
        // place.
        reachedTheEnd = SaveWriteCounter::StillOpen();
        SaveFilesGate::Open();

        StartRun();
        // Completes what the ledger still lists as pending after the cut. The replay after the
        // next launch has to find nothing, which shows that the completion itself was saved.
        wallet->Ledger().ReplayPending(*cache, nullptr);
        StartRun();
        EXPECT_EQ(wallet->Ledger().ReplayPending(*cache, nullptr), 0);
        const std::size_t cards = cache->GetAllCollectedCards().size();
        // Two outcomes are valid: pack kept, no cards and rate 0, or pack gone, three cards and
        // rate 20. A mix would mean that wallet and cache had parted.
        if (Owned(9001) == 1) {
            EXPECT_EQ(cards, 0u) << "the pack is kept only with no card";
            EXPECT_EQ(cache->GetNewRate(), 0);
        } else {
            EXPECT_EQ(Owned(9001), 0);
            EXPECT_EQ(cards, 3u) << "a consumed pack kept all its cards";
            EXPECT_EQ(cache->GetNewRate(), 20);
        }
    }
    EXPECT_TRUE(reachedTheEnd) << "the opening ended within 20 saves";
}

}  // namespace
}  // namespace quillo

namespace quillo {
namespace {

// A set's prize, the last set's with the season's, and a crown exchange, each cut by a kill
// after every save: after the restart and a second try, the goods arrived exactly once and the
// records agree with the wallet.
TEST_F(CardCollectTest, PrizesAndExchangesCutByAKillPayExactlyOnce) {
    // One scenario: the state to prepare, the call to cut and the coins it is worth. act takes the
    // manager as an argument because StartRun replaces it between the first and the second try.
    struct Flow {
        const char* name;
        std::vector<int> completeSets;  // collected before the cut
        std::vector<int> paidSets;      // paid before the cut
        std::function<void(CardCollectManager&)> act;
        std::int64_t coins;  // what the flow pays once
    };
    const std::vector<Flow> flows = {
        {"a set that is not the last", {1}, {}, [](auto& m) { m.CollectSetPrize(1); }, 100},
        {"the last set with the season",
         {1, 2, 3},
         {1, 2},
         [](auto& m) { m.CollectSetPrize(3); },
         300 + 5000},
        {"an exchange", {}, {}, [](auto& m) { m.ExchangeCrowns(2); }, 300},
    };
    for (const Flow& flow : flows) {
        SCOPED_TRACE(flow.name);
        bool reachedTheEnd = false;
        for (int k = 0; k <= 20 && !reachedTheEnd; ++k) {
            SCOPED_TRACE("cut after " + std::to_string(k) + " saves");
            engine::SaveWriter::FlushAll();
            std::filesystem::remove_all(folder / "Data");
            SaveFilesGate::Open();
            StartRun();
            for (int set : flow.completeSets)
                for (const CardRow& card : manager->GetCardsOfSet(set))
                    cache->AddCollectedCard(card);
            // 6 crowns pay for offer 2 once, at 4, and leave 2. A second try after a paid exchange
            // is therefore refused, and one after an unpaid exchange still succeeds.
            cache->GetCardCollectCache().set_redundant_crown_num(6);
            cache->Save();
            for (int set : flow.paidSets) manager->CollectSetPrize(set);
            // Read after the earlier sets were paid, so their 100 and 200 are not counted towards
            // the flow.
            const std::int64_t base = wallet->GetCoins();

            SaveWriteCounter::CloseAfter(k);
            flow.act(*manager);
            reachedTheEnd = SaveWriteCounter::StillOpen();
            SaveFilesGate::Open();

            StartRun();
            wallet->Ledger().ReplayPending(*cache, nullptr);
            // Full amount or nothing. For the last set, 300 without the 5000 would be neither and
            // would fail the next check.
            const bool paid = wallet->GetCoins() == base + flow.coins;
            EXPECT_TRUE(paid || wallet->GetCoins() == base) << wallet->GetCoins() - base;
            if (flow.completeSets.empty()) {
                EXPECT_EQ(cache->GetRedundantCrowns(), paid ? 2 : 6) << "crowns go with the coins";
            } else {
                // The last entry of completeSets is the set that act collects. The season flag may
                // follow the payment just in the flow with two sets paid beforehand, since there
                // the third payment completes the season.
                EXPECT_EQ(cache->GetOrCreateCardSet(flow.completeSets.back()).prized(), paid);
                EXPECT_EQ(cache->IsTotalPrized(), paid && flow.paidSets.size() == 2);
            }
            // The player tries again after the restart: the flow pays only what is still due.
            flow.act(*manager);
            StartRun();
            EXPECT_EQ(wallet->Ledger().ReplayPending(*cache, nullptr), 0);
            // Holds for both outcomes of the cut: a flow already paid adds nothing on the second
            // try, and an unpaid one is paid by it. Reading after another launch shows that the
            // result is on disk.
            EXPECT_EQ(wallet->GetCoins(), base + flow.coins);
        }
        EXPECT_TRUE(reachedTheEnd) << "the flow ended within 20 saves";
    }
}

}  // namespace
}  // namespace quillo
