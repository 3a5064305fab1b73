#pragma once

#include <cstdint>
#include <functional>

#include "game/config/TableLaunchModule.h"
#include "game/config/TbTables.h"

namespace quillo {

// Whether each feature is open, from the unlock table: the two winnings multipliers by the
// highest level reached, the ads and the reward features by the number of games started. Nothing
// is remembered; every question is answered from the table and the counters of the moment.
// Without the table, or without a feature's row, the feature stays locked and its level reads 0.
// A launch module that loads "lumora_tbunlock". Main thread only.
class UnlockManager final : public TableLaunchModule<TbUnlock> {
public:
    // The counters the rules read.
    struct Progress {
        std::function<std::int32_t()> totalPassed;     // levels passed
        std::function<std::int32_t()> totalPlayCount;  // games started
    };
    // LevelProgressManager's and GamePrefs' counters.
    static Progress StoredProgress();

    static UnlockManager& Instance();

    explicit UnlockManager(AsyncAssetLoad load, Progress progress = StoredProgress());

    bool IsInitialized() const { return initialized_; }

    bool IsDoubleCoinUnlocked() const { return ByLevel(kDoubleCoin); }
    bool IsFourCoinUnlocked() const { return ByLevel(kFourCoin); }
    bool IsBannerUnlocked() const { return ByGames(kBanner); }
    bool IsInterstitialUnlocked() const { return ByGames(kInterstitial); }
    bool IsMultipleUnlocked() const { return ByGames(kMultiple); }
    bool IsFreeCoinUnlocked() const { return ByGames(kFreeCoin); }
    bool IsDailyBonusUnlocked() const { return ByGames(kDailyBonus); }
    bool IsLuckyWheelUnlocked() const { return ByGames(kLuckyWheel); }
    bool IsCardCollectUnlocked() const { return ByGames(kCardCollect); }

    std::int32_t GetDoubleCoinUnlockLevel() const { return UnlockLevel(kDoubleCoin); }
    std::int32_t GetFourCoinUnlockLevel() const { return UnlockLevel(kFourCoin); }
    std::int32_t GetFreeCoinUnlockLevel() const { return UnlockLevel(kFreeCoin); }
    std::int32_t GetDailyBonusUnlockLevel() const { return UnlockLevel(kDailyBonus); }
    std::int32_t GetLuckyWheelUnlockLevel() const { return UnlockLevel(kLuckyWheel); }
    std::int32_t GetCardCollectUnlockLevel() const { return UnlockLevel(kCardCollect); }

protected:
    void OnTableLoaded(bool replaced) override;

private:
    // Row ids of the unlock table.
    static constexpr std::int32_t kDoubleCoin = 1;
    static constexpr std::int32_t kFourCoin = 2;
    static constexpr std::int32_t kBanner = 3;
    static constexpr std::int32_t kInterstitial = 4;
    static constexpr std::int32_t kMultiple = 5;
    static constexpr std::int32_t kFreeCoin = 6;
    static constexpr std::int32_t kDailyBonus = 7;
    static constexpr std::int32_t kLuckyWheel = 8;
    static constexpr std::int32_t kCardCollect = 9;

    // The first row with the id, in file order; null without one.
    const UnlockRow* Row(std::int32_t id) const;
    std::int32_t UnlockLevel(std::int32_t id) const;
    // The highest unlocked level, counted from 1 as the player sees it, has reached the row's.
    bool ByLevel(std::int32_t id) const;
    bool ByGames(std::int32_t id) const;

    Progress progress_;
    bool initialized_ = false;
};

}  // namespace quillo
