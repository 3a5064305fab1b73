/*
 * Holds the preference values in an encrypted store that a worker thread opens and the main thread
 * then takes over. Getters fall back to their default and setters refuse until OnStoreOpened has
 * set the store. Setters change the store in memory and clear the failed-write mark; the component
 * on the host's root turns frame ends and app notices into saves. Each save passes through
 * SaveIfChanged, which checks that the store is open, that the file may be written and that the
 * save gate allows it.
 */
#include "game/data/GamePrefs.h"

#include <chrono>
#include <utility>

#include "engine/BuildSecrets.h"
#include "engine/core/Component.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "game/config/DataPath.h"
#include "game/config/FileHelper.h"
#include "game/data/SaveFilesGate.h"
#include "game/data/SaveRecovery.h"
#include "game/frame/events/MainThreadDispatcher.h"

namespace quillo {
namespace {

using namespace std::chrono;

// These strings are the names under which values lie in the player's file; a changed one makes the
// stored value read as its default.
constexpr std::string_view kTotalPlayCount = "KEY_TOTAL_PLAY_COUNT";
constexpr std::string_view kTotalWinCount = "KEY_TOTAL_WIN_COUNT";
constexpr std::string_view kAppOpenNumber = "KEY_APP_OPEN_NUMBER";
constexpr std::string_view kDailyBonusAutoPop = "KEY_DAILY_BONUS_AUTO_POP";
constexpr std::string_view kLuckyWheelAutoPop = "KEY_LUCKY_WHEEL_AUTO_POP";
constexpr std::string_view kFreeCoinAutoPop = "KEY_FREE_COIN_AUTO_POP";
constexpr std::string_view kLuckyWheelUnlocked = "KEY_LUCK_WHEEL_UNLOCKED";
constexpr std::string_view kDailyBonusUnlocked = "KEY_DAILY_BONUS_UNLOCKED";
constexpr std::string_view kFreeCoinUnlocked = "KEY_FREE_COIN_UNLOCKED";
constexpr std::string_view kCardCollectUnlocked = "KEY_CARD_COLLECT_UNLOCKED_SEASON_2";
constexpr std::string_view kDoubleCoinUnlocked = "KEY_DOUBLE_COIN_UNLOCKED";
constexpr std::string_view kDoubleCoinGuide = "KEY_DOUBLE_COIN_UNLOCKED_GUIDE";
constexpr std::string_view kFourCoinUnlocked = "KEY_FOUR_COIN_UNLOCKED";
constexpr std::string_view kFourCoinGuide = "KEY_FOUR_COIN_UNLOCKED_GUIDE";
constexpr std::string_view kRateUsFirst = "KEY_RATE_US_POPED_FIRST";
constexpr std::string_view kRateUsSecond = "KEY_RATE_US_POPED_SECOND";
constexpr std::string_view kRateUsThird = "KEY_RATE_US_POPED_THIRD";
constexpr std::string_view kCardCollectGuideInGame = "KEY_CARD_COLLECT_GUIDE_IN_GAME";
constexpr std::string_view kLevelChestBigPrizeExtraWeight =
    "KEY_LEVEL_CHEST_BIG_PRIZE_EXTRA_WEIGHT";
constexpr std::string_view kFirstOpenTime = "KEY_FIRST_OPEN_TIME";
// Read as a pair: the count is valid only while the stored day equals today.
constexpr std::string_view kCardPackDay = "KEY_CARD_PACK_EVERY_DAY";
constexpr std::string_view kCardPackCount = "KEY_CARD_PACK_COUNT_ON_DATE";

const engine::WallClock& Wall() {
    static const engine::SystemWallClock system;
    engine::Host* host = engine::Host::Current();
    if (host) return host->Wall();
    return system;
}

// The returned function keeps a reference to the clock, so it must not outlive it.
engine::UtcOffsetAt OffsetAt(const engine::WallClock& wall) {
    return [&wall](engine::UtcTime at) { return wall.UtcOffset(floor<microseconds>(at)); };
}

engine::LocalTime LocalNow(const engine::WallClock& wall) {
    return engine::LocalTime{wall.LocalNow().time_since_epoch()};
}

// Writes the preferences at the end of every frame that changed them, and on the app notices
// after which the process may be gone. It sits on the host's root, so it receives those notices
// for as long as the host runs; its owner detaches it when it goes first.
class PrefsAutoSave final : public engine::Component {
public:
    explicit PrefsAutoSave(GamePrefs* prefs) : prefs_(prefs) {}
    // Leaves the hooks in place but turns each later save into a no-op.
    void Detach() { prefs_ = nullptr; }

protected:
    void Awake() override {
        frameHook_ = GetHost().AddPhaseHook(engine::FramePhase::Draw, [this] { SaveOnTick(); });
        // Catches what other components change in their own pause notices.
        pausedHook_ = GetHost().AddPausedHook([this] { SaveOnTick(); });
    }
    void OnDestroy() override {
        Save();
        GetHost().RemovePhaseHook(frameHook_);
        GetHost().RemovePhaseHook(pausedHook_);
    }
    void OnApplicationPause(bool paused) override {
        // Notices use Save, not SaveOnTick, so they try again even after a failed write. Coming
        // back from a pause needs no save.
        if (paused) Save();
    }
    void OnApplicationFocus(bool focused) override {
        if (!focused) Save();
    }
    void OnApplicationQuit() override { Save(); }

private:
    void Save() {
        if (prefs_) prefs_->SaveIfChanged();
    }
    void SaveOnTick() {
        if (prefs_) prefs_->SaveAtFrameEnd();
    }

