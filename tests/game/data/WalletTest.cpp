/*
 * Tests the wallet through real encrypted files in a temporary folder, then the scaling of amounts
 * and the goods table lookups. A typical wallet test writes a file, runs Start until the wallet
 * reports, performs an operation, and compares the getters with what ReadBack decrypts. Update
 * events are deferred, so a host step has to run before they can be counted. Starting a second
 * wallet on the same folder stands for the next run of the game, which knows just what the file
 * holds.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "StoreTestSupport.h"
#include "engine/BuildSecrets.h"
#include "engine/storage/EncryptedFile.h"
#include "game/data/AssetDataManager.h"
#include "game/data/SaveFilesGate.h"
#include "game/data/SaveRecovery.h"
#include "game/data/schemas/AssetData.pb.h"

namespace quillo {
namespace {

using test::AssetEvents;
using test::RunUntil;
using test::TempDataFolder;

constexpr std::int64_t kInitialCoins = 60000;  // goods row 1001 of the authored table

// A common form for items in memory and items in the file, so that one expected list serves both.
// Cases can leave out the type, which is then 0.
struct Entry {
    std::int32_t id;
    std::int64_t count;
    std::int32_t type = 0;
    friend bool operator==(const Entry&, const Entry&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Entry;
// failed comparisons then print the values instead of raw bytes.
void PrintTo(const Entry& e, std::ostream* os) {
    *os << "{" << e.id << ", " << e.count << ", " << e.type << "}";
}

std::vector<Entry> Entries(const std::vector<AssetItem>& items) {
    std::vector<Entry> out;
    for (const AssetItem& item : items) out.push_back({item.id, item.count, item.type});
    return out;
}

std::vector<Entry> Entries(
    const google::protobuf::RepeatedPtrField<Lumora::Proto::PAssetItem>& items) {
    std::vector<Entry> out;
    for (const auto& item : items) out.push_back({item.id(), item.count(), item.type()});
    return out;
}

// What a wallet file holds, written or read the way the game does.
struct WalletFile {
    std::int64_t coins = 0;
    std::vector<Entry> items = {};
    // No value means that the file has no withholding record at all, which differs from a record
    // with a count of 0.
    std::optional<std::int64_t> withheld = {};

    Lumora::Proto::PAssetSummary ToProto() const {
        Lumora::Proto::PAssetSummary summary;
        summary.set_coin(coins);
        for (const Entry& e : items) {
            auto* item = summary.add_items();
            item->set_id(e.id);
            item->set_count(e.count);
            item->set_type(e.type);
        }
        if (withheld) {
            // Withheld coins are stored as an item with the coin id 1001, in a list separate from
            // the owned goods.
            auto* item = summary.add_withholding_items();
            item->set_id(1001);
            item->set_count(*withheld);
        }
        return summary;
    }
};

engine::EncryptedFile OpenWalletFile(
    const TempDataFolder& folder,
    std::string_view password = engine::BuildSecrets::WalletPassword) {
    // Tests write wallet files before a wallet has run in the folder, so the Data directory may
    // not exist yet.
    std::filesystem::create_directories(folder / "Data");
    return engine::EncryptedFile(folder.Path(), AssetDataManager::FileName, password,
                                 engine::FolderSync::Off);
}

void Write(const TempDataFolder& folder, const WalletFile& wallet) {
    // ASSERT_TRUE returns without a value, so this helper must stay void. A failure leaves the
    // helper but does not stop the test that called it.
    ASSERT_TRUE(
        OpenWalletFile(folder).Write(engine::AsBytes(wallet.ToProto().SerializeAsString())));
}

// Empty both when the file cannot be decrypted and when its content is not a wallet message.
std::optional<Lumora::Proto::PAssetSummary> ReadBack(const TempDataFolder& folder) {
    auto bytes = OpenWalletFile(folder).Read();
    if (!bytes) return std::nullopt;
    Lumora::Proto::PAssetSummary summary;
    if (!summary.ParseFromArray(bytes->data(), static_cast<int>(bytes->size())))
        return std::nullopt;
    return summary;
}

class WalletTest : public ::testing::Test {
protected:
    WalletTest() {
        const auto bytes =
            test::ReadBytes(std::filesystem::path(QUILLO_BINARY_DIR) / "tables" / "lumora_tbgoods");
        // The table must be in place before a wallet starts, because a fresh wallet takes its
        // initial coins from it.
        goods.LoadTable(std::span<const std::uint8_t>(bytes));
    }

    // A wallet through its whole start-up, as the launcher runs it.
    std::unique_ptr<AssetDataManager> Start(const GoodsManager& table) {
        auto wallet =
            std::make_unique<AssetDataManager>(folder.Path(), table, engine::FolderSync::Off);
        int reports = 0;
        // The callback refers to locals of Start, so it has to have fired before Start returns;
        // RunUntil steps the host until it has.
        wallet->AsyncInitialize([&](ILaunchModule& module, LaunchDepend id) {
            EXPECT_EQ(&module, wallet.get());
            EXPECT_EQ(id, LaunchDepend::GoodsManager);
            ++reports;
        });
        EXPECT_TRUE(RunUntil(host, [&] { return reports == 1; }));
        // The start-up's own event arrives in the next update.
        host.Step(1.0 / 60);
        // Checked again after one more frame, to catch a module that reports twice.
        EXPECT_EQ(reports, 1);
        EXPECT_TRUE(wallet->IsLoaded());
        return wallet;
    }
    std::unique_ptr<AssetDataManager> Start() { return Start(goods); }

    // Runs the frame that delivers deferred events and returns how many arrived since the last
    // call.
    int TakeEvents() {
        host.Step(1.0 / 60);
        // Returns the count and sets it back to 0, so successive calls do not see the same event
        // twice.
        return std::exchange(events.count, 0);
    }

    // Members are destroyed from the last to the first: the event listener goes before the folder,
    // and the folder's destructor, which waits for the writer threads, runs while the host still
    // exists.
    engine::Host host;
    TempDataFolder folder;
    GoodsManager goods;
    AssetEvents events;
};

TEST_F(WalletTest, OperationsChangeMemoryAndFileAlike) {
    struct Case {
        const char* name;
        WalletFile before;
        // The result is optional because additions return nothing. Such operations give no value,
        // and their cases expect none, so one comparison covers them and the true or false of a
        // consume.
        std::function<std::optional<bool>(AssetDataManager&)> op;
        std::optional<bool> result;
        std::int64_t coins;
        std::vector<Entry> items;
        std::optional<std::int64_t> withheld;
        int events;
    };
    const auto consume = [](std::int32_t id, std::int64_t amount) {
        return
            [=](AssetDataManager& w) -> std::optional<bool> { return w.ConsumeGoods(id, amount); };
    };
    const auto add = [](AssetItem item) {
        return [=](AssetDataManager& w) -> std::optional<bool> {
            w.AddGoods(item);
            return std::nullopt;
        };
    };
    // Coins and goods run out differently. Taking 500 of 200 coins succeeds and leaves 0, while
    // taking 2 of 1 owned goods fails and leaves the 1. Goods used up completely keep an entry
    // with count 0. A refused consume still sends its update event, whereas set counts and
    // withheld coins change silently, so an event does not prove a change, nor its absence the
    // lack of one.
    const std::vector<Case> cases = {
        {"coins within the balance", {1000}, consume(1001, 300), true, 700, {}, {}, 1},
        {"coins beyond the balance empty it", {200}, consume(1001, 500), true, 0, {}, {}, 1},
        {"owned goods", {0, {{9001, 3}}}, consume(9001, 2), true, 0, {{9001, 1}}, {}, 1},
        {"all owned goods keep a 0 entry",
         {0, {{9001, 2}}},
         consume(9001, 2),
         true,
         0,
         {{9001, 0}},
         {},
         1},
        {"more goods than owned", {0, {{9001, 1}}}, consume(9001, 2), false, 0, {{9001, 1}}, {}, 1},
        {"goods never owned", {5, {{1010, 1}}}, consume(9002, 1), false, 5, {{1010, 1}}, {}, 1},
        {"goods 2001 are not free", {5}, consume(2001, 1), false, 5, {}, {}, 1},
        {"coins add to the balance only",
         {5, {{1010, 1}}},
         add({1001, 500, 0}),
         {},
         505,
         {{1010, 1}},
         {},
         1},
        {"owned goods keep their type",
         {0, {{1010, 1, 0}}},
         add({1010, 2, 5}),
         {},
         0,
         {{1010, 3, 0}},
         {},
         1},
        {"new goods go last, with their type",
         {0, {{1010, 1}}},
         add({9004, 1, 7}),
         {},
         0,
         {{1010, 1}, {9004, 1, 7}},
         {},
         1},
        {"a list saves and tells once",
         {10},
         [](AssetDataManager& w) -> std::optional<bool> {
             // The coins go to the balance, 10 + 100 = 110, and the two 9001 items merge into one
             // entry of 3. Three items still make one event.
             const std::vector<AssetItem> list = {{1001, 100}, {9001, 1}, {9001, 2}};
             w.AddGoodsList(list);
             return std::nullopt;
         },
         {},
         110,
         {{9001, 3}},
         {},
         1},
        {"a set count creates the entry silently",
         {10},
         [](AssetDataManager& w) -> std::optional<bool> {
             w.SetGoodsCount(1002, 1);
             return std::nullopt;
         },
         {},
         10,
         {{1002, 1}},
         {},
         0},
        {"withheld coins add up silently",
         {1000},
         [](AssetDataManager& w) -> std::optional<bool> {
             // Withholding adds up to 800 but leaves the balance at 1000; the coins are charged at
             // a later start if the match does not finish.
             w.AddWithheldCoins(400);
             w.AddWithheldCoins(400);
             return std::nullopt;
         },
         {},
         1000,
         {},
         800,
         0},
        {"a finished match clears them",
         {1000},
         [](AssetDataManager& w) -> std::optional<bool> {
             w.AddWithheldCoins(400);
             w.ClearWithheldCoins();
             // The second clear finds nothing withheld and must change nothing.
             w.ClearWithheldCoins();
             return std::nullopt;
         },
         {},
         1000,
         {},
         {},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case replaces the whole file and starts a new wallet from it, so nothing carries
        // over from the case before.
        Write(folder, c.before);
        auto wallet = Start();
        // Drops the events of the start-up, so that the count below belongs to the operation
        // alone.
        TakeEvents();

        EXPECT_EQ(c.op(*wallet), c.result);
        EXPECT_EQ(wallet->GetCoins(), c.coins);
        EXPECT_EQ(Entries(wallet->GetAllItems()), c.items);
        EXPECT_EQ(wallet->GetWithheldCoins(), c.withheld.value_or(0));
        EXPECT_EQ(TakeEvents(), c.events);

        // Read from the disk while the wallet is still alive: the operation itself has to save,
        // not the wallet's destruction.
        const auto file = ReadBack(folder);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->coin(), c.coins);
        EXPECT_EQ(Entries(file->items()), c.items);
        // With nothing withheld the record must be gone, not left behind with a count of 0.
        ASSERT_EQ(file->withholding_items_size(), c.withheld ? 1 : 0);
        if (c.withheld) {
            EXPECT_EQ(file->withholding_items(0).id(), 1001);
            EXPECT_EQ(file->withholding_items(0).count(), *c.withheld);
        }
    }
}

TEST_F(WalletTest, CoinsWithheldByACutOffMatchAreChargedAtStart) {
    struct Case {
        const char* name;
        std::int64_t coins;
        std::optional<std::int64_t> withheld;
        std::int64_t after;
    };
    // The charge stops at zero: 300 with 500 withheld gives 0, not -200, and 2000 with 500
    // withheld gives 1500.
    const std::vector<Case> cases = {
        {"more than the balance empties it", 300, 500, 0},
        {"less than the balance", 2000, 500, 1500},
        {"nothing withheld", 2000, std::nullopt, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(folder, {c.coins, {{1010, 1}}, c.withheld});
        auto wallet = Start();
        EXPECT_EQ(wallet->GetCoins(), c.after);
        EXPECT_EQ(wallet->GetWithheldCoins(), 0);
        // Loading and charging together send one event, and a start with nothing to charge sends
        // one as well.
        EXPECT_EQ(std::exchange(events.count, 0), 1);
        const auto file = ReadBack(folder);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->coin(), c.after);
        // The charge and the removal of the record must both reach the file; if the record stayed,
        // the next start would charge it again.
        EXPECT_EQ(file->withholding_items_size(), 0);
        EXPECT_EQ(Entries(file->items()), (std::vector<Entry>{{1010, 1}}));
    }
}

TEST_F(WalletTest, AMatchKilledMidwayIsChargedOnceOnTheNextRun) {
    {
        auto wallet = Start();
        // 40 * 50 = 2000 coins. With no file in the folder the wallet starts at 60000, so the next
        // run has to show 58000.
        wallet->AddWithheldCoins(40 * 50);
    }  // the process dies here: nothing clears the withheld coins
    auto next = Start();
    EXPECT_EQ(next->GetCoins(), kInitialCoins - 2000);
    // The second wallet is destroyed before a third opens the same file. A charge that left its
    // record behind would bring the third down to 56000.
    next.reset();
    EXPECT_EQ(Start()->GetCoins(), kInitialCoins - 2000);
}

TEST_F(WalletTest, AMissingOrUnreadableWalletStartsFromTheInitialCoins) {
    // A readable wallet with 777 coins. If a damaged or foreign copy were accepted by mistake, the
    // balance would be 777 instead of the initial 60000.
    const std::string valid = WalletFile{777, {{9001, 2}}}.ToProto().SerializeAsString();
    struct Case {
        const char* name;
        std::function<void()> arrange;
        // Whether a copy of the old file is expected afterwards. A fresh install has no file, so
        // there is nothing to keep.
        bool setAside;
    };
    const std::vector<Case> cases = {
        {"fresh install, no folder", [] {}, false},
        {"not a save file",
         [&] { test::WriteBytes(folder / AssetDataManager::FileName, engine::AsBytes("garbage")); },
         true},
        {"another password",
         [&] {
             // The content is a proper wallet; the password alone makes it unreadable.
             ASSERT_TRUE(OpenWalletFile(folder, "not the wallet's").Write(engine::AsBytes(valid)));
         },
         true},
        {"cut short",
         [&] {
             Write(folder, {777, {{9001, 2}}});
             auto bytes = test::ReadBytes(folder / AssetDataManager::FileName);
             ASSERT_GT(bytes.size(), 5u);
             // Drops the last five bytes of a wallet that was valid until then, as an interrupted
             // copy would.
             bytes.erase(bytes.end() - 5, bytes.end());
             test::WriteBytes(folder / AssetDataManager::FileName, bytes);
         },
         true},
        {"another save file copied over it",
         [&] {
             // Same password and same content, but written under another relative path. Its
             // refusal as a wallet shows that a save file is bound to the path it was written for,
             // so files cannot be swapped.
             engine::EncryptedFile prefs(folder.Path(), "Data/GamePrefs.d",
                                         engine::BuildSecrets::WalletPassword,
                                         engine::FolderSync::Off);
             std::filesystem::create_directories(folder / "Data");
             ASSERT_TRUE(prefs.Write(engine::AsBytes(valid)));
             std::filesystem::copy_file(folder / "Data/GamePrefs.d",
                                        folder / AssetDataManager::FileName);
         },
         true},
        {"authentic but not a wallet",
         [&] { ASSERT_TRUE(OpenWalletFile(folder).Write(engine::AsBytes("\xff\xff\xff"))); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Saves of the previous case may still be queued; without waiting for them, one could
        // recreate the file after the folder is removed.
        engine::SaveWriter::FlushAll();
        std::filesystem::remove_all(folder / "Data");
        c.arrange();
        // Taken before the start, which replaces the file with a fresh wallet. Reading an absent
        // file gives no bytes, as in the first case.
        const auto before = test::ReadBytes(folder / AssetDataManager::FileName);

        auto wallet = Start();
        EXPECT_EQ(wallet->GetCoins(), kInitialCoins);
        EXPECT_TRUE(wallet->GetAllItems().empty());
        EXPECT_EQ(wallet->GetWithheldCoins(), 0);
        EXPECT_EQ(std::exchange(events.count, 0), 1);

        const auto file = ReadBack(folder);
        ASSERT_TRUE(file) << "the fresh wallet is written at once";
        EXPECT_EQ(file->coin(), kInitialCoins);
        const auto aside = SaveRecovery::KeptCopies(folder / AssetDataManager::FileName);
        ASSERT_EQ(aside.size(), c.setAside ? 1u : 0u);
        if (c.setAside) {
            EXPECT_EQ(test::ReadBytes(aside[0]), before) << "the old bytes are kept";
        }
    }
}

TEST_F(WalletTest, WithoutItsGoodsTableAFreshWalletWaitsForAStartThatHasIt) {
    // A goods manager without a table answers 0 for the initial coins. A wallet saved from that
    // answer would look like an ordinary one later, and the player would stay at 0.
    const GoodsManager noTable;
    {
        AssetDataManager wallet(folder.Path(), noTable, engine::FolderSync::Off);
        int reports = 0;
        wallet.AsyncInitialize([&](ILaunchModule&, LaunchDepend) { ++reports; });
        ASSERT_TRUE(RunUntil(host, [&] { return reports == 1; })) << "start-up goes on";
        // Having reported does not mean having loaded: the launch continues, but the wallet
        // ignores changes, such as the 500 coins below.
        EXPECT_FALSE(wallet.IsLoaded());
        wallet.AddCoins(500);
        EXPECT_EQ(wallet.GetCoins(), 0);
        EXPECT_FALSE(std::filesystem::exists(folder / AssetDataManager::FileName))
            << "no wallet is saved at 0 coins";
    }
    // No file was left behind, so this start counts as a fresh install and gets the full initial
    // coins.
    EXPECT_EQ(Start()->GetCoins(), kInitialCoins);
}

TEST_F(WalletTest, NothingChangesOrIsWrittenBeforeTheFileHasLoaded) {
    Write(folder, {5000, {{1010, 1}}});
    const auto before = test::ReadBytes(folder / AssetDataManager::FileName);

    // Constructing a wallet does not read its file; until AsyncInitialize has done so, the balance
    // reads 0.
    AssetDataManager wallet(folder.Path(), goods, engine::FolderSync::Off);
    EXPECT_EQ(wallet.GetCoins(), 0);
    wallet.AddGoods({1001, 10});
    EXPECT_FALSE(wallet.ConsumeGoods(1010, 1));
    wallet.SetGoodsCount(1010, 0);
    wallet.AddWithheldCoins(100);
    // ReadBytes waits for the writer threads first, so a save wrongly queued by one of the calls
    // above would show here.
    EXPECT_EQ(test::ReadBytes(folder / AssetDataManager::FileName), before);

    bool reported = false;
    wallet.AsyncInitialize([&](ILaunchModule&, LaunchDepend) { reported = true; });
    ASSERT_TRUE(RunUntil(host, [&] { return reported; }));
    // The early calls are dropped, not replayed: the balance is 5000 and not 5010, and item 1010
    // keeps its count of 1.
    EXPECT_EQ(wallet.GetCoins(), 5000);
    EXPECT_EQ(Entries(wallet.GetAllItems()), (std::vector<Entry>{{1010, 1}}));
}

TEST_F(WalletTest, NothingIsWrittenOnceThePlayersDataIsDeleted) {
    auto wallet = Start();
    const auto before = test::ReadBytes(folder / AssetDataManager::FileName);
    // The gate stops writes, not changes: the coins still rise by 5 in memory, while the file
    // keeps its bytes.
    SaveFilesGate::Close();
    wallet->AddGoods({1001, 5});
    wallet->AddWithheldCoins(10);
    const auto after = test::ReadBytes(folder / AssetDataManager::FileName);
    // The gate is shared by the whole process. It is opened again as soon as the bytes are read,
    // so that later tests can save.
    SaveFilesGate::Open();
    EXPECT_EQ(after, before);
    EXPECT_EQ(wallet->GetCoins(), kInitialCoins + 5);
}

TEST_F(WalletTest, CallersGetCopiesOfTheEntries) {
    auto wallet = Start();
    AssetItem granted{9001, 2};
    wallet->AddGoods(granted);
    // Altering the item passed in, the list returned or the entry fetched must leave the wallet's
    // own count at 2.
    granted.count = 99;

    std::vector<AssetItem> listed = wallet->GetAllItems();
    listed.at(0).count = 50;
    AssetItem fetched = wallet->GetOrCreateItem(9001);
    fetched.count = 60;
    EXPECT_EQ(Entries(wallet->GetAllItems()), (std::vector<Entry>{{9001, 2}}));

    // Asking for an absent entry adds it with 0, written with the next change.
    EXPECT_EQ(wallet->GetOrCreateItem(1010).count, 0);
    EXPECT_EQ(Entries(wallet->GetAllItems()), (std::vector<Entry>{{9001, 2}, {1010, 0}}));
    // The new entry is in memory already, while the file still holds one item; asking for an item
    // does not save.
    EXPECT_EQ(ReadBack(folder)->items_size(), 1);
    wallet->AddGoods({1001, 1});
    EXPECT_EQ(Entries(ReadBack(folder)->items()), (std::vector<Entry>{{9001, 2}, {1010, 0}}));

    // Coins are the balance, never an entry.
    EXPECT_EQ(wallet->GetOrCreateItem(1001).count, kInitialCoins + 1);
    EXPECT_EQ(wallet->GetAllItems().size(), 2u);
}

TEST(ScaleAmountByLevel, SinglePrecisionRoundedHalfToEvenThenCut) {
    struct Case {
        std::int32_t id;
        std::int64_t base;
        std::int32_t level;
        // The amount is cut down to a multiple of this after rounding: 12345 at level 5 is
        // 13579.5, rounds to 13580, and becomes 13500 with a unit of 100.
        CoinBase unit;
        std::int64_t expected;
    };
    // Coins grow by a tenth of the base for every five full levels: level 9 counts as 5 and gives
    // 11000 from 10000, and level 100 gives three times the base. Halves go to the even neighbour,
    // so 16.5 becomes 16 but 27.5 becomes 28. Level -7 divides to -1, which makes 90 out of 100;
    // rounding down to -2 would make 80. Goods other than 1001 keep their amount, whatever the
    // level or unit.
    const std::vector<Case> cases = {
        // 16.5 and 27.5 in single precision; double precision would give 17 and 28.
        {1001, 15, 5, CoinBase::CoinBase1, 16},
        {1001, 25, 5, CoinBase::CoinBase1, 28},
        {1001, 35, 5, CoinBase::CoinBase1, 38},
        {1010, 25, 5, CoinBase::CoinBase1, 25},
        {9001, 15, 99, CoinBase::CoinBase1000, 15},
        // The level entry cost.
        {1001, 10000, 0, CoinBase::CoinBase1, 10000},
        {1001, 10000, 4, CoinBase::CoinBase1, 10000},
        {1001, 10000, 5, CoinBase::CoinBase1, 11000},
        {1001, 10000, 9, CoinBase::CoinBase1, 11000},
        {1001, 10000, 10, CoinBase::CoinBase1, 12000},
        {1001, 10000, 14, CoinBase::CoinBase1, 12000},
        {1001, 10000, 100, CoinBase::CoinBase1, 30000},
        // Cut down to the unit.
        {1001, 12345, 5, CoinBase::CoinBase1, 13580},
        {1001, 12345, 5, CoinBase::CoinBase100, 13500},
        {1001, 999, 50, CoinBase::CoinBase10, 1990},
        {1001, 2500, 5, CoinBase::CoinBase1000, 2000},
        // Level division truncates toward zero.
        {1001, 100, -7, CoinBase::CoinBase1, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.base << " level " << c.level);
        EXPECT_EQ(AssetDataManager::ScaleAmountByLevel(c.id, c.base, c.level, c.unit), c.expected);
    }
}

TEST(GoodsManager, LooksUpTheFirstRowAndKeepsItsTableOnAFailedLoad) {
    GoodsManager goods;
    // Without a table a lookup answers 0 instead of failing.
    EXPECT_EQ(goods.GetInitialCount(1001), 0);
    const auto bytes =
        test::ReadBytes(std::filesystem::path(QUILLO_BINARY_DIR) / "tables" / "lumora_tbgoods");
    goods.LoadTable(std::span<const std::uint8_t>(bytes));
    // Neither an absent asset nor the two bytes below may replace the loaded table, so the lookups
    // that follow still find its rows.
    goods.LoadTable(std::nullopt);
    const std::vector<std::uint8_t> truncated = {0x05, 0x01};
    goods.LoadTable(std::span<const std::uint8_t>(truncated));

    EXPECT_EQ(goods.GetInitialCount(1001), kInitialCoins);
    EXPECT_EQ(goods.GetCoinValue(9002), 5000);
    EXPECT_EQ(goods.GetGoodsImage(9001), "Goods_PackBronze");
    EXPECT_EQ(goods.GetGoodsName(1010), "No Ads");
    // An unknown id gives a neutral answer, not an error, so a 0 alone does not tell a missing row
    // from one that holds 0.
    EXPECT_EQ(goods.GetCoinValue(4242), 0);
    EXPECT_EQ(goods.GetInitialCount(4242), 0);
    EXPECT_EQ(goods.GetGoodsImage(4242), "");
}

}  // namespace
}  // namespace quillo
