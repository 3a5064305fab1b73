#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/config/IRemoteConfigSource.h"
#include "game/config/TableLaunchModule.h"
#include "game/config/TbTables.h"
#include "game/frame/events/IEventListener.h"

namespace quillo {

// The global tuning values. Each comes from the remote "GlobalConfig" object when that holds the
// value's snake-case key with a value of the right JSON type, else from the first row of the
// global table. Without the table, the values not set remotely read as 0, false or "".
// Main thread only.
class GlobalConfigManager final : public TableLaunchModule<TbGlobal> {
public:
    // The process-wide one, loading its table through the asset system.
    static GlobalConfigManager& Instance();

    // Listens for remote-configuration fetches until destroyed, and reads the remote text once.
    explicit GlobalConfigManager(AsyncAssetLoad load, const IRemoteConfigSource* remote = nullptr);
    ~GlobalConfigManager() override;
    GlobalConfigManager(const GlobalConfigManager&) = delete;
    GlobalConfigManager& operator=(const GlobalConfigManager&) = delete;

    // Where the remote texts come from (the remote-configuration cache); null reads them empty.
    void SetRemoteConfigSource(const IRemoteConfigSource* remote) { remote_ = remote; }

    // Rereads "GlobalConfig". An empty text or one that is not JSON keeps the object held; JSON
    // that is not an object (null included) leaves no remote object.
    void ReloadRemoteConfig();

    std::int32_t GetFreeRewardRefreshTime() const;
    std::int32_t GetDailyAdLuckyWheel() const;
    std::int32_t GetDailyAdDailyBonus() const;
    std::int32_t GetDailyMultipleFrequency() const;
    bool GetAutoPopInAppReview10() const;
    bool GetAutoPopInAppReview30() const;
    bool GetAutoPopInAppReview50() const;
    std::int32_t GetNewbieGameProtectCount() const;
    std::int32_t GetFirstOpenAdGap() const;
    // Whether the interstitial unit text holds "low" ("middle"), in any letter case.
    bool IsLowInterstitialUnit() const;
    bool IsMiddleInterstitialUnit() const;
    std::string GetCardCollectVersion() const;
    // A packed date-time.
    std::int64_t GetCardCollectEndDate() const;
    std::int32_t GetCardPackFromGameEveryday() const;
    bool GetNotificationSupport() const;

    // The table's own values, whatever the remote object holds.
    std::string GetTableCardCollectVersion() const;
    std::int64_t GetTableCardCollectEndDate() const;

private:
    const GlobalRow* Row() const;
    template <class T, class Field>
    T Value(std::string_view key, Field field) const;
    std::string InterstitialUnit() const;

    const IRemoteConfigSource* remote_;
    std::optional<nlohmann::json> remoteObject_;
    std::shared_ptr<IEventListener> fetchListener_;
};

}  // namespace quillo