    // Not owned; null once the preferences have detached.
    GamePrefs* prefs_;
    engine::Host::HookId frameHook_ = 0;
    engine::Host::HookId pausedHook_ = 0;
};

}  // namespace

GamePrefs& GamePrefs::Instance() {
    // The root folder is read once, at the first call, so it has to be set by then.
    static GamePrefs instance(DataPath::Root());
    return instance;
}

GamePrefs::GamePrefs(std::filesystem::path dataFolder, engine::FolderSync folderSync)
    : dataFolder_(std::move(dataFolder)), folderSync_(folderSync) {}

GamePrefs::~GamePrefs() {
    // Detach comes first because destroying the component saves through its pointer, which would
    // reach into preferences that are being torn down. A component that is already gone is
    // skipped.
    if (auto* autoSave = static_cast<PrefsAutoSave*>(autoSave_.Get())) {
        autoSave->Detach();
        autoSave->Destroy();
    }
}

// --- Start-up ------------------------------------------------------------------------------

void GamePrefs::AsyncInitialize(ReportCallback report) {
    // The worker makes the folder, reads the file and settles what a read error means, then posts
    // the store to the main thread.
    workers_.Run([this, report = std::move(report)](std::stop_token) mutable {
        if (auto made = FileHelper::EnsureDirectory(dataFolder_ / FileName); !made) {
            engine::LogError("The preferences' folder is missing: {}", made.error().message);
        }
        auto store = std::make_unique<engine::EncryptedPrefs>(
            dataFolder_, FileName, engine::BuildSecrets::WalletPassword, folderSync_);
        const bool mayWrite = Recover(*store);
        MainThreadDispatcher::Post(
            [this, mayWrite, store = std::move(store), report = std::move(report)]() mutable {
                mayWrite_ = mayWrite;
                OnStoreOpened(std::move(store), report);
            });
    });
}

// Turns the load error into the right to write. No error or a missing file gives true; an
// unreadable file gives false, so its contents are not overwritten; a damaged one gives what
// KeepAside returns.
bool GamePrefs::Recover(const engine::EncryptedPrefs& store) {
    const auto& error = store.LoadError();
    if (!error) return true;
    switch (SaveRecovery::StateOf(*error)) {
        case SaveReadState::Missing:
        case SaveReadState::Ok:
            return true;
        case SaveReadState::CannotRead:
            SaveRecovery::StopSaving(FileName, error->message);
            return false;
        case SaveReadState::Damaged:
            break;
    }
    return SaveRecovery::KeepAside(store.Path(), FileName, engine::Describe(error->code),
                                   "preferences and counters reset");
}

void GamePrefs::OnStoreOpened(std::unique_ptr<engine::EncryptedPrefs> store,
                              const ReportCallback& report) {
    // Must come first: AddAppOpenNumber writes through SetInt, which refuses while no store is
    // set.
    store_ = std::move(store);
    AddAppOpenNumber();
    if (engine::Host* host = engine::Host::Current()) {
        autoSave_ = host->Root().AddComponent<PrefsAutoSave>(this);
    }
    // Reported last, so whoever waits for this module finds the store open and this start counted.
    report(*this, LaunchDepend::None);
}

void GamePrefs::SaveIfChanged() {
    if (!store_ || !mayWrite_ || !SaveFilesGate::WritesAllowed()) return;
    // The callback holds the shared mark rather than this object, because a write can end after
    // the preferences are gone. It records the outcome both ways, so a successful write clears an
    // earlier failure.
    store_->SaveLaterIfChanged(
        [failed = writeFailed_](const std::expected<void, engine::StorageError>& saved) {
            failed->store(!saved);
        },
        &SaveFilesGate::TakeWrite);
}

void GamePrefs::SaveAtFrameEnd() {
    // After a failure the frame ends stay quiet until a setter clears the mark or a notice's save
    // succeeds.
    if (!writeFailed_->load()) SaveIfChanged();
}

// --- Typed access --------------------------------------------------------------------------

bool GamePrefs::GetBool(std::string_view key) const {
    return store_ ? store_->GetBool(key, false) : false;
}

std::int32_t GamePrefs::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return store_ ? store_->GetInt(key, defaultValue) : defaultValue;
}

