/*
 * Answers ad pacing questions from two layers: a remote JSON object laid over a table row.
 * LoadRemoteStrategies parses the strategy list, then the area text that names one entry, and
 * passes that name to SelectStrategy, which sets the object and the row independently. It runs at
 * construction, after each successful fetch and once the table loads, so either source may arrive
 * first. The getters all go through Value, which decides key by key which layer answers.
 */
#include "game/config/AdStrategyManager.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "game/config/JsonUtil.h"
#include "game/config/RemoteValue.h"
#include "game/config/TableAssetLoad.h"
#include "game/frame/events/LumoEventBus.h"

namespace quillo {

AdStrategyManager& AdStrategyManager::Instance() {
    static AdStrategyManager instance(&LoadTableAssetAsync);
    return instance;
}

AdStrategyManager::AdStrategyManager(AsyncAssetLoad load, const IRemoteConfigSource* remote)
    : TableLaunchModule(std::move(load), LaunchDepend::None), remote_(remote) {
    fetchListener_ = LumoEventBus::Instance().AddListener<EventID::OnRemoteConfigFetchSucceed>(
        this, &AdStrategyManager::LoadRemoteStrategies);
    LoadRemoteStrategies();
}

// The listener was registered with a raw this, so it must be removed before the object goes.
AdStrategyManager::~AdStrategyManager() {
    fetchListener_->Unregister();
}

void AdStrategyManager::OnTableLoaded(bool /*replaced*/) {
    // Assigned even when null, so no pointer into an earlier table survives; the remote choice is
    // then applied again over the default row.
    currentRow_ = FindRow(kDefaultStrategy);
    LoadRemoteStrategies();
}

void AdStrategyManager::LoadRemoteStrategies() {
    // An empty text skips the parse and keeps the earlier list, as a parse error does.
    if (const std::string text = remote_ ? remote_->GetAdStrategyConfig() : std::string();
        !text.empty()) {
        if (auto parsed = JsonUtil::Parse(text)) {
            remoteStrategies_ = std::move(*parsed);
            // A JSON null drops the list, but chosenStrategy_ keeps answering.
            if (remoteStrategies_ && remoteStrategies_->is_null()) remoteStrategies_.reset();
            if (remoteStrategies_ && !remoteStrategies_->is_array())
                engine::LogWarning("AdStrategyConfig: not a JSON array; it holds no strategy");
        } else {
            engine::LogWarning("AdStrategyConfig: {}; the earlier strategies stay",
                               parsed.error().message);
        }
    }

    const std::string area = remote_ ? remote_->GetAdAreaConfig() : std::string();
    // Without a list the area is ignored altogether, so it cannot switch the table row either. A
    // list that is not an array passes here and still lets the row change.
    if (area.empty() || !remoteStrategies_) return;
    auto parsed = JsonUtil::Parse(area);
    if (!parsed) {
        engine::LogWarning("AdAreaConfig: {}; no strategy is chosen", parsed.error().message);
        return;
    }
    if (!*parsed || (*parsed)->is_null()) return;
    if (!(*parsed)->is_object()) {
        engine::LogWarning("AdAreaConfig: not a JSON object; no strategy is chosen");
        return;
    }
    const nlohmann::json& object = **parsed;
    if (!object.contains("AdStrategy")) return;
    const auto name = RemoteValue<std::string>(&object, "AdStrategy");
    if (!name) {
        engine::LogWarning("AdAreaConfig: \"AdStrategy\" is not a text; no strategy is chosen");
        return;
    }
    SelectStrategy(name->empty() ? kDefaultStrategy : std::string_view(*name));
}

void AdStrategyManager::SelectStrategy(std::string_view name) {
    if (remoteStrategies_ && remoteStrategies_->is_array()) {
        for (const nlohmann::json& element : *remoteStrategies_) {
            // An element without a readable name gives nullopt, which equals no name. With
            // duplicates the first match wins.
            if (RemoteValue<std::string>(&element, "name") != name) continue;
            // A copy, so the chosen object outlives the next replacement of the list.
            chosenStrategy_ = element;
            LumoEventBus::DispatchDeferred<EventID::OnAdStrategyChanged>();
            break;
        }
    }
    // If "B" is in the remote list but not in the table, keys its object lacks still come from the
    // previous row.
    if (const AdStrategyRow* row = FindRow(name)) currentRow_ = row;
}

const AdStrategyRow* AdStrategyManager::FindRow(std::string_view name) const {
    const auto& table = GetTable();
    if (!table) return nullptr;
    for (const AdStrategyRow& row : table->DataList())
        if (row.name() == name) return &row;
    return nullptr;
}

// Tests whether a remote value is present, not whether it is truthy: a remote false or 0 overrides
// a row holding true or 30.
template <class T, class Field>
T AdStrategyManager::Value(std::string_view key, Field field) const {
    if (auto remote = RemoteValue<T>(chosenStrategy_ ? &*chosenStrategy_ : nullptr, key))
        return *remote;
    return currentRow_ ? T(std::invoke(field, *currentRow_)) : T{};
}

std::int32_t AdStrategyManager::GetInterstitialAdGap() const {
    return Value<std::int32_t>("interstitial_ad_gap", &AdStrategyRow::interstitialAdGap);
}
std::int32_t AdStrategyManager::GetDailyExtraRewardAd() const {
    return Value<std::int32_t>("daily_extra_reward_ad", &AdStrategyRow::dailyExtraRewardAd);
}
std::int32_t AdStrategyManager::GetRewardedAdLoadWaitingTime() const {
    return Value<std::int32_t>("rewarded_ad_load_waiting_time",
                               &AdStrategyRow::rewardedAdLoadWaitingTime);
}
bool AdStrategyManager::IsInterstitialForOpenApp() const {
    return Value<bool>("interstitial_for_open_app", &AdStrategyRow::interstitialForOpenApp);
}
bool AdStrategyManager::IsBannerSupport() const {
    return Value<bool>("banner_support", &AdStrategyRow::bannerSupport);
}
bool AdStrategyManager::IsInterstitialSupport() const {
    return Value<bool>("interstitial_support", &AdStrategyRow::interstitialSupport);
}
std::int32_t AdStrategyManager::GetRewardedAdReloadGap() const {
    return Value<std::int32_t>("rewarded_ad_reload_gap", &AdStrategyRow::rewardedAdReloadGap);
}
std::int32_t AdStrategyManager::GetInterstitialAdReloadGap() const {
    return Value<std::int32_t>("interstitial_ad_reload_gap",
                               &AdStrategyRow::interstitialAdReloadGap);
}
bool AdStrategyManager::IsInterstitialWhenStart() const {
    return Value<bool>("interstitial_when_start", &AdStrategyRow::interstitialWhenStart);
}
bool AdStrategyManager::IsInterstitialWhenLobbyDialogClick() const {
    return Value<bool>("interstitial_when_lobby_dialog_click",
                       &AdStrategyRow::interstitialWhenLobbyDialogClick);
}
bool AdStrategyManager::IsInterstitialWhenEnd() const {
    return Value<bool>("interstitial_when_end", &AdStrategyRow::interstitialWhenEnd);
}

}  // namespace quillo
