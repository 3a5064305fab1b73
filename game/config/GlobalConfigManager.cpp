/*
 * Answers settings queries from two sources: a JSON object from the remote configuration and the
 * first row of the global table. The remote text is parsed at construction and again after each
 * successful fetch, and the result is kept in remoteObject_. Getters look their key up at each
 * call through Value, so a reload shows at the next query. The two GetTable getters at the end
 * read the table alone.
 */
#include "game/config/GlobalConfigManager.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <utility>

#include "engine/core/Log.h"
#include "game/config/JsonUtil.h"
#include "game/config/RemoteValue.h"
#include "game/config/TableAssetLoad.h"
#include "game/frame/events/LumoEventBus.h"

namespace quillo {
namespace {

// The C++ type a key's getter asks for, as a run-time value, so that keys of different types fit
// in one array.
enum class Kind { Int32, Int64, Bool, Text };

struct RemoteKey {
    std::string_view key;
    Kind kind;
};

// Serves only the warnings in ReloadRemoteConfig; the getters name their keys themselves. A new or
// renamed key must be entered in both places with the same type, or the warning is missing or
// wrong.
constexpr RemoteKey kRemoteKeys[] = {
    {"free_reward_refresh_time", Kind::Int32},
    {"daily_ad_lucky_wheel", Kind::Int32},
    {"daily_ad_daily_bonus", Kind::Int32},
    {"daily_multiple_frequency", Kind::Int32},
    {"auto_pop_in_app_review_10", Kind::Bool},
    {"auto_pop_in_app_review_30", Kind::Bool},
    {"auto_pop_in_app_review_50", Kind::Bool},
    {"newbie_game_protect_count", Kind::Int32},
    {"first_open_ad_gap", Kind::Int32},
    {"admob_interstitial_unit", Kind::Text},
    {"card_collect_version1", Kind::Text},
    {"card_collect_end_date_binary1", Kind::Int64},
    {"card_pack_from_game_everyday", Kind::Int32},
    {"notification_support", Kind::Bool},
};

// Maps the run-time kind to the template instance that tests for that type.
bool Unusable(const nlohmann::json* object, const RemoteKey& key) {
    switch (key.kind) {
        case Kind::Int32:
            return HoldsUnusableValue<std::int32_t>(object, key.key);
        case Kind::Int64:
            return HoldsUnusableValue<std::int64_t>(object, key.key);
        case Kind::Bool:
            return HoldsUnusableValue<bool>(object, key.key);
        case Kind::Text:
            return HoldsUnusableValue<std::string>(object, key.key);
    }
    return false;
}

bool ContainsIgnoringCase(std::string_view text, std::string_view word) {
    // Taking unsigned char matters: tolower is undefined for negative values, which a plain char
    // may hold for non-ASCII bytes.
    const auto lower = [](unsigned char c) { return std::tolower(c); };
    return std::search(text.begin(), text.end(), word.begin(), word.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

}  // namespace

GlobalConfigManager& GlobalConfigManager::Instance() {
    // Built on the first call, once even when several threads arrive together.
    static GlobalConfigManager instance(&LoadTableAssetAsync);
    return instance;
}

GlobalConfigManager::GlobalConfigManager(AsyncAssetLoad load, const IRemoteConfigSource* remote)
    : TableLaunchModule(std::move(load), LaunchDepend::GlobalConfigManager), remote_(remote) {
    fetchListener_ = LumoEventBus::Instance().AddListener<EventID::OnRemoteConfigFetchSucceed>(
        this, &GlobalConfigManager::ReloadRemoteConfig);
    // Reads what the source already holds, so remote values can apply before the first fetch
    // event.
    ReloadRemoteConfig();
}

GlobalConfigManager::~GlobalConfigManager() {
    // The listener refers to this object, so it must be gone before the object is.
    fetchListener_->Unregister();
}

void GlobalConfigManager::ReloadRemoteConfig() {
    const std::string text = remote_ ? remote_->GetGlobalConfig() : std::string();
    // No source and an empty text end alike: the object from an earlier load stays in use.
    if (text.empty()) return;
    auto parsed = JsonUtil::Parse(text);
    if (!parsed) {
        engine::LogWarning("GlobalConfig: {}; the earlier values stay", parsed.error().message);
        return;
    }
    // From here on the earlier values are gone. Text that parses but is no object, such as [1, 2],
    // clears them, so getters fall back to the table; a JSON null does the same without a warning.
    remoteObject_ = std::move(*parsed);
    if (remoteObject_ && !remoteObject_->is_object()) {
        if (!remoteObject_->is_null())
            engine::LogWarning("GlobalConfig: not a JSON object; the table values apply");
        remoteObject_.reset();
        return;
    }
    // This pass only logs. It removes nothing from the object, so one bad value does not affect
    // the other keys.
    for (const RemoteKey& key : kRemoteKeys)
        if (Unusable(remoteObject_ ? &*remoteObject_ : nullptr, key))
            engine::LogWarning(
                "GlobalConfig: \"{}\" has a value of the wrong type; the table "
                "value applies",
                key.key);
}

// Null while the table is not loaded or has no rows; rows after the first are not used. The
// pointer refers into the table and is fetched anew for each query.
const GlobalRow* GlobalConfigManager::Row() const {
    const auto& table = GetTable();
    return table && !table->DataList().empty() ? &table->DataList().front() : nullptr;
}

template <class T, class Field>
T GlobalConfigManager::Value(std::string_view key, Field field) const {
    // The remote value wins, then the table row, then T's default. With 5 remote and 3 in the
    // table the result is 5; without the remote key it is 3, and without a row as well it is 0,
    // false or an empty text.
    if (auto remote = RemoteValue<T>(remoteObject_ ? &*remoteObject_ : nullptr, key))
        return std::move(*remote);
    const GlobalRow* row = Row();
    // Builds a T of its own, so a returned string does not depend on the row staying loaded.
    return row ? T(std::invoke(field, *row)) : T{};
}

std::int32_t GlobalConfigManager::GetFreeRewardRefreshTime() const {
    return Value<std::int32_t>("free_reward_refresh_time", &GlobalRow::freeRewardRefreshTime);
}
std::int32_t GlobalConfigManager::GetDailyAdLuckyWheel() const {
    return Value<std::int32_t>("daily_ad_lucky_wheel", &GlobalRow::dailyAdLuckyWheel);
}
std::int32_t GlobalConfigManager::GetDailyAdDailyBonus() const {
    return Value<std::int32_t>("daily_ad_daily_bonus", &GlobalRow::dailyAdDailyBonus);
}
std::int32_t GlobalConfigManager::GetDailyMultipleFrequency() const {
    return Value<std::int32_t>("daily_multiple_frequency", &GlobalRow::dailyMultipleFrequency);
}
bool GlobalConfigManager::GetAutoPopInAppReview10() const {
    return Value<bool>("auto_pop_in_app_review_10", &GlobalRow::autoPopInAppReview10);
}
bool GlobalConfigManager::GetAutoPopInAppReview30() const {
    return Value<bool>("auto_pop_in_app_review_30", &GlobalRow::autoPopInAppReview30);
}
bool GlobalConfigManager::GetAutoPopInAppReview50() const {
    return Value<bool>("auto_pop_in_app_review_50", &GlobalRow::autoPopInAppReview50);
}
std::int32_t GlobalConfigManager::GetNewbieGameProtectCount() const {
    return Value<std::int32_t>("newbie_game_protect_count", &GlobalRow::newbieGameProtectCount);
}
std::int32_t GlobalConfigManager::GetFirstOpenAdGap() const {
    return Value<std::int32_t>("first_open_ad_gap", &GlobalRow::firstOpenAdGap);
}
std::string GlobalConfigManager::InterstitialUnit() const {
    return Value<std::string>("admob_interstitial_unit", &GlobalRow::admobInterstitialUnit);
}
bool GlobalConfigManager::IsLowInterstitialUnit() const {
    // Looks for the word anywhere in the text, in any case, so "Unit_LOW_2" matches. This test and
    // the next are independent: both are false for an empty text, and both are true for one that
    // holds both words.
    return ContainsIgnoringCase(InterstitialUnit(), "low");
}
bool GlobalConfigManager::IsMiddleInterstitialUnit() const {
    return ContainsIgnoringCase(InterstitialUnit(), "middle");
}
std::string GlobalConfigManager::GetCardCollectVersion() const {
    return Value<std::string>("card_collect_version1", &GlobalRow::cardCollectVersion1);
}
std::int64_t GlobalConfigManager::GetCardCollectEndDate() const {
    return Value<std::int64_t>("card_collect_end_date_binary1",
                               &GlobalRow::cardCollectEndDateBinary1);
}
std::int32_t GlobalConfigManager::GetCardPackFromGameEveryday() const {
    return Value<std::int32_t>("card_pack_from_game_everyday",
                               &GlobalRow::cardPackFromGameEveryday);
}
bool GlobalConfigManager::GetNotificationSupport() const {
    return Value<bool>("notification_support", &GlobalRow::notificationSupport);
}

// Skips the remote object, so it can differ from GetCardCollectVersion while a remote value
// overrides the table. Empty without a row.
std::string GlobalConfigManager::GetTableCardCollectVersion() const {
    const GlobalRow* row = Row();
    return row ? row->cardCollectVersion1() : std::string();
}
// The table's own value even when the remote object holds the key; 0 without a row.
std::int64_t GlobalConfigManager::GetTableCardCollectEndDate() const {
    const GlobalRow* row = Row();
    return row ? row->cardCollectEndDateBinary1() : 0;
}

}  // namespace quillo