std::int64_t GamePrefs::GetLong(std::string_view key, std::int64_t defaultValue) const {
    return store_ ? store_->GetLong(key, defaultValue) : defaultValue;
}

void GamePrefs::SetBool(std::string_view key, bool value) {
    if (!store_) {
        engine::LogError("The preferences have not loaded yet; {} was not kept", key);
        return;
    }
    store_->SetBool(key, value);
    // A new change deserves a fresh try, so frame ends save again after a failure.
    writeFailed_->store(false);
}

void GamePrefs::SetInt(std::string_view key, std::int32_t value) {
    if (!store_) {
        engine::LogError("The preferences have not loaded yet; {} was not kept", key);
        return;
    }
    store_->SetInt(key, value);
    writeFailed_->store(false);
}

void GamePrefs::SetLong(std::string_view key, std::int64_t value) {
    if (!store_) {
        engine::LogError("The preferences have not loaded yet; {} was not kept", key);
        return;
    }
    store_->SetLong(key, value);
    writeFailed_->store(false);
}

// Wraps like the 32-bit counter it is rather than overflowing into undefined behaviour.
void GamePrefs::AddOne(std::string_view key) {
    // A key not stored yet counts from 0 to 1; 2147483647 goes on to -2147483648.
    SetInt(key, static_cast<std::int32_t>(static_cast<std::uint32_t>(GetInt(key)) + 1u));
}

void GamePrefs::MarkNow(std::string_view key) {
    // Stores the instant in UTC; readers turn it into local time with the wall clock's offset.
    SetLong(key, engine::PackedTime::Pack(time_point_cast<engine::Ticks>(Wall().UtcNow())));
}

bool GamePrefs::IsToday(std::string_view key) const {
    const std::int64_t stored = GetLong(key);
    if (stored == engine::PackedTime::kNever) return false;
    const engine::WallClock& wall = Wall();
    // Both sides are cut to local midnight, so calendar days count and not 24 hours: marked at
    // 23:50, it is no longer today at 00:10.
    return floor<days>(engine::PackedTime::Unpack(stored, OffsetAt(wall))) ==
           floor<days>(LocalNow(wall));
}

std::int64_t GamePrefs::PackedToday() const {
    const engine::WallClock& wall = Wall();
    // Gives one value for the whole local day, namely its midnight, so that days can be compared
    // by plain equality.
    return engine::PackedTime::Pack(engine::LocalTime{floor<days>(LocalNow(wall))}, OffsetAt(wall));
}

// --- Counters ------------------------------------------------------------------------------

std::int32_t GamePrefs::GetTotalPlayCount() const {
    // CoinPoolManager compares this count with the newbie protection count.
    return GetInt(kTotalPlayCount);
}
void GamePrefs::AddTotalPlayCount() {
    AddOne(kTotalPlayCount);
}
std::int32_t GamePrefs::GetTotalWinCount() const {
    return GetInt(kTotalWinCount);
}
void GamePrefs::AddTotalWinCount() {
    AddOne(kTotalWinCount);
}
std::int32_t GamePrefs::GetAppOpenNumber() const {
    return GetInt(kAppOpenNumber);
}
void GamePrefs::AddAppOpenNumber() {
    AddOne(kAppOpenNumber);
}

// --- Auto-pop dates ------------------------------------------------------------------------

void GamePrefs::MarkDailyBonusAutoPopped() {
    MarkNow(kDailyBonusAutoPop);
}
void GamePrefs::MarkLuckyWheelAutoPopped() {
    MarkNow(kLuckyWheelAutoPop);
}
void GamePrefs::MarkFreeCoinAutoPopped() {
    MarkNow(kFreeCoinAutoPop);
}
bool GamePrefs::IsDailyBonusAutoPoppedToday() const {
    return IsToday(kDailyBonusAutoPop);
}
bool GamePrefs::IsLuckyWheelAutoPoppedToday() const {
    return IsToday(kLuckyWheelAutoPop);
}
bool GamePrefs::IsFreeCoinAutoPoppedToday() const {
    return IsToday(kFreeCoinAutoPop);
}

// --- Flags ---------------------------------------------------------------------------------

