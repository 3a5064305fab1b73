#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/PackedTime.h"
#include "engine/storage/EncryptedPrefs.h"
#include "game/frame/startup/ILaunchModule.h"
#include "platform/WorkerThreads.h"

namespace engine {
class Component;
}  // namespace engine

namespace quillo {

// The typed face of the encrypted preferences "Data/GamePrefs.d": lifetime counters, once-only
// flags, a few dates and the card packs won today. Dates are packed date-times, 0 for never.
//
// Start-up opens the file on a worker thread. From then on the file is written at the end of
// every frame in which a value changed, and again on pause, focus loss and quit, so a kill loses
// at most the frame in progress; nothing is written before the file has been read, so an early
// notice cannot replace the player's preferences with an empty store. Before that, every key
// reads its default and changes are refused with a logged error. Once the player's data has been
// deleted (SaveFilesGate) nothing is written again.
//
// Main thread only, except the opening of the store. Dates follow the running host's wall clock.
class GamePrefs final : public ILaunchModule {
public:
    static constexpr std::string_view FileName = "Data/GamePrefs.d";

    // The process's preferences under DataPath::Root().
    static GamePrefs& Instance();

    explicit GamePrefs(std::filesystem::path dataFolder,
                       engine::FolderSync folderSync = engine::FolderSync::On);
    ~GamePrefs() override;
    GamePrefs(const GamePrefs&) = delete;
    GamePrefs& operator=(const GamePrefs&) = delete;

    // --- Launch module ---
    // Opens the store, counts this app start and reports; needs a running host.
    void AsyncInitialize(ReportCallback report) override;
    LaunchDepend GetMyLaunchDepend() const override { return LaunchDepend::None; }
    std::optional<std::vector<LaunchDepend>> GetLaunchDepends() const override {
        return std::nullopt;
    }
    bool IsLoaded() const { return store_ != nullptr; }

    // Writes the file now when a value changed since the last write; pause, focus loss and quit
    // call it.
    void SaveIfChanged();
    // The same at the end of a frame and while paused, except that after a failed write (a full
    // disk) it waits for the next change instead of failing again on every tick.
    void SaveAtFrameEnd();

    // --- Counters (+1 each, no upper bound) ---
    std::int32_t GetTotalPlayCount() const;
    void AddTotalPlayCount();
    std::int32_t GetTotalWinCount() const;
    void AddTotalWinCount();
    std::int32_t GetAppOpenNumber() const;
    void AddAppOpenNumber();

    // --- Dates the lobby's dialogs opened by themselves (now, packed) ---
    void MarkDailyBonusAutoPopped();
    void MarkLuckyWheelAutoPopped();
    void MarkFreeCoinAutoPopped();
    bool IsDailyBonusAutoPoppedToday() const;
    bool IsLuckyWheelAutoPoppedToday() const;
    bool IsFreeCoinAutoPoppedToday() const;

    // --- Once-only flags: set writes true, nothing clears them ---
    bool IsLuckyWheelUnlocked() const;
    void SetLuckyWheelUnlocked();
    bool IsDailyBonusUnlocked() const;
    void SetDailyBonusUnlocked();
    bool IsFreeCoinUnlocked() const;
    void SetFreeCoinUnlocked();
    bool IsCardCollectUnlocked() const;
    void SetCardCollectUnlocked();
    bool IsDoubleCoinUnlocked() const;
    void SetDoubleCoinUnlocked();
    bool IsDoubleCoinGuideDone() const;
    void SetDoubleCoinGuideDone();
    bool IsFourCoinUnlocked() const;
    void SetFourCoinUnlocked();
    bool IsFourCoinGuideDone() const;
    void SetFourCoinGuideDone();
    bool IsRateUsPoppedFirst() const;
    void SetRateUsPoppedFirst();
    bool IsRateUsPoppedSecond() const;
    void SetRateUsPoppedSecond();
    bool IsRateUsPoppedThird() const;
    void SetRateUsPoppedThird();
    bool IsCardCollectGuideInGame() const;
    void SetCardCollectGuideInGame();

    std::int32_t GetLevelChestBigPrizeExtraWeight() const;
    void SetLevelChestBigPrizeExtraWeight(std::int32_t weight);

    // --- First open ---
    // Stores now, packed, only when nothing is stored yet.
    void RecordFirstOpenTime();
    // The stored time on the wall clock, or now when none is stored.
    engine::LocalTime GetFirstOpenTime() const;
    // The stored value, 0 when unset.
    std::int64_t GetFirstOpenTimeRaw() const;

    // --- Card packs won today; the count restarts on a new local day ---
    std::int32_t GetCardPackCountToday() const;
    void AddCardPackCountToday();

private:
    bool GetBool(std::string_view key) const;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0) const;
    void SetBool(std::string_view key, bool value);
    void SetInt(std::string_view key, std::int32_t value);
    void SetLong(std::string_view key, std::int64_t value);
    void AddOne(std::string_view key);
    void MarkNow(std::string_view key);
    bool IsToday(std::string_view key) const;
    std::int64_t PackedToday() const;
    // Worker thread: keeps a damaged file aside, or stops saving for one it cannot read; false
    // when the file must not be written.
    static bool Recover(const engine::EncryptedPrefs& store);
    void OnStoreOpened(std::unique_ptr<engine::EncryptedPrefs> store, const ReportCallback& report);

    std::filesystem::path dataFolder_;
    engine::FolderSync folderSync_;
    std::unique_ptr<engine::EncryptedPrefs> store_;
    // Set by a save that failed on the writer thread: frame ends stop retrying until a change.
    std::shared_ptr<std::atomic<bool>> writeFailed_ = std::make_shared<std::atomic<bool>>(false);
    // False once the file could neither be read nor kept aside: it is never written over.
    bool mayWrite_ = true;
    // The component on the host's root that writes at frame ends and app notices.
    engine::Handle<engine::Component> autoSave_;
    // Last: its destructor waits for the opening of the store before the state above goes.
    platform::WorkerThreads workers_;
};

}  // namespace quillo
