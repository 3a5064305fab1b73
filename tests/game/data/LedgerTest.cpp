#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PersistTestSupport.h"
#include "engine/BuildSecrets.h"
#include "engine/storage/EncryptedFile.h"
#include "game/data/AssetDataManager.h"
#include "game/data/GoodsLedger.h"
#include "game/data/LevelProgressManager.h"
#include "game/data/SaveFilesGate.h"
#include "game/data/UserCacheData.h"
#include "game/data/schemas/AssetData.pb.h"

namespace quillo {
namespace {

constexpr std::int64_t kInitialCoins = 60000;  // goods row 1001 of the authored table
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

class LedgerTest : public test::PersistTest {
protected:
    LedgerTest() {
        const auto bytes =
            test::ReadBytes(std::filesystem::path(QUILLO_BINARY_DIR) / "tables" / "lumora_tbgoods");
        goods.LoadTable(std::span<const std::uint8_t>(bytes));
    }
    ~LedgerTest() override { SaveFilesGate::Open(); }

    // A wallet, a user cache and the level files through their start-up, as a run opens them.
    void StartRun() {
        levels.reset();
        wallet.reset();
        UserCacheData::ResetInstance();
        LevelProgressManager::ResetInstance();
        wallet = std::make_unique<AssetDataManager>(folder.Path(), goods, engine::FolderSync::Off);
        int reports = 0;
        wallet->AsyncInitialize([&](ILaunchModule&, LaunchDepend) { ++reports; });
        ASSERT_TRUE(test::RunUntil(host, [&] { return reports == 1; }));
        Step();
        cache = &LoadUserCache();
        levels = std::make_unique<LevelProgressManager>(test::AssetOf(std::nullopt));
    }

    GoodsLedger& Ledger() { return wallet->Ledger(); }
    std::int64_t Owned(std::int32_t id) { return wallet->GetOrCreateItem(id).count; }

    void WriteWallet(const Lumora::Proto::PAssetSummary& summary) {
        std::filesystem::create_directories(folder / "Data");
        engine::EncryptedFile file(folder.Path(), AssetDataManager::FileName,
                                   engine::BuildSecrets::WalletPassword, engine::FolderSync::Off);
        ASSERT_TRUE(file.Write(engine::AsBytes(summary.SerializeAsString())).has_value());
    }

