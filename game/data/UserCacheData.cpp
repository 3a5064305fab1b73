/*
 * Keeps one protobuf record in memory and passes the whole of it to the file object on each save.
 * AsyncInitialize leads, through the worker's LoadFile when the file exists, to FinishStartUp,
 * which adopts the record, opens the way for saves, fills in defaults and then reports the module
 * ready. After that the getters read the record directly, and the setters change it and call Save.
 * The steps named Unsaved, the pending-grant edits and the daily refreshes change memory only, so
 * that several changes can go out in one later save. Each save also drops the pending grants that
 * the installed check reports as applied.
 */
#include "game/data/UserCacheData.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <system_error>

#include "engine/BuildSecrets.h"
#include "engine/core/Log.h"
#include "game/config/AdStrategyManager.h"
#include "game/config/DataPath.h"
#include "game/config/Saturating.h"
#include "game/data/AssetDataManager.h"
#include "game/data/LocalCalendar.h"
#include "game/data/SaveFilesGate.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/events/MainThreadDispatcher.h"

namespace quillo {
namespace {

constexpr std::chrono::hours kOneDay{24};
// The number of zeros that FillDefaults writes into the daily played list.
constexpr int kDailyPlayedCounters = 5;

// The holder is a function-local static, built on first use, so it is ready whenever Instance is
// first called. Being a pointer, it can be emptied and filled again.
std::unique_ptr<UserCacheData>& Slot() {
    static std::unique_ptr<UserCacheData> instance;
    return instance;
}

// Overwrites the list with the ids of the rows, in the order given. Null rows are skipped, so the
// list can be shorter than the span; an empty span leaves it empty. For example, rows with ids 4,
// null and 7 give 4, 7.
template <class Row>
void ReplaceIds(google::protobuf::RepeatedField<std::int32_t>& ids,
                std::span<const Row* const> rows) {
    ids.Clear();
    for (const Row* row : rows)
        if (row) ids.Add(row->id());
}

}  // namespace

UserCacheData& UserCacheData::Instance() {
    if (!Slot()) Slot() = std::make_unique<UserCacheData>();
    return *Slot();
}

// Destroys the object, so references and live sub-records obtained from it earlier dangle
// afterwards. The next Instance call starts with an unloaded record that needs AsyncInitialize
// again.
void UserCacheData::ResetInstance() {
    Slot().reset();
}

UserCacheData::UserCacheData()
    : file_(std::make_unique<MessageFile>(kPath, engine::BuildSecrets::WalletPassword)) {}

// --- Start-up ------------------------------------------------------------------------------

void UserCacheData::AsyncInitialize(ReportCallback report) {
    // With no file there is nothing to read, so start-up finishes here on the calling thread, and
    // the report runs before this method returns.
    if (!file_->Exists()) {
        FinishStartUp(std::nullopt, report);
        return;
    }
    // The lambda is mutable because the callback is moved on into the posted task; a const capture
    // would be copied instead.
    workers_.Run([this, report = std::move(report)](std::stop_token) mutable {
        auto loaded = LoadFile();
        // The result goes back to the main thread, the only one that may touch record_. The worker
        // itself never writes a member of the cache state.
        MainThreadDispatcher::Post(
            [this, loaded = std::move(loaded), report = std::move(report)]() mutable {
                FinishStartUp(std::move(loaded), report);
            });
    });
}

// Reads into a local record and hands it out only on a full success, so whatever a failed read
// left in it is dropped and never reaches record_.
std::optional<UserCacheProto::PUserCache> UserCacheData::LoadFile() {
    UserCacheProto::PUserCache stored;
    if (file_->Read(stored, "feature states reset to their defaults") ==
        MessageFile::ReadOutcome::Ok)
        return stored;
    return std::nullopt;
}

void UserCacheData::FinishStartUp(std::optional<UserCacheProto::PUserCache> loaded,
                                  const ReportCallback& report) {
    // Without a loaded record, record_ stays as it is and FillDefaults supplies what is missing.
    if (loaded) record_ = std::move(*loaded);
    // Must come before FillDefaults, which ends in Save: with the flag still false that save would
    // be refused and logged as an error.
    loaded_ = true;
    FillDefaults();
    // The report comes last, so that whoever it starts finds every sub-record in place.
    report(*this, LaunchDepend::UserCacheData);
}

// Adds only the sub-records that are absent, so stored values survive and a record written before
// a sub-record existed gains it here. Presence is tested for the sub-record as a whole: a field
// missing inside a stored one is not filled in. Afterwards the two daily counts that depend on the
// date are brought up to today.
void UserCacheData::FillDefaults() {
    const std::int64_t now = LocalCalendar::NowPacked();
    // Used as the last time of the daily features, so that their first refresh sees an earlier
    // date and runs, and the interstitial counts as shown a day ago.
    const std::int64_t dayAgo = LocalCalendar::NowPackedPlus(-kOneDay);
    auto& r = record_;
    // Setting a field through the mutable accessor also marks the sub-record as present, so the
    // next start leaves it alone even though the value is 0.
    if (!r.has_level_start_cache()) r.mutable_level_start_cache()->set_mul_winning(0);
    if (!r.has_ad_cache()) {
        auto& ad = *r.mutable_ad_cache();
        ad.set_interstitial_last_show(dayAgo);
        ad.set_extra_reward_used(0);
        ad.set_extra_reward_refresh_time(now);
    }
    if (!r.has_lucky_wheel_cache()) {
        auto& wheel = *r.mutable_lucky_wheel_cache();
        wheel.set_free_extra_big_prize_weight(kDefaultExtraWeight);
        wheel.set_ad_extra_big_prize_weight(kDefaultExtraWeight);
        wheel.set_last_free_lucky_wheel_time(dayAgo);
        wheel.set_daily_ad_lucky_wheel_spinned(0);
    }
    if (!r.has_daily_bonus_cache()) {
        auto& bonus = *r.mutable_daily_bonus_cache();
        bonus.set_last_refresh_time(dayAgo);
        bonus.set_free_extra_big_prize_weight(kDefaultExtraWeight);
        bonus.set_ad_extra_big_prize_weight(kDefaultExtraWeight);
    }
    if (!r.has_dilay_multiple_cache())
        r.mutable_dilay_multiple_cache()->set_last_refresh_time(dayAgo);
    if (!r.has_avatar_cache()) r.mutable_avatar_cache()->set_current_name("1");
    if (!r.has_entrance_cache()) r.mutable_entrance_cache()->set_player_number(2);
    if (!r.has_coin_pool()) r.mutable_coin_pool()->set_remain_coins(0);
    if (!r.has_version_upgrade_cache()) r.mutable_version_upgrade_cache()->set_version("1.0");
    if (!r.has_game_guide_cache())
        r.mutable_game_guide_cache()->set_last_done_step(UserCacheProto::None);
    if (!r.has_level_challenge_notification_cache()) {
        auto& reminder = *r.mutable_level_challenge_notification_cache();
        reminder.set_fire_time(LocalCalendar::NowPackedPlus(kOneDay));
        // The value that stands for no scheduled notification; the plain protobuf zero could not
        // be told from an id of 0.
        reminder.set_notification_id(-1);
    }
    if (!r.has_card_collect_cache()) r.mutable_card_collect_cache();
    if (!r.has_progress_chest_cache()) r.mutable_progress_chest_cache();

    auto& played = *r.mutable_daily_played_cache();
    // A date that differs in either direction resets the counters, also a later one left behind
    // after the clock was set back. The extra-reward count below is reset only when its date lies
    // before today.
    if (LocalCalendar::LocalDate(played.record_time()) != LocalCalendar::Today()) {
        played.clear_played_counts();
        // The list is cleared first and then refilled to its fixed length, so that code may
        // address a counter by index without appending.
        for (int i = 0; i < kDailyPlayedCounters; ++i) played.add_played_counts(0);
        played.set_record_time(now);
    }
    auto& ad = *r.mutable_ad_cache();
    if (LocalCalendar::IsBeforeToday(ad.extra_reward_refresh_time())) {
        ad.set_extra_reward_used(0);
        ad.set_extra_reward_refresh_time(now);
    }
    Save();
}

// --- Store ---------------------------------------------------------------------------------

void UserCacheData::Save() {
    // Before the load has finished the record is empty or partial. Writing it then would replace
    // the player's stored state, so the change stays in memory, and the loaded record may
    // overwrite it there.
    if (!loaded_) {
        engine::LogError("{} is not loaded yet; the change is not written", kPath);
        return;
    }
    // Pruning happens before the write, so an applied grant disappears from memory and file
    // together. Without an installed check all grants are kept.
    if (grantApplied_ && record_.pending_grants_size() > 0) {
        auto* grants = record_.mutable_pending_grants();
        // Runs from the end because a deletion shifts the later elements down: going forward,
        // deleting index 1 would move the old index 2 there and skip it.
        for (int i = grants->size() - 1; i >= 0; --i)
            if (grantApplied_(grants->Get(i).key())) grants->DeleteSubrange(i, 1);
    }
    file_->Write(record_);
}

// --- Pending grants ------------------------------------------------------------------------

void UserCacheData::AddPendingGrant(const UserCacheProto::PPendingGrant& grant) {
    RemovePendingGrant(grant.key());
    *record_.add_pending_grants() = grant;
}

// Removes every grant with the key; an unknown key changes nothing. The change reaches the file
// with the next save.
void UserCacheData::RemovePendingGrant(std::string_view key) {
    auto* grants = record_.mutable_pending_grants();
    for (int i = grants->size() - 1; i >= 0; --i)
        if (grants->Get(i).key() == key) grants->DeleteSubrange(i, 1);
}

void UserCacheData::ClearPendingGrants() {
    record_.clear_pending_grants();
}

// Returns copies, so a caller can walk them while grants are removed, whether directly or by the
// pruning in Save.
std::vector<UserCacheProto::PPendingGrant> UserCacheData::GetPendingGrants() const {
    return {record_.pending_grants().begin(), record_.pending_grants().end()};
}

void UserCacheData::ChangeCoinPoolUnsaved(std::int64_t delta) {
    auto& pool = *record_.mutable_coin_pool();
    // A sum beyond 64 bits stops at the limit instead of wrapping around; a negative delta takes
    // coins out.
    pool.set_remain_coins(SaturatingAdd(pool.remain_coins(), delta));
}

bool UserCacheData::DeleteAllData() {
    const std::filesystem::path& root = DataPath::Root();
    // A relative or empty root would be resolved against the working directory, and remove_all
    // would then delete whatever folder named "Data" lies there.
    if (root.empty() || root.is_relative()) {
        engine::LogError("The data folder \"{}\" is not an absolute folder; nothing is deleted",
                         root.string());
        return false;
    }
    // Closed before the queue is emptied, so that no new write can slip in between the two steps.
    // The gate stays closed even when the deletion below fails.
    SaveFilesGate::Close();
    // Nothing still queued may bring a file back, nor be half-written as the folder goes.
    if (auto writer = engine::SaveWriter::Existing(root)) writer->DropWaiting(root / "Data");
    // The error_code overload reports failure without throwing. A folder that does not exist is no
    // error, so deleting twice succeeds both times.
    std::error_code error;
    std::filesystem::remove_all(root / "Data", error);
    if (error) {
        engine::LogError("The player's data could not be deleted completely: {}", error.message());
        return false;
    }
    engine::LogInfo("The player's data has been deleted");
    return true;
}

// --- Free coins ----------------------------------------------------------------------------

UserCacheProto::PFreeCoinsCache* UserCacheData::GetFreeCoinsCache() {
    // Tests for presence first, because the mutable accessor alone would create an empty record
    // and the answer could never be null.
    return record_.has_free_coins_cache() ? record_.mutable_free_coins_cache() : nullptr;
}

void UserCacheData::SetFreeCoinsCache(const UserCacheProto::PFreeCoinsCache& record) {
    *record_.mutable_free_coins_cache() = record;
    Save();
}

// --- Level start ---------------------------------------------------------------------------

std::int32_t UserCacheData::GetMulWinning() const {
    // The const accessors yield a default instance when the sub-record is absent, so reading never
    // creates one and works before start-up as well.
    return record_.level_start_cache().mul_winning();
}

void UserCacheData::SetMulWinning(std::int32_t step) {
    record_.mutable_level_start_cache()->set_mul_winning(step);
    Save();
}

// --- Ads -----------------------------------------------------------------------------------

std::int64_t UserCacheData::GetInterstitialLastShow() const {
    return record_.ad_cache().interstitial_last_show();
}

void UserCacheData::SetInterstitialLastShow(std::int64_t time) {
    record_.mutable_ad_cache()->set_interstitial_last_show(time);
    Save();
}

// The count must be strictly below the limit: with a limit of 5, a count of 4 allows one more and
// a count of 5 allows none. The limit is asked for on each call, not kept here.
bool UserCacheData::CanUseExtraReward() const {
    return record_.ad_cache().extra_reward_used() <
           AdStrategyManager::Instance().GetDailyExtraRewardAd();
}

void UserCacheData::AddExtraRewardUsed() {
    AddExtraRewardUsedUnsaved();
    Save();
}

std::int32_t UserCacheData::GetExtraRewardUsed() const {
    return record_.ad_cache().extra_reward_used();
}

void UserCacheData::AddExtraRewardUsedUnsaved() {
    auto& ad = *record_.mutable_ad_cache();
    ad.set_extra_reward_used(ad.extra_reward_used() + 1);
}

// --- Coin multiplier -----------------------------------------------------------------------

std::int32_t UserCacheData::GetAdMultipleUsed() const {
    return record_.dilay_multiple_cache().ad_multiple_used();
}

void UserCacheData::SetAdMultipleUsed(std::int32_t used) {
    record_.mutable_dilay_multiple_cache()->set_ad_multiple_used(used);
    Save();
}

void UserCacheData::RefreshMultipleDaily() {
    auto& multiple = *record_.mutable_dilay_multiple_cache();
    // Makes repeated calls on the same day harmless: once the date below is set to now, the uses
    // counted since then are kept.
    if (!LocalCalendar::IsBeforeToday(multiple.last_refresh_time())) return;
    multiple.set_last_refresh_time(LocalCalendar::NowPacked());
    multiple.set_ad_multiple_used(0);
}

// --- Lucky wheel ---------------------------------------------------------------------------

UserCacheProto::PLuckyWheelCache& UserCacheData::GetLuckyWheelCache() {
    return *record_.mutable_lucky_wheel_cache();
}

std::int32_t UserCacheData::GetLuckyWheelAdSpinsToday() const {
    return record_.lucky_wheel_cache().daily_ad_lucky_wheel_spinned();
}

void UserCacheData::SetLuckyWheelAdSpinsToday(std::int32_t spins) {
    record_.mutable_lucky_wheel_cache()->set_daily_ad_lucky_wheel_spinned(spins);
    Save();
}

std::int32_t UserCacheData::GetLuckyWheelAdExtraWeight() const {
    return record_.lucky_wheel_cache().ad_extra_big_prize_weight();
}

void UserCacheData::SetLuckyWheelAdExtraWeight(std::int32_t weight) {
    record_.mutable_lucky_wheel_cache()->set_ad_extra_big_prize_weight(weight);
    Save();
}

std::int32_t UserCacheData::GetLuckyWheelFreeExtraWeight() const {
    return record_.lucky_wheel_cache().free_extra_big_prize_weight();
}

void UserCacheData::SetLuckyWheelFreeExtraWeight(std::int32_t weight) {
    record_.mutable_lucky_wheel_cache()->set_free_extra_big_prize_weight(weight);
    Save();
}

const google::protobuf::RepeatedField<std::int32_t>& UserCacheData::GetLuckyWheelAdIds() const {
    return record_.lucky_wheel_cache().ad_lucky_wheel_ids();
}

void UserCacheData::SetLuckyWheelAdIds(std::span<const LuckyWheelRow* const> rows) {
    ReplaceIds(*record_.mutable_lucky_wheel_cache()->mutable_ad_lucky_wheel_ids(), rows);
    Save();
}

const google::protobuf::RepeatedField<std::int32_t>& UserCacheData::GetLuckyWheelFreeIds() const {
    return record_.lucky_wheel_cache().free_luck_wheel_ids();
}

void UserCacheData::SetLuckyWheelFreeIds(std::span<const LuckyWheelRow* const> rows) {
    ReplaceIds(*record_.mutable_lucky_wheel_cache()->mutable_free_luck_wheel_ids(), rows);
    Save();
}

// The id and the count belong together and are set in a single save by SetLuckyWheelLastPrize, so
// the file does not pair a new prize with an old count.
std::pair<std::int32_t, std::int64_t> UserCacheData::GetLuckyWheelLastPrize() const {
    const auto& wheel = record_.lucky_wheel_cache();
    return {wheel.last_prize_id(), wheel.last_prize_count()};
}

void UserCacheData::SetLuckyWheelLastPrize(std::int32_t id, std::int64_t count) {
    auto& wheel = *record_.mutable_lucky_wheel_cache();
    wheel.set_last_prize_id(id);
    wheel.set_last_prize_count(count);
    Save();
}

void UserCacheData::RefreshLuckyWheelDaily() {
    auto& wheel = *record_.mutable_lucky_wheel_cache();
    if (!LocalCalendar::IsBeforeToday(wheel.last_free_lucky_wheel_time())) return;
    // The day's free spin: one grant per local day, so a kill before the cache is saved does not
    // give it twice.
    AssetDataManager& wallet = AssetDataManager::Instance();
    // The amount is the difference to one spin: with 0 held it is 1, with 1 it is 0 and with 3 it
    // is -2. Unused spins therefore do not pile up from day to day.
    const AssetItem spin{GoodsId::WheelSpin, 1 - wallet.GetOrCreateItem(GoodsId::WheelSpin).count,
                         0};
    // The day number becomes part of the grant key, so a repeat on the same date uses the same key
    // and the next date gets a new one.
    const auto day =
        LocalCalendar::LocalDate(LocalCalendar::NowPacked()).time_since_epoch().count();
    wallet.Ledger().Apply("wheel:free-spin:" + std::to_string(day), std::span(&spin, 1));
    // Set after the wallet has been handed the grant. In the other order a save in between could
    // mark the day as done without its spin.
    wheel.set_last_free_lucky_wheel_time(LocalCalendar::NowPacked());
    wheel.clear_ad_lucky_wheel_ids();
    wheel.clear_free_luck_wheel_ids();
    wheel.set_daily_ad_lucky_wheel_spinned(0);
}

// --- Daily bonus ---------------------------------------------------------------------------

UserCacheProto::PDailyBonusCache& UserCacheData::GetDailyBonusCache() {
    return *record_.mutable_daily_bonus_cache();
}

std::int32_t UserCacheData::GetDailyBonusAdRewardedTimes() const {
    return record_.daily_bonus_cache().ad_rewarded_times();
}

void UserCacheData::SetDailyBonusAdRewardedTimes(std::int32_t times) {
    record_.mutable_daily_bonus_cache()->set_ad_rewarded_times(times);
    Save();
}

std::int32_t UserCacheData::GetDailyBonusFreeExtraWeight() const {
    return record_.daily_bonus_cache().free_extra_big_prize_weight();
}

void UserCacheData::SetDailyBonusFreeExtraWeight(std::int32_t weight) {
    record_.mutable_daily_bonus_cache()->set_free_extra_big_prize_weight(weight);
    Save();
}

std::int32_t UserCacheData::GetDailyBonusAdExtraWeight() const {
    return record_.daily_bonus_cache().ad_extra_big_prize_weight();
}

void UserCacheData::SetDailyBonusAdExtraWeight(std::int32_t weight) {
    record_.mutable_daily_bonus_cache()->set_ad_extra_big_prize_weight(weight);
    Save();
}

void UserCacheData::SetDailyBonusAdIds(std::span<const DailyBonusRow* const> rows) {
    ReplaceIds(*record_.mutable_daily_bonus_cache()->mutable_ad_daily_bonus_ids(), rows);
    Save();
}

// Stores the row id at the position of the picked card, where -1 means not picked. A first claim
// of row 17 in slot 2 gives -1, -1, 17 and six more -1. Claiming a slot again overwrites its row.
bool UserCacheData::SetDailyBonusClaimed(std::int32_t rowId, std::int32_t slot, bool byAd) {
    if (slot < 0 || slot >= kDailyBonusSlots) {
        engine::LogError("Daily bonus: there is no card slot {}; the claim of row {} is refused",
                         slot, rowId);
        return false;
    }
    auto& bonus = *record_.mutable_daily_bonus_cache();
    // The first claim of the day deals nine empty slots; a shorter list is filled up likewise.
    while (bonus.claimed_ids_size() < kDailyBonusSlots) bonus.add_claimed_ids(-1);
    bonus.set_claimed_ids(slot, rowId);
    // Counted before the single save below, so the claim and its video reach the file together.
    if (byAd) bonus.set_ad_rewarded_times(bonus.ad_rewarded_times() + 1);
    Save();
    return true;
}

void UserCacheData::RefreshDailyBonusDaily() {
    if (!LocalCalendar::IsBeforeToday(record_.daily_bonus_cache().last_refresh_time())) return;
    auto& bonus = *record_.mutable_daily_bonus_cache();
    bonus.set_last_refresh_time(LocalCalendar::NowPacked());
    bonus.clear_ad_daily_bonus_ids();
    bonus.set_ad_rewarded_times(0);
    // The list is left empty rather than filled with -1; the next claim brings it to full length.
    // Readers must therefore accept a list shorter than the number of slots. The two extra weights
    // are not touched by the new deal.
    bonus.clear_claimed_ids();
}

void UserCacheData::ResetDailyBonus() {
    auto& bonus = *record_.mutable_daily_bonus_cache();
    bonus.set_last_refresh_time(LocalCalendar::NowPacked());
    bonus.clear_ad_daily_bonus_ids();
    bonus.set_ad_rewarded_times(0);
    bonus.clear_claimed_ids();
    Save();
}

// --- Update notice -------------------------------------------------------------------------

std::string UserCacheData::GetUpgradeVersion() const {
    return record_.version_upgrade_cache().version();
}

void UserCacheData::SetUpgradeVersion(const std::string& version) {
    record_.mutable_version_upgrade_cache()->set_version(version);
    Save();
}

// --- Avatar --------------------------------------------------------------------------------

UserCacheProto::PAvatarCache& UserCacheData::GetAvatarCache() {
    return *record_.mutable_avatar_cache();
}

// --- Coin pool -----------------------------------------------------------------------------

std::int64_t UserCacheData::GetCoinPool() const {
    return record_.coin_pool().remain_coins();
}

void UserCacheData::AddCoinPool(std::int64_t amount) {
    auto& pool = *record_.mutable_coin_pool();
    pool.set_remain_coins(SaturatingAdd(pool.remain_coins(), amount));
    Save();
}

// The pool may fall below zero and stops only at the 64-bit limit. Subtracting directly also
// avoids negating the amount, which would overflow for the smallest 64-bit value.
void UserCacheData::SubtractCoinPool(std::int64_t amount) {
    auto& pool = *record_.mutable_coin_pool();
    pool.set_remain_coins(SaturatingSub(pool.remain_coins(), amount));
    Save();
}

// --- Player number -------------------------------------------------------------------------

std::int32_t UserCacheData::GetPlayerNumber() const {
    return record_.entrance_cache().player_number();
}

void UserCacheData::SetPlayerNumber(std::int32_t number) {
    record_.mutable_entrance_cache()->set_player_number(number);
    Save();
}

// --- Newbie guide --------------------------------------------------------------------------

UserCacheProto::PEGuideStep UserCacheData::GetGuideStep() const {
    return record_.game_guide_cache().last_done_step();
}

// Relies on the numeric order of the steps: only the highest one is stored, and every step with a
// lower or equal value counts as done. A new step must get a value that fits its place in the
// sequence.
bool UserCacheData::IsGuideStepDone(UserCacheProto::PEGuideStep step) const {
    return GetGuideStep() >= step;
}

void UserCacheData::MarkGuideStepDone(UserCacheProto::PEGuideStep step) {
    // Keeps the stored step from going back when an earlier step is reported late; ResetGuide is
    // the way to lower it.
    if (GetGuideStep() >= step) return;
    record_.mutable_game_guide_cache()->set_last_done_step(step);
    Save();
}

void UserCacheData::ResetGuide() {
    record_.mutable_game_guide_cache()->set_last_done_step(UserCacheProto::None);
    Save();
}

// --- Progress chest ------------------------------------------------------------------------

UserCacheProto::PProgressChestCache& UserCacheData::GetProgressChestCache() {
    return *record_.mutable_progress_chest_cache();
}

// --- Card collection -----------------------------------------------------------------------

UserCacheProto::PCardCollectCache& UserCacheData::GetCardCollectCache() {
    return *record_.mutable_card_collect_cache();
}

std::int32_t UserCacheData::GetCardCollectVersion() const {
    return record_.card_collect_cache().version();
}

// Replaces the whole sub-record, so sets, cards, crowns, rate and prize flags of the old season
// all go. References to card sets taken before the call must not be used afterwards.
void UserCacheData::ResetCardCollect(std::int32_t season) {
    UserCacheProto::PCardCollectCache fresh;
    fresh.set_version(season);
    *record_.mutable_card_collect_cache() = std::move(fresh);
    Save();
}

// A record of another season is dropped silently: with version 3 stored, one of version 4 changes
// nothing, while one of version 3 replaces the stored record completely. To change season, call
// ResetCardCollect first.
void UserCacheData::TakeCardCollectCache(const UserCacheProto::PCardCollectCache& record) {
    if (record_.has_card_collect_cache() &&
        record_.card_collect_cache().version() != record.version())
        return;
    *record_.mutable_card_collect_cache() = record;
    Save();
}

google::protobuf::RepeatedPtrField<UserCacheProto::PCardSet>& UserCacheData::GetCardSets() {
    return *record_.mutable_card_collect_cache()->mutable_card_sets();
}

// Searches linearly and returns the first set with the id. The reference points into the live
// list, so edits through it take effect at once but need a save.
UserCacheProto::PCardSet& UserCacheData::GetOrCreateCardSet(std::int32_t setId) {
    auto& sets = GetCardSets();
    for (auto& set : sets)
        if (set.set_id() == setId) return set;
    auto* created = sets.Add();
    created->set_set_id(setId);
    return *created;
}

std::vector<UserCacheProto::PCard> UserCacheData::GetAllCollectedCards() const {
    std::vector<UserCacheProto::PCard> cards;
    for (const auto& set : record_.card_collect_cache().card_sets())
        cards.insert(cards.end(), set.collected_cards().begin(), set.collected_cards().end());
    return cards;
}

// Counts only sets that have an entry in the record; a set for which none has been created yet is
// not included.
std::int32_t UserCacheData::CountUnprizedSets() const {
    const auto& sets = record_.card_collect_cache().card_sets();
    return static_cast<std::int32_t>(
        std::count_if(sets.begin(), sets.end(), [](const auto& set) { return !set.prized(); }));
}

// Creates the set if needed and appends the card without looking for an equal id, so duplicates
// remain as separate entries. Set and card go out in one save.
void UserCacheData::AddCollectedCard(const CardRow& card) {
    auto* added = GetOrCreateCardSet(card.setId()).add_collected_cards();
    added->set_id(card.id());
    added->set_set_id(card.setId());
    added->set_new_flag(true);
    Save();
}

// The set must be one of the live ones from GetCardSets or GetOrCreateCardSet. With a copy, the
// flags in the record would stay as they were and the save would write them unchanged.
void UserCacheData::ClearNewFlags(UserCacheProto::PCardSet& set) {
    for (auto& card : *set.mutable_collected_cards()) card.set_new_flag(false);
    Save();
}

// Marks the first set with the id and saves. An unknown id creates nothing and causes no save.
void UserCacheData::SetCardSetPrized(std::int32_t setId) {
    for (auto& set : GetCardSets()) {
        if (set.set_id() != setId) continue;
        set.set_prized(true);
        Save();
        return;
    }
}

std::int32_t UserCacheData::GetRedundantCrowns() const {
    return record_.card_collect_cache().redundant_crown_num();
}

std::int32_t UserCacheData::GetNewRate() const {
    return record_.card_collect_cache().new_rate();
}

bool UserCacheData::IsTotalPrized() const {
    return record_.card_collect_cache().total_prized();
}

void UserCacheData::AddRedundantCrowns(std::int32_t crowns, bool resetRate) {
    auto& cards = *record_.mutable_card_collect_cache();
    // Calculated in 64 bits, so the addition cannot overflow before the clamp below. A rate of 40
    // becomes 60, and 90 gives 110, which is held at 100.
    const std::int64_t rate = resetRate ? 0 : std::int64_t{cards.new_rate()} + 20;
    cards.set_redundant_crown_num(cards.redundant_crown_num() + crowns);
    LumoEventBus::DispatchDeferred<EventID::OnRedundantCrownNumChanged>();
    cards.set_new_rate(static_cast<std::int32_t>(std::clamp<std::int64_t>(rate, 0, 100)));
    Save();
}

// The caller must not spend more than GetRedundantCrowns returns, as the difference is stored as
// it is: 5 held and 3 spent leave 2.
void UserCacheData::SpendRedundantCrowns(std::int32_t crowns) {
    auto& cards = *record_.mutable_card_collect_cache();
    cards.set_redundant_crown_num(cards.redundant_crown_num() - crowns);
    LumoEventBus::DispatchDeferred<EventID::OnRedundantCrownNumChanged>();
    Save();
}

// Only raises the flag; the fresh record made by ResetCardCollect has it unset again.
void UserCacheData::SetTotalPrized() {
    record_.mutable_card_collect_cache()->set_total_prized(true);
    Save();
}

// --- Level-challenge reminder --------------------------------------------------------------

std::int64_t UserCacheData::GetChallengeNotificationTime() const {
    return record_.level_challenge_notification_cache().fire_time();
}

// The time and the id are saved by separate calls, so a reminder that changes both is written
// twice.
void UserCacheData::SetChallengeNotificationTime(std::int64_t time) {
    record_.mutable_level_challenge_notification_cache()->set_fire_time(time);
    Save();
}

std::int32_t UserCacheData::GetChallengeNotificationId() const {
    return record_.level_challenge_notification_cache().notification_id();
}

void UserCacheData::SetChallengeNotificationId(std::int32_t id) {
    record_.mutable_level_challenge_notification_cache()->set_notification_id(id);
    Save();
}

}  // namespace quillo
