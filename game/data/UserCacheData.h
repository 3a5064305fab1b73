#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/config/rows/CardRow.h"
#include "game/config/rows/DailyBonusRow.h"
#include "game/config/rows/LuckyWheelRow.h"
#include "game/data/MessageFile.h"
#include "game/data/schemas/UserCache.pb.h"
#include "game/frame/startup/ILaunchModule.h"
#include "platform/WorkerThreads.h"

namespace quillo {

namespace UserCacheProto = Lumora::Proto::UserCache;

// The state of every feature other than goods, preferences and level stars: one PUserCache
// record held in memory and written whole to "Data/UserCache.d" after every change.
//
// Start-up reads the file on a worker thread and continues on the main thread, where every
// missing sub-record gets its default and the record is saved. Until then the record is empty
// and nothing is written, so an early change cannot replace the player's file. The sub-records
// and lists handed out are the live ones: a caller that edits one calls the matching save. All
// dates are packed date-times of the running host's wall clock. Main thread only.
class UserCacheData final : public ILaunchModule {
public:
    static constexpr std::string_view kPath = "Data/UserCache.d";
    static constexpr int kDailyBonusSlots = 9;
    static constexpr std::int32_t kDefaultExtraWeight = 10000000;

    static UserCacheData& Instance();
    // Drops the singleton so that the next Instance() opens the file again; for tests.
    static void ResetInstance();

    // Opens the file object under the data folder; nothing is read yet.
    UserCacheData();

    // --- Launch module ---
    void AsyncInitialize(ReportCallback report) override;
    LaunchDepend GetMyLaunchDepend() const override { return LaunchDepend::UserCacheData; }
    std::optional<std::vector<LaunchDepend>> GetLaunchDepends() const override {
        return std::vector{LaunchDepend::GlobalConfigManager};
    }
    bool IsLoaded() const { return loaded_; }

    void Save();
    // Deletes the folder "Data" under the data folder with every save file of the game, after
    // closing the stores' writes for the rest of the process so that none writes its old state
    // back before the restart. Refused (false, logged) for an empty or relative data folder.
    bool DeleteAllData();

    // --- Free coins ---
    // Null until the free-coin service stores a record.
    UserCacheProto::PFreeCoinsCache* GetFreeCoinsCache();
    void SetFreeCoinsCache(const UserCacheProto::PFreeCoinsCache& record);

    // --- Level start ---
    std::int32_t GetMulWinning() const;
    void SetMulWinning(std::int32_t step);

    // --- Ads ---
    std::int64_t GetInterstitialLastShow() const;
    void SetInterstitialLastShow(std::int64_t time);
    // Shop reward videos left today.
    bool CanUseExtraReward() const;
    void AddExtraRewardUsed();
    // Today's count of shop reward videos; the unsaved step is for a ledger grant's cache change.
    std::int32_t GetExtraRewardUsed() const;
    void AddExtraRewardUsedUnsaved();

    // --- Coin multiplier ---
    std::int32_t GetAdMultipleUsed() const;
    void SetAdMultipleUsed(std::int32_t used);
    // On a new day: the uses start again (memory only).
    void RefreshMultipleDaily();

    // --- Lucky wheel ---
    // The live record, for a change of several fields in one save.
    UserCacheProto::PLuckyWheelCache& GetLuckyWheelCache();
    std::int32_t GetLuckyWheelAdSpinsToday() const;
    void SetLuckyWheelAdSpinsToday(std::int32_t spins);
    std::int32_t GetLuckyWheelAdExtraWeight() const;
    void SetLuckyWheelAdExtraWeight(std::int32_t weight);
    std::int32_t GetLuckyWheelFreeExtraWeight() const;
    void SetLuckyWheelFreeExtraWeight(std::int32_t weight);
    const google::protobuf::RepeatedField<std::int32_t>& GetLuckyWheelAdIds() const;
    void SetLuckyWheelAdIds(std::span<const LuckyWheelRow* const> rows);
    const google::protobuf::RepeatedField<std::int32_t>& GetLuckyWheelFreeIds() const;
    void SetLuckyWheelFreeIds(std::span<const LuckyWheelRow* const> rows);
    // (prize id, count)
    std::pair<std::int32_t, std::int64_t> GetLuckyWheelLastPrize() const;
    void SetLuckyWheelLastPrize(std::int32_t id, std::int64_t count);
    // On a new day: the free spin is given back (the wallet saves), the wedges and the video
    // spins start again (memory only).
    void RefreshLuckyWheelDaily();