    GoodsManager goods;
    std::unique_ptr<AssetDataManager> wallet;
    std::unique_ptr<LevelProgressManager> levels;
    UserCacheData* cache = nullptr;
};

TEST_F(LedgerTest, GrantsAddConsumeRefuseSaturateAndApplyOnce) {
    struct Case {
        const char* name;
        std::vector<AssetItem> before;  // applied first under its own key
        std::vector<AssetItem> grant;
        bool clearWithheld;
        GrantResult result;
        std::int64_t coins;
        std::int64_t packs;  // goods 9001
        std::int64_t withheld;
    };
    const std::vector<Case> cases = {
        {"adds coins and goods",
         {},
         {{1001, 500, 0}, {9001, 2, 0}},
         false,
         GrantResult::Applied,
         kInitialCoins + 500,
         2,
         2000},
        {"consumes goods owned",
         {{9001, 3, 0}},
         {{9001, -2, 0}},
         false,
         GrantResult::Applied,
         kInitialCoins,
         1,
         2000},
        {"a consume of goods not owned refuses the whole grant",
         {{9001, 1, 0}},
         {{1001, 700, 0}, {9001, -2, 0}},
         true,
         GrantResult::Refused,
         kInitialCoins,
         1,
         2000},
        {"coins stop at 0",
         {},
         {{1001, -kInitialCoins * 2, 0}},
         false,
         GrantResult::Applied,
         0,
         0,
         2000},
        {"counts saturate",
         {{1001, kMax, 0}, {9001, kMax, 0}},
         {{1001, 5, 0}, {9001, 5, 0}},
         false,
         GrantResult::Applied,
         kMax,
         kMax,
         2000},
        {"clears the withheld coins",
         {},
         {{1001, -300, 0}},
         true,
         GrantResult::Applied,
         kInitialCoins - 300,
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SaveWriter::FlushAll();
        std::filesystem::remove_all(folder / "Data");
        StartRun();
        wallet->AddWithheldCoins(2000, 7);
        if (!c.before.empty()) {
            ASSERT_EQ(Ledger().Apply("before", c.before), GrantResult::Applied);
        }
        EXPECT_EQ(Ledger().Apply("grant", c.grant, c.clearWithheld), c.result);
        if (c.result == GrantResult::Applied) {
            EXPECT_EQ(Ledger().Apply("grant", c.grant, c.clearWithheld),
                      GrantResult::AlreadyApplied);
        }
        // What the file holds after a restart; the withheld coins are charged then, so they are
        // read before.
        for (int run = 0; run < 2; ++run) {
            EXPECT_EQ(wallet->GetCoins(), c.coins);
            EXPECT_EQ(Owned(9001), c.packs);
            if (run == 0) {
                EXPECT_EQ(wallet->GetWithheldCoins(), c.withheld);
                EXPECT_EQ(Ledger().Holds("grant"), c.result == GrantResult::Applied);
                // Nothing is withheld across the restart, so the coins stay comparable.
                wallet->ClearWithheldCoins();
                StartRun();
            }
        }
    }
}

TEST_F(LedgerTest, TheWalletKeepsTheLast64KeysAndAGameIdCounter) {
    StartRun();
    const AssetItem coin{1001, 1, 0};
    for (int i = 0; i < 65; ++i)
        ASSERT_EQ(Ledger().Apply("k" + std::to_string(i), std::span(&coin, 1)),
                  GrantResult::Applied);
    EXPECT_EQ(Ledger().TakeGameId(), 1);
    EXPECT_EQ(Ledger().TakeGameId(), 2);
    StartRun();
    EXPECT_FALSE(Ledger().Holds("k0")) << "the oldest key is evicted";
    EXPECT_TRUE(Ledger().Holds("k1"));
    EXPECT_TRUE(Ledger().Holds("k64"));
    EXPECT_EQ(Ledger().Apply("k64", std::span(&coin, 1)), GrantResult::AlreadyApplied);
    EXPECT_EQ(Ledger().Apply("k0", std::span(&coin, 1)), GrantResult::Applied)
        << "an evicted key is a new grant";
    EXPECT_EQ(wallet->GetCoins(), kInitialCoins + 66);
    EXPECT_EQ(Ledger().TakeGameId(), 3) << "the counter survives the restart";
}

TEST_F(LedgerTest, AnOlderWalletFileReadsAndKeepsItsCoins) {
    Lumora::Proto::PAssetSummary older;  // only the fields of the first schema
    older.set_coin(4321);
    auto* pack = older.add_items();
    pack->set_id(9002);
    pack->set_count(3);
    WriteWallet(older);
    StartRun();
    EXPECT_EQ(wallet->GetCoins(), 4321);
    EXPECT_EQ(Owned(9002), 3);
    EXPECT_FALSE(Ledger().Holds(""));
    EXPECT_EQ(Ledger().TakeGameId(), 1);
}

TEST_F(LedgerTest, APendingGrantCarriesThePoolDeltaAndLeavesTheCacheOnceApplied) {
    StartRun();
    cache->AddCoinPool(1000);
    PendingGrant grant{"game:5:settle", {{1001, 250, 0}}, false, -250, -1, 0};
    {
        test::HeldWriter slowDisk(folder.Path());
        EXPECT_EQ(Ledger().ApplyPending(grant, *cache, levels.get(),
                                        [this] { cache->SetPlayerNumber(4); }),
                  GrantResult::Applied);
        EXPECT_EQ(Ledger().ApplyPending(grant, *cache, levels.get()), GrantResult::AlreadyApplied);
        EXPECT_EQ(wallet->GetCoins(), kInitialCoins + 250);
        EXPECT_EQ(cache->GetCoinPool(), 750);
        EXPECT_EQ(cache->GetPlayerNumber(), 4);
        // Asked for while the wallet's save still waits, the cache's save keeps the grant.
        cache->SetPlayerNumber(5);
    }
    EXPECT_EQ(UserCacheOnDisk().pending_grants_size(), 1);
    // Once the wallet's save is on disk, the next save of the cache leaves the grant out.
    cache->SetPlayerNumber(3);
    EXPECT_EQ(UserCacheOnDisk().pending_grants_size(), 0);
    StartRun();
    EXPECT_EQ(Ledger().ReplayPending(*cache, levels.get()), 0);
    EXPECT_EQ(cache->GetCoinPool(), 750);
    EXPECT_EQ(wallet->GetCoins(), kInitialCoins + 250);
}

// A flow that saves the user cache and the wallet (and the level file), cut after every k-th
// save as a kill would cut it, then restarted with its replay: the grant is applied once or not
// at all, and the level passed and the cache's change go with the coins.
TEST_F(LedgerTest, AFlowCutAtEverySaveIsAppliedOnceOrNotAtAll) {
    struct Flow {
        const char* name;
        PendingGrant grant;
        std::int64_t withheld;
        bool changesCache;
    };
    const std::vector<Flow> flows = {
        {"won level settlement",
         {"game:1:settle", {{1001, 12350, 0}}, false, -12350, 0, 3},
         0,
         false},
        {"match leave", {"game:2:settle", {{1001, -2000, 0}}, true, 2000, -1, 0}, 2000, false},
        {"multiplier claim", {"game:3:multiple", {{1001, 900, 0}}, false, -900, -1, 0}, 0, true},
        {"a loss bigger than the balance",
         {"game:4:settle", {{1001, -kMax, 0}}, true, 0, -1, 0},
         0,
         true},
    };
    // Held: the flow asks for all its saves before the writer thread writes the first, as
    // behind a slow disk; none may overtake another.
    for (const bool held : {false, true})
        for (const Flow& flow : flows) {
            SCOPED_TRACE(std::string(flow.name) + (held ? ", writer held" : ""));
            bool reachedTheEnd = false;
            for (int k = 0; !reachedTheEnd && k < 20; ++k) {
                SCOPED_TRACE("cut after save " + std::to_string(k));
                engine::SaveWriter::FlushAll();
                std::filesystem::remove_all(folder / "Data");
                SaveFilesGate::Open();
                StartRun();
                if (flow.withheld > 0) wallet->AddWithheldCoins(flow.withheld, 2);
                const std::int64_t coins = wallet->GetCoins();
                const std::int64_t pool = cache->GetCoinPool();
                const int used = cache->GetAdMultipleUsed();
                const long before = SaveWriteCounter::Written();
                SaveWriteCounter::CloseAfter(k);
                {
                    std::optional<test::HeldWriter> hold;
                    if (held) hold.emplace(folder.Path());
                    Ledger().ApplyPending(flow.grant, *cache, levels.get(), [&] {
                        if (flow.changesCache) cache->SetAdMultipleUsed(used + 1);
                    });
                    // The cache's next save leaves the applied grant out: it may not land before
                    // the wallet's.
                    cache->Save();
                }
                reachedTheEnd = SaveWriteCounter::StillOpen();
                EXPECT_LE(SaveWriteCounter::Written() - before, k);
                SaveFilesGate::Open();

                StartRun();
                Ledger().ReplayPending(*cache, levels.get());
                // A second start finds nothing more to do.
                StartRun();
                EXPECT_EQ(Ledger().ReplayPending(*cache, levels.get()), 0);
                EXPECT_EQ(UserCacheOnDisk().pending_grants_size(), 0);

                // The user cache is saved first: from then on the grant is replayed if need be.
                const bool pending = k >= 1;
                const bool applied = Ledger().Holds(flow.grant.key);
                EXPECT_EQ(applied, pending || flow.withheld > 0);
                std::int64_t expected = coins;
                if (pending) {
                    const std::int64_t delta = flow.grant.items[0].count;
                    expected = delta < 0 ? coins - std::min(coins, -delta) : coins + delta;
                } else if (flow.withheld > 0) {
                    // The start charged the cut-off match's stake as its settlement.
                    expected = coins - flow.withheld;
                }
                EXPECT_EQ(wallet->GetCoins(), expected);
                EXPECT_GE(wallet->GetCoins(), 0);
                EXPECT_EQ(wallet->GetWithheldCoins(), 0);
                EXPECT_EQ(cache->GetCoinPool(), pending ? pool + flow.grant.poolDelta : pool);
                if (flow.changesCache) {
                    EXPECT_EQ(cache->GetAdMultipleUsed(), used + (pending ? 1 : 0));
                }
                if (flow.grant.levelPassed >= 0) {
                    EXPECT_EQ(levels->GetTotalPassed(), pending ? 1 : 0)
                        << "the level goes with it";
                }
            }
            EXPECT_TRUE(reachedTheEnd) << "the flow ended within 20 saves";
        }
}

}  // namespace
}  // namespace quillo