bool GamePrefs::IsLuckyWheelUnlocked() const {
    return GetBool(kLuckyWheelUnlocked);
}
void GamePrefs::SetLuckyWheelUnlocked() {
    SetBool(kLuckyWheelUnlocked, true);
}
bool GamePrefs::IsDailyBonusUnlocked() const {
    return GetBool(kDailyBonusUnlocked);
}
void GamePrefs::SetDailyBonusUnlocked() {
    SetBool(kDailyBonusUnlocked, true);
}
bool GamePrefs::IsFreeCoinUnlocked() const {
    return GetBool(kFreeCoinUnlocked);
}
void GamePrefs::SetFreeCoinUnlocked() {
    SetBool(kFreeCoinUnlocked, true);
}
bool GamePrefs::IsCardCollectUnlocked() const {
    // The key names a season, so a flag stored under another season's key is not seen here.
    return GetBool(kCardCollectUnlocked);
}
void GamePrefs::SetCardCollectUnlocked() {
    SetBool(kCardCollectUnlocked, true);
}
bool GamePrefs::IsDoubleCoinUnlocked() const {
    return GetBool(kDoubleCoinUnlocked);
}
void GamePrefs::SetDoubleCoinUnlocked() {
    SetBool(kDoubleCoinUnlocked, true);
}
bool GamePrefs::IsDoubleCoinGuideDone() const {
    // Independent of the unlock flag: setting one leaves the other as it was.
    return GetBool(kDoubleCoinGuide);
}
void GamePrefs::SetDoubleCoinGuideDone() {
    SetBool(kDoubleCoinGuide, true);
}
bool GamePrefs::IsFourCoinUnlocked() const {
    return GetBool(kFourCoinUnlocked);
}
void GamePrefs::SetFourCoinUnlocked() {
    SetBool(kFourCoinUnlocked, true);
}
bool GamePrefs::IsFourCoinGuideDone() const {
    return GetBool(kFourCoinGuide);
}
void GamePrefs::SetFourCoinGuideDone() {
    SetBool(kFourCoinGuide, true);
}
bool GamePrefs::IsRateUsPoppedFirst() const {
    // The three flags are separate keys; nothing here ties the second or third to the one before.
    return GetBool(kRateUsFirst);
}
void GamePrefs::SetRateUsPoppedFirst() {
    SetBool(kRateUsFirst, true);
}
bool GamePrefs::IsRateUsPoppedSecond() const {
    return GetBool(kRateUsSecond);
}
void GamePrefs::SetRateUsPoppedSecond() {
    SetBool(kRateUsSecond, true);
}
bool GamePrefs::IsRateUsPoppedThird() const {
    return GetBool(kRateUsThird);
}
void GamePrefs::SetRateUsPoppedThird() {
    SetBool(kRateUsThird, true);
}
bool GamePrefs::IsCardCollectGuideInGame() const {
    return GetBool(kCardCollectGuideInGame);
}
void GamePrefs::SetCardCollectGuideInGame() {
    SetBool(kCardCollectGuideInGame, true);
}

std::int32_t GamePrefs::GetLevelChestBigPrizeExtraWeight() const {
    return GetInt(kLevelChestBigPrizeExtraWeight);
}
void GamePrefs::SetLevelChestBigPrizeExtraWeight(std::int32_t weight) {
    SetInt(kLevelChestBigPrizeExtraWeight, weight);
}

// --- First open ----------------------------------------------------------------------------

void GamePrefs::RecordFirstOpenTime() {
    // Before the store opens the raw time also reads 0; MarkNow is then refused, and the time
    // stays unset until a later call.
    if (GetFirstOpenTimeRaw() == engine::PackedTime::kNever) MarkNow(kFirstOpenTime);
}

engine::LocalTime GamePrefs::GetFirstOpenTime() const {
    const engine::WallClock& wall = Wall();
    const std::int64_t stored = GetFirstOpenTimeRaw();
    // With nothing stored, the answer moves along with the clock at each call.
    if (stored == engine::PackedTime::kNever) return LocalNow(wall);
    return engine::PackedTime::Unpack(stored, OffsetAt(wall));
}

std::int64_t GamePrefs::GetFirstOpenTimeRaw() const {
    return GetLong(kFirstOpenTime);
}

// --- Card packs won today ------------------------------------------------------------------

std::int32_t GamePrefs::GetCardPackCountToday() const {
    const std::int64_t today = PackedToday();
    // Today is the default, so a missing day passes and the count falls to its own default of 0. A
    // day stored earlier gives 0 without touching the old count.
    if (GetLong(kCardPackDay, today) != today) return 0;
    return GetInt(kCardPackCount);
}

void GamePrefs::AddCardPackCountToday() {
    // The count must be read before the day is overwritten. After 4 packs yesterday it reads 0
    // here and 1 is stored; with the day set first, the old 4 would pass as today's and become 5.
    const std::int32_t count = GetCardPackCountToday();
    SetLong(kCardPackDay, PackedToday());
    SetInt(kCardPackCount, count + 1);
}

}  // namespace quillo