    // --- Daily bonus ---
    UserCacheProto::PDailyBonusCache& GetDailyBonusCache();
    std::int32_t GetDailyBonusAdRewardedTimes() const;
    void SetDailyBonusAdRewardedTimes(std::int32_t times);
    std::int32_t GetDailyBonusFreeExtraWeight() const;
    void SetDailyBonusFreeExtraWeight(std::int32_t weight);
    std::int32_t GetDailyBonusAdExtraWeight() const;
    void SetDailyBonusAdExtraWeight(std::int32_t weight);
    void SetDailyBonusAdIds(std::span<const DailyBonusRow* const> rows);
    // Records the card picked in slot 0 to 8; another slot is refused (false, logged).
    bool SetDailyBonusClaimed(std::int32_t rowId, std::int32_t slot, bool byAd);
    // On a new day: the cards are dealt again (memory only).
    void RefreshDailyBonusDaily();
    // The same whatever the day, saved.
    void ResetDailyBonus();

    // --- Update notice ---
    std::string GetUpgradeVersion() const;
    void SetUpgradeVersion(const std::string& version);

    // --- Avatar ---
    UserCacheProto::PAvatarCache& GetAvatarCache();
    void SaveAvatar() { Save(); }

    // --- Coin pool (no bounds but those of 64 bits) ---
    std::int64_t GetCoinPool() const;
    void AddCoinPool(std::int64_t amount);
    void SubtractCoinPool(std::int64_t amount);

    // --- Grants saved with the change that earned them (see GoodsLedger) ---
    void AddPendingGrant(const UserCacheProto::PPendingGrant& grant);
    void RemovePendingGrant(std::string_view key);
    void ClearPendingGrants();
    std::vector<UserCacheProto::PPendingGrant> GetPendingGrants() const;
    // Changes the pool in memory only; the pending grant's save writes it.
    void ChangeCoinPoolUnsaved(std::int64_t delta);
    // Whether a grant is applied and on disk with the wallet: every save leaves such grants out.
    void SetGrantAppliedCheck(std::function<bool(std::string_view)> check) {
        grantApplied_ = std::move(check);
    }

    // --- Player number of match mode ---
    std::int32_t GetPlayerNumber() const;
    void SetPlayerNumber(std::int32_t number);

    // --- Newbie guide ---
    UserCacheProto::PEGuideStep GetGuideStep() const;
    bool IsGuideStepDone(UserCacheProto::PEGuideStep step) const;
    // Raises the last done step; saves only when it rose.
    void MarkGuideStepDone(UserCacheProto::PEGuideStep step);
    void ResetGuide();

    // --- Progress chest ---
    UserCacheProto::PProgressChestCache& GetProgressChestCache();
    void SaveProgressChest() { Save(); }

    // --- Card collection ---
    UserCacheProto::PCardCollectCache& GetCardCollectCache();
    std::int32_t GetCardCollectVersion() const;
    // A new empty record for the season, saved.
    void ResetCardCollect(std::int32_t season);
    // Takes the given record when none is stored or the stored one is of the same season.
    void TakeCardCollectCache(const UserCacheProto::PCardCollectCache& record);
    google::protobuf::RepeatedPtrField<UserCacheProto::PCardSet>& GetCardSets();
    // The set of that id, appended empty when absent (not saved).
    UserCacheProto::PCardSet& GetOrCreateCardSet(std::int32_t setId);
    // Copies of every card of every set, in set order, then card order.
    std::vector<UserCacheProto::PCard> GetAllCollectedCards() const;
    std::int32_t CountUnprizedSets() const;
    // Appends the card, new, to its set (created when absent), also when it is already there.
    void AddCollectedCard(const CardRow& card);
    void ClearNewFlags(UserCacheProto::PCardSet& set);
    void SetCardSetPrized(std::int32_t setId);
    std::int32_t GetRedundantCrowns() const;
    std::int32_t GetNewRate() const;
    bool IsTotalPrized() const;
    // The new rate goes back to 0 or up by 20 (held within 0 to 100), the crowns are added.
    void AddRedundantCrowns(std::int32_t crowns, bool resetRate);
    void SpendRedundantCrowns(std::int32_t crowns);
    void SetTotalPrized();

    // --- Level-challenge reminder ---
    std::int64_t GetChallengeNotificationTime() const;
    void SetChallengeNotificationTime(std::int64_t time);
    // -1 when none is scheduled.
    std::int32_t GetChallengeNotificationId() const;
    void SetChallengeNotificationId(std::int32_t id);

private:
    // Runs on the worker: touches only the file object and the record it returns.
    std::optional<UserCacheProto::PUserCache> LoadFile();
    void FinishStartUp(std::optional<UserCacheProto::PUserCache> loaded,
                       const ReportCallback& report);
    void FillDefaults();

    std::unique_ptr<MessageFile> file_;
    UserCacheProto::PUserCache record_;
    std::function<bool(std::string_view)> grantApplied_;
    bool loaded_ = false;
    // Last: its destructor waits for the start-up read before the state above goes.
    platform::WorkerThreads workers_;
};

}  // namespace quillo
