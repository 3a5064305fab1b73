#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/config/IRemoteConfigSource.h"
#include "game/config/TableLaunchModule.h"
#include "game/config/TbTables.h"
#include "game/frame/events/IEventListener.h"

namespace quillo {

// The ad pacing values of the strategy in force. Each comes from the chosen remote strategy
// object ("AdStrategyConfig", chosen by "AdAreaConfig") when that holds the value's key with a
// value of the right JSON type, else from the current table row ("Strategy1" at start). Without
// a current row (no table, no "Strategy1" row) the values not set remotely read as 0 or false,
// which keeps banners and interstitials off. Main thread only.
class AdStrategyManager final : public TableLaunchModule<TbAdStrategy> {
public:
    static constexpr std::string_view kDefaultStrategy = "Strategy1";

    // The process-wide one, loading its table through the asset system.
    static AdStrategyManager& Instance();

    // Listens for remote-configuration fetches until destroyed, and reads the remote texts once.
    explicit AdStrategyManager(AsyncAssetLoad load, const IRemoteConfigSource* remote = nullptr);
    ~AdStrategyManager() override;
    AdStrategyManager(const AdStrategyManager&) = delete;
    AdStrategyManager& operator=(const AdStrategyManager&) = delete;

    // Where the remote texts come from (the remote-configuration cache); null reads them empty.
    void SetRemoteConfigSource(const IRemoteConfigSource* remote) { remote_ = remote; }

    // Rereads the strategy list and applies the strategy the area names.
    void LoadRemoteStrategies();
    // Chooses the remote object of that name (sending OnAdStrategyChanged) and the table row of
    // that name; whichever is not found stays as it was.
    void SelectStrategy(std::string_view name);

    // The table row in force; null without one.
    const AdStrategyRow* CurrentRow() const { return currentRow_; }

    std::int32_t GetInterstitialAdGap() const;
    std::int32_t GetDailyExtraRewardAd() const;
    std::int32_t GetRewardedAdLoadWaitingTime() const;
    bool IsInterstitialForOpenApp() const;
    bool IsBannerSupport() const;
    bool IsInterstitialSupport() const;
    std::int32_t GetRewardedAdReloadGap() const;
    std::int32_t GetInterstitialAdReloadGap() const;
    bool IsInterstitialWhenStart() const;
    bool IsInterstitialWhenLobbyDialogClick() const;
    bool IsInterstitialWhenEnd() const;

protected:
    void OnTableLoaded(bool replaced) override;

private:
    const AdStrategyRow* FindRow(std::string_view name) const;
    template <class T, class Field>
    T Value(std::string_view key, Field field) const;

    const IRemoteConfigSource* remote_;
    const AdStrategyRow* currentRow_ = nullptr;
    std::optional<nlohmann::json> remoteStrategies_;
    std::optional<nlohmann::json> chosenStrategy_;
    std::shared_ptr<IEventListener> fetchListener_;
};

}  // namespace quillo
