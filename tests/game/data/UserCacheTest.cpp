/*
 * Tests the user cache together with its save file. A test prepares a file or leaves it out, loads
 * the cache, changes it under a wall clock it controls, and compares the getters with what
 * UserCacheOnDisk parses back. Memory and file can differ on purpose, because some calls change
 * memory and leave the writing to a later save. Restarting the cache shows what survives in the
 * file and which values start again on a new day.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "PersistTestSupport.h"
#include "game/data/AssetDataManager.h"
#include "game/data/GamePrefs.h"
#include "game/data/LocalCalendar.h"
#include "platform/doubles/RemoteConfigDouble.h"

namespace quillo {
namespace {

using namespace std::chrono;
namespace uc = Lumora::Proto::UserCache;

class UserCacheTest : public test::PersistTest {
protected:
    // Builds a calendar date, while DateOf reduces a stored time to its local date. Comparing the
    // two checks the day and ignores the time of day that was stored.
    static local_days Day(int y, unsigned m, unsigned d) { return local_days{year{y} / m / d}; }
    static local_days DateOf(std::int64_t packed) { return LocalCalendar::LocalDate(packed); }
};

TEST_F(UserCacheTest, AFreshCacheGetsEveryDefaultAndIsWrittenAtOnce) {
    UserCacheData& cache = LoadUserCache();
    EXPECT_TRUE(cache.IsLoaded());
    // Free coins are the sub-record without a default: the getter returns null and the file has no
    // such field, so callers must be ready for null.
    EXPECT_EQ(cache.GetFreeCoinsCache(), nullptr);
    EXPECT_EQ(cache.GetMulWinning(), 0);
    EXPECT_EQ(cache.GetPlayerNumber(), 2);
    EXPECT_EQ(cache.GetAvatarCache().current_name(), "1");
    EXPECT_EQ(cache.GetUpgradeVersion(), "1.0");
    EXPECT_EQ(cache.GetCoinPool(), 0);
    EXPECT_EQ(cache.GetGuideStep(), uc::None);
    EXPECT_EQ(cache.GetLuckyWheelAdExtraWeight(), 10000000);
    EXPECT_EQ(cache.GetLuckyWheelFreeExtraWeight(), 10000000);
    EXPECT_EQ(cache.GetDailyBonusAdExtraWeight(), 10000000);
    EXPECT_EQ(cache.GetDailyBonusFreeExtraWeight(), 10000000);
    EXPECT_EQ(cache.GetChallengeNotificationId(), -1);
    EXPECT_EQ(DateOf(cache.GetChallengeNotificationTime()), Day(2024, 5, 2));
    EXPECT_EQ(DateOf(cache.GetInterstitialLastShow()), Day(2024, 4, 30));

    // The test has asked for no save, so whatever is found here was written by the load itself.
    const uc::PUserCache disk = UserCacheOnDisk();
    EXPECT_TRUE(disk.has_progress_chest_cache());
    EXPECT_TRUE(disk.has_card_collect_cache());
    EXPECT_FALSE(disk.has_free_coins_cache());
    // The play counts and the shop videos are dated today, because they start counting now. The
    // wheel, the bonus and the multiplier are dated yesterday, which makes their first refresh
    // due.
    EXPECT_EQ(disk.daily_played_cache().played_counts_size(), 5);
    EXPECT_EQ(DateOf(disk.daily_played_cache().record_time()), Day(2024, 5, 1));
    EXPECT_EQ(DateOf(disk.lucky_wheel_cache().last_free_lucky_wheel_time()), Day(2024, 4, 30));
    EXPECT_EQ(DateOf(disk.daily_bonus_cache().last_refresh_time()), Day(2024, 4, 30));
    EXPECT_EQ(DateOf(disk.dilay_multiple_cache().last_refresh_time()), Day(2024, 4, 30));
    EXPECT_EQ(DateOf(disk.ad_cache().extra_reward_refresh_time()), Day(2024, 5, 1));
}

TEST_F(UserCacheTest, DefaultsFillOnlyTheMissingSubRecords) {
    uc::PUserCache stored;
    stored.mutable_coin_pool()->set_remain_coins(500);
    // Presence decides, not the value: this stored 0 has to survive, although an absent entrance
    // record would give 2 players.
    stored.mutable_entrance_cache()->set_player_number(0);
    stored.mutable_avatar_cache();  // present, with an empty name
    WriteUserCacheFile(stored);

    UserCacheData& cache = LoadUserCache();
    EXPECT_EQ(cache.GetCoinPool(), 500);
    EXPECT_EQ(cache.GetPlayerNumber(), 0);
    EXPECT_EQ(cache.GetAvatarCache().current_name(), "");
    // This sub-record and the wheel's were absent from the stored file, so they get the same
    // defaults as in a fresh cache.
    EXPECT_EQ(cache.GetUpgradeVersion(), "1.0");
    EXPECT_EQ(cache.GetLuckyWheelAdExtraWeight(), 10000000);
    EXPECT_TRUE(UserCacheOnDisk().has_level_challenge_notification_cache());
}

TEST_F(UserCacheTest, AnUnreadableOrUnparsableFileStartsFromTheDefaults) {
    // The two passes fail at different stages. Without authentic, the bytes are no file that
    // EncryptedFile wrote, so reading fails; with it, decryption succeeds and the protobuf parser
    // refuses the content.
    for (bool authentic : {false, true}) {
        SCOPED_TRACE(authentic);
        std::filesystem::create_directories(folder / "Data");
        if (authentic) {
            engine::EncryptedFile file(folder.Path(), UserCacheData::kPath,
                                       engine::BuildSecrets::WalletPassword);
            // Each byte has the varint continuation bit set, so the first field tag never ends and
            // parsing must fail.
            const std::uint8_t notAMessage[] = {0xFF, 0xFF, 0xFF};
            ASSERT_TRUE(file.Write(notAMessage).has_value());
        } else {
            const std::uint8_t garbage[] = {'Q', 'S', 'A', 'V', 1, 2, 3};
            test::WriteBytes(folder / UserCacheData::kPath, garbage);
        }
        // Each pass has to read the file it has just prepared, so the cache is restarted instead
        // of keeping what the previous pass loaded.
        UserCacheData& cache = RestartUserCache();
        EXPECT_EQ(cache.GetPlayerNumber(), 2);
        EXPECT_EQ(UserCacheOnDisk().entrance_cache().player_number(), 2);
    }
}

TEST_F(UserCacheTest, DailyResetsRunOncePerLocalDay) {
    // Two minutes before midnight: one minute more is still the same day, and the two after that
    // lead to 00:01 of the next.
    wall->SetNow(test::AtLocal(2024, 5, 1, 23, 58));
    test::LoadBuiltGoodsTable(GoodsManager::Instance());
    AssetDataManager& wallet = AssetDataManager::Instance();
    int walletReports = 0;
    // The wallet must be loaded first, because a reset hands out the free wheel spin through it
    // and an unloaded wallet ignores changes.
    wallet.AsyncInitialize([&](ILaunchModule&, LaunchDepend) { ++walletReports; });
    ASSERT_TRUE(test::RunUntil(host, [&] { return walletReports == 1; }));
    UserCacheData& cache = LoadUserCache();

    // Moves each value away from its fresh state, so that a reset, or its absence, shows. The
    // claim made with true counts as one ad reward, hence the 1 expected below.
    const auto useToday = [&] {
        cache.SetLuckyWheelAdSpinsToday(2);
        cache.SetDailyBonusClaimed(7, 4, true);
        cache.SetAdMultipleUsed(3);
        wallet.SetGoodsCount(GoodsId::WheelSpin, 0);
    };
    const auto refreshAll = [&] {
        cache.RefreshLuckyWheelDaily();
        cache.RefreshDailyBonusDaily();
        cache.RefreshMultipleDaily();
    };

    // The defaults date the last resets a day back: the first lobby of the day resets.
    refreshAll();
    // A reset sets the free spin to one. In the same-day check below it stays at 0, so refreshing
    // again cannot earn another.
    EXPECT_EQ(wallet.GetOrCreateItem(GoodsId::WheelSpin).count, 1);
    useToday();
    wall->Advance(minutes(1));
    refreshAll();
    EXPECT_EQ(cache.GetLuckyWheelAdSpinsToday(), 2);
    EXPECT_EQ(cache.GetDailyBonusAdRewardedTimes(), 1);
    EXPECT_EQ(cache.GetAdMultipleUsed(), 3);
    EXPECT_EQ(wallet.GetOrCreateItem(GoodsId::WheelSpin).count, 0);

    // Local midnight (18:30 UTC) has passed.
    wall->Advance(minutes(2));
    refreshAll();
    EXPECT_EQ(cache.GetLuckyWheelAdSpinsToday(), 0);
    EXPECT_EQ(cache.GetDailyBonusAdRewardedTimes(), 0);
    EXPECT_TRUE(cache.GetDailyBonusCache().claimed_ids().empty());
    EXPECT_EQ(cache.GetAdMultipleUsed(), 0);
    EXPECT_EQ(wallet.GetOrCreateItem(GoodsId::WheelSpin).count, 1);

    // The resets change memory only; the file still holds yesterday's until the next save.
    EXPECT_EQ(UserCacheOnDisk().lucky_wheel_cache().daily_ad_lucky_wheel_spinned(), 2);
    cache.Save();
    EXPECT_EQ(UserCacheOnDisk().lucky_wheel_cache().daily_ad_lucky_wheel_spinned(), 0);

    // A clock set back a day does not reset until the stored date has passed.
    useToday();
    // Goes from 00:01 to 00:01 of the day before. The stored reset dates now lie in the future,
    // and the refreshes must leave the used-up values alone, or turning the clock back would give
    // a second set of free rewards.
    wall->Advance(-hours(24));
    refreshAll();
    EXPECT_EQ(cache.GetLuckyWheelAdSpinsToday(), 2);
    EXPECT_EQ(cache.GetAdMultipleUsed(), 3);
}

TEST_F(UserCacheTest, ShopVideosAndGamesPlayedStartAgainWhenLoadedOnANewDay) {
    UserCacheData& cache = LoadUserCache();
    cache.AddExtraRewardUsed();
    cache.AddExtraRewardUsed();
    // The count is in the file without an explicit save, so a restart right after a video cannot
    // forget it.
    EXPECT_EQ(UserCacheOnDisk().ad_cache().extra_reward_used(), 2);

    // Same local day, so loading keeps the count of 2. Two minutes later, at 00:01, loading clears
    // it.
    wall->SetNow(test::AtLocal(2024, 5, 1, 23, 59));
    RestartUserCache();
    EXPECT_EQ(UserCacheOnDisk().ad_cache().extra_reward_used(), 2);

    wall->SetNow(test::AtLocal(2024, 5, 2, 0, 1));
    RestartUserCache();
    // Unlike the wheel and bonus resets, which wait for a Refresh call and a later save, this one
    // belongs to loading and is already in the file here.
    const uc::PUserCache disk = UserCacheOnDisk();
    EXPECT_EQ(disk.ad_cache().extra_reward_used(), 0);
    EXPECT_EQ(DateOf(disk.ad_cache().extra_reward_refresh_time()), Day(2024, 5, 2));
    EXPECT_EQ(DateOf(disk.daily_played_cache().record_time()), Day(2024, 5, 2));
}

TEST_F(UserCacheTest, DailyBonusClaimsFillNineSlotsAndRefuseOthers) {
    UserCacheData& cache = LoadUserCache();
    // The slot is a zero-based index: slot 2 is the third entry. The first claim leaves a list of
    // nine, with -1 in the slots not yet claimed.
    EXPECT_TRUE(cache.SetDailyBonusClaimed(31, 2, false));
    EXPECT_EQ(std::vector<int>(cache.GetDailyBonusCache().claimed_ids().begin(),
                               cache.GetDailyBonusCache().claimed_ids().end()),
              (std::vector<int>{-1, -1, 31, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(cache.GetDailyBonusAdRewardedTimes(), 0);
    EXPECT_TRUE(cache.SetDailyBonusClaimed(32, 8, true));
    EXPECT_EQ(cache.GetDailyBonusAdRewardedTimes(), 1);
    // Slots run from 0 to 8, so -1 and 9 are the nearest values outside. A refused claim must not
    // count as an ad reward either, which is why these pass true and the count is checked again
    // afterwards.
    for (int slot : {-1, 9, 1000}) {
        SCOPED_TRACE(slot);
        EXPECT_FALSE(cache.SetDailyBonusClaimed(40, slot, true));
    }
    EXPECT_EQ(cache.GetDailyBonusAdRewardedTimes(), 1);
    EXPECT_EQ(UserCacheOnDisk().daily_bonus_cache().claimed_ids(8), 32);
}

TEST_F(UserCacheTest, GuideStepsOnlyRiseAndOnlyARiseIsWritten) {
    UserCacheData& cache = LoadUserCache();
    // The cache keeps the highest step reached, not a set of steps. Marking Declare therefore
    // makes the earlier ClickCard count as done, though it was not marked itself.
    cache.MarkGuideStepDone(uc::Declare);
    EXPECT_TRUE(cache.IsGuideStepDone(uc::ClickCard));
    // With the file gone, a save would show by bringing it back; comparing contents could miss one
    // that wrote the same data.
    std::filesystem::remove(folder / UserCacheData::kPath);
    cache.MarkGuideStepDone(uc::ClickCard);
    EXPECT_EQ(cache.GetGuideStep(), uc::Declare);
    EXPECT_FALSE(std::filesystem::exists(folder / UserCacheData::kPath)) << "nothing written";
    // Going back to no step takes an explicit reset, and unlike the lower mark above it is
    // written: the file exists again with None in it.
    cache.ResetGuide();
    EXPECT_FALSE(cache.IsGuideStepDone(uc::DrawCloseCard));
    EXPECT_EQ(UserCacheOnDisk().game_guide_cache().last_done_step(), uc::None);
}

TEST_F(UserCacheTest, CardCollectionCrownsCardsAndSeasons) {
    UserCacheData& cache = LoadUserCache();
    int crownEvents = 0;
    auto listener = LumoEventBus::Instance().AddListener<EventID::OnRedundantCrownNumChanged>(
        [&] { ++crownEvents; });

    // Sets the rate through the mutable reference. Adding crowns with false then raises it from 90
    // to 100, and adding with true drops it to 0. The crowns themselves go 0, 3, 5 and, after
    // spending 4, down to 1.
    cache.GetCardCollectCache().set_new_rate(90);
    cache.AddRedundantCrowns(3, false);
    EXPECT_EQ(cache.GetNewRate(), 100);
    EXPECT_EQ(cache.GetRedundantCrowns(), 3);
    cache.AddRedundantCrowns(2, true);
    EXPECT_EQ(cache.GetNewRate(), 0);
    cache.SpendRedundantCrowns(4);
    EXPECT_EQ(cache.GetRedundantCrowns(), 1);
    EXPECT_EQ(crownEvents, 0) << "sent deferred";
    Step();
    // One event for each of the two additions and the spending; changes made within the same frame
    // are not merged.
    EXPECT_EQ(crownEvents, 3);

    const CardRow first = RecordSchema::Make<CardRow>(101, 7, "a", "A", 1, 0);
    const CardRow second = RecordSchema::Make<CardRow>(102, 7, "b", "B", 1, 0);
    const CardRow other = RecordSchema::Make<CardRow>(201, 9, "c", "C", 1, 0);
    // Cards are grouped by set, and sets stand in the order of their first card. Collected as 101,
    // 201, 101, 102, they read back as 101, 101, 102, 201: duplicates stay, and set 9 follows the
    // whole of set 7.
    cache.AddCollectedCard(first);
    cache.AddCollectedCard(other);
    cache.AddCollectedCard(first);
    cache.AddCollectedCard(second);
    ASSERT_EQ(cache.GetCardSets().size(), 2);
    EXPECT_EQ(cache.GetCardSets()[0].set_id(), 7);
    std::vector<int> ids;
    for (const auto& card : cache.GetAllCollectedCards()) ids.push_back(card.id());
    EXPECT_EQ(ids, (std::vector<int>{101, 101, 102, 201}));
    EXPECT_EQ(cache.CountUnprizedSets(), 2);

    // The two calls touch different sets, so the file can show that each stayed within its own:
    // set 7 loses its new flags, while set 9 gains the prize and keeps its card marked new.
    cache.ClearNewFlags(cache.GetOrCreateCardSet(7));
    cache.SetCardSetPrized(9);
    EXPECT_EQ(cache.CountUnprizedSets(), 1);
    // A set made by GetOrCreateCardSet reaches the file with the next save.
    cache.GetOrCreateCardSet(12);
    EXPECT_EQ(UserCacheOnDisk().card_collect_cache().card_sets_size(), 2);
    // This change saves, and the save carries the empty set 12 along, which takes the file from
    // two sets to three.
    cache.SetTotalPrized();
    const uc::PUserCache disk = UserCacheOnDisk();
    ASSERT_EQ(disk.card_collect_cache().card_sets_size(), 3);
    EXPECT_FALSE(disk.card_collect_cache().card_sets(0).collected_cards(0).new_flag());
    EXPECT_TRUE(disk.card_collect_cache().card_sets(1).collected_cards(0).new_flag());
    EXPECT_TRUE(disk.card_collect_cache().card_sets(1).prized());
    EXPECT_TRUE(disk.card_collect_cache().total_prized());

    // The argument becomes the stored version, while the sets and the total prize are dropped.
    cache.ResetCardCollect(3);
    EXPECT_EQ(cache.GetCardCollectVersion(), 3);
    EXPECT_TRUE(cache.GetCardSets().empty());
    EXPECT_FALSE(cache.IsTotalPrized());
    // The listener holds a reference to the local crownEvents, so it must be gone from the bus
    // before the test returns.
    listener->Unregister();
}

TEST_F(UserCacheTest, WheelAndBonusListsAreReplacedByTheRowsIds) {
    UserCacheData& cache = LoadUserCache();
    const LuckyWheelRow a = RecordSchema::Make<LuckyWheelRow>(4, RewardItem{}, RewardLevel{});
    const LuckyWheelRow b = RecordSchema::Make<LuckyWheelRow>(2, RewardItem{}, RewardLevel{});
    const std::vector<const LuckyWheelRow*> wedges{&a, &b};
    cache.SetLuckyWheelAdIds(wedges);
    // The repeated call has to replace the list: appending would give 4, 2, 4, 2. The ids also
    // keep the order of the rows and are not sorted.
    cache.SetLuckyWheelAdIds(wedges);
    EXPECT_EQ(
        std::vector<int>(cache.GetLuckyWheelAdIds().begin(), cache.GetLuckyWheelAdIds().end()),
        (std::vector<int>{4, 2}));
    const DailyBonusRow c = RecordSchema::Make<DailyBonusRow>(8, RewardItem{}, RewardLevel{});
    const std::vector<const DailyBonusRow*> cards{&c};
    cache.SetDailyBonusAdIds(cards);
    // The time does not fit in 32 bits, so a narrowing anywhere between setter, file and getter
    // would show after the restart.
    cache.SetLuckyWheelLastPrize(5, 1234567890123);
    const uc::PUserCache disk = UserCacheOnDisk();
    EXPECT_EQ(disk.lucky_wheel_cache().ad_lucky_wheel_ids_size(), 2);
    EXPECT_EQ(disk.daily_bonus_cache().ad_daily_bonus_ids(0), 8);
    EXPECT_EQ(RestartUserCache().GetLuckyWheelLastPrize(),
              (std::pair<std::int32_t, std::int64_t>{5, 1234567890123}));
}

TEST_F(UserCacheTest, NothingIsWrittenBeforeTheFileHasLoaded) {
    uc::PUserCache stored;
    stored.mutable_entrance_cache()->set_player_number(4);
    WriteUserCacheFile(stored);
    UserCacheData& early = UserCacheData::Instance();
    // The cache is still empty at this point. Saving it would replace the stored file with little
    // more than this number, so the file must keep its 4.
    early.SetPlayerNumber(5);
    EXPECT_EQ(UserCacheOnDisk().entrance_cache().player_number(), 4);
    // Loading replaces the early 5 in memory as well; a change made before the load is lost, not
    // merged.
    EXPECT_EQ(LoadUserCache().GetPlayerNumber(), 4);
}

TEST_F(UserCacheTest, DeletingTheDataRemovesEverySaveFileAndStopsAllWrites) {
    // Every store of the game with its file written.
    UserCacheData& cache = LoadUserCache();
    LevelProgressManager& levels = LevelProgressManager::Instance();
    levels.LevelPassed(3);
    // These prefs and the wallet below are separate objects on the same folder, not the shared
    // instances, so the deletion has to stop stores it holds no reference to.
    GamePrefs prefs(folder.Path(), engine::FolderSync::Off);
    test::LoadBuiltGoodsTable(GoodsManager::Instance());
    AssetDataManager wallet(folder.Path(), GoodsManager::Instance(), engine::FolderSync::Off);
    int reports = 0;
    const auto count = [&](ILaunchModule&, LaunchDepend) { ++reports; };
    prefs.AsyncInitialize(count);
    wallet.AsyncInitialize(count);
    ASSERT_TRUE(test::RunUntil(host, [&] { return reports == 2; }));
    prefs.AddTotalPlayCount();
    wallet.SetCoins(777);
    platform::InlineExecutor completions;
    auto service = std::make_shared<platform::RemoteConfigDouble>(completions);
    service->SetServerValue("UtmSourceConfig", "{}");
    RemoteConfigManager remote;
    remote.SetService(service);
    remote.Fetch();
    Step(2);
    // Each file has to be there first; otherwise its absence after the deletion would prove
    // nothing.
    for (const char* file : {"Data/UserCache.d", "Data/LevelSummary.d", "Data/Level",
                             "Data/GamePrefs.d", "Data/AssetData.d", "Data/RemoteConfig.d"})
        ASSERT_TRUE(test::SavedFileExists(folder / file)) << file;
    // Lies beside the Data folder, not in it, and has to survive the deletion.
    test::WriteBytes(folder / "EnginePrefs.json", engine::AsBytes("{}"));

    EXPECT_TRUE(cache.DeleteAllData());
    EXPECT_FALSE(std::filesystem::exists(folder / "Data"));
    EXPECT_TRUE(std::filesystem::exists(folder / "EnginePrefs.json"));

    // Whatever the stores do before the restart writes nothing back, not even a folder.
    cache.SetPlayerNumber(3);
    cache.AddCoinPool(100);
    levels.SetCurLevel(1);
    levels.LevelPassed(3);
    levels.GetFragment(700);
    prefs.AddTotalPlayCount();
    wallet.SetCoins(1);
    remote.Fetch();
    Step(3);
    // Asks the prefs for a save outright, so the check covers an explicit request as well as the
    // saves that follow changes.
    prefs.SaveIfChanged();
    EXPECT_FALSE(std::filesystem::exists(folder / "Data"));
}

}  // namespace
}  // namespace quillo
