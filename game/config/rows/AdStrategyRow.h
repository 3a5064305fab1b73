#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "game/config/rows/TableRecord.h"

namespace quillo {

// One ad strategy, chosen by name; each field replaceable by a remote value.
class AdStrategyRow final : public TableRecord<AdStrategyRow> {
public:
    static constexpr int kTypeId = -1297873131;
    static constexpr std::string_view kAssetName = "lumora_tbadstrategy";

    std::int32_t id() const { return id_; }
    const std::string& name() const { return name_; }
    std::int32_t rewardedAdLoadWaitingTime() const { return rewardedAdLoadWaitingTime_; }
    std::int32_t interstitialAdGap() const { return interstitialAdGap_; }
    bool interstitialForOpenApp() const { return interstitialForOpenApp_; }
    bool interstitialWhenStart() const { return interstitialWhenStart_; }
    bool interstitialWhenEnd() const { return interstitialWhenEnd_; }
    bool interstitialWhenLobbyDialogClick() const { return interstitialWhenLobbyDialogClick_; }
    std::int32_t dailyExtraRewardAd() const { return dailyExtraRewardAd_; }
    bool bannerSupport() const { return bannerSupport_; }
    bool interstitialSupport() const { return interstitialSupport_; }
    std::int32_t rewardedAdReloadGap() const { return rewardedAdReloadGap_; }
    std::int32_t interstitialAdReloadGap() const { return interstitialAdReloadGap_; }

    static constexpr auto Fields() {
        return std::tuple{
            Field("id", &AdStrategyRow::id_),
            Field("name", &AdStrategyRow::name_),
            Field("rewardedAdLoadWaitingTime", &AdStrategyRow::rewardedAdLoadWaitingTime_,
                  FieldRange{0}),
            Field("interstitialAdGap", &AdStrategyRow::interstitialAdGap_, FieldRange{0}),
            Field("interstitialForOpenApp", &AdStrategyRow::interstitialForOpenApp_),
            Field("interstitialWhenStart", &AdStrategyRow::interstitialWhenStart_),
            Field("interstitialWhenEnd", &AdStrategyRow::interstitialWhenEnd_),
            Field("interstitialWhenLobbyDialogClick",
                  &AdStrategyRow::interstitialWhenLobbyDialogClick_),
            Field("dailyExtraRewardAd", &AdStrategyRow::dailyExtraRewardAd_, FieldRange{0}),
            Field("bannerSupport", &AdStrategyRow::bannerSupport_),
            Field("interstitialSupport", &AdStrategyRow::interstitialSupport_),
            Field("rewardedAdReloadGap", &AdStrategyRow::rewardedAdReloadGap_, FieldRange{0}),
            Field("interstitialAdReloadGap", &AdStrategyRow::interstitialAdReloadGap_,
                  FieldRange{0})};
    }

private:
    friend class RecordSchema;
    AdStrategyRow() = default;

    std::int32_t id_ = 0;
    std::string name_;
    std::int32_t rewardedAdLoadWaitingTime_ = 0;
    std::int32_t interstitialAdGap_ = 0;
    bool interstitialForOpenApp_ = false;
    bool interstitialWhenStart_ = false;
    bool interstitialWhenEnd_ = false;
    bool interstitialWhenLobbyDialogClick_ = false;
    std::int32_t dailyExtraRewardAd_ = 0;
    bool bannerSupport_ = false;
    bool interstitialSupport_ = false;
    std::int32_t rewardedAdReloadGap_ = 0;
    std::int32_t interstitialAdReloadGap_ = 0;
};

}  // namespace quillo
