#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "game/config/TableLaunchModule.h"
#include "game/config/TbTables.h"
#include "game/frame/startup/ILaunchModule.h"

namespace quillo {

// The card-collection season service. At start-up it is a launch module that waits for the user
// cache and the global settings, loads its four tables and reports once the last load is done,
// also when assets are missing. Main thread only.
class CardCollectManager final : public ILaunchModule {
public:
    using AsyncAssetLoad = TableLaunchModule<TbCard>::AsyncAssetLoad;

    static CardCollectManager& Instance();

    explicit CardCollectManager(AsyncAssetLoad load) : load_(std::move(load)) {}
    CardCollectManager(const CardCollectManager&) = delete;
    CardCollectManager& operator=(const CardCollectManager&) = delete;

    void AsyncInitialize(ReportCallback report) override;
    LaunchDepend GetMyLaunchDepend() const override { return LaunchDepend::None; }
    std::optional<std::vector<LaunchDepend>> GetLaunchDepends() const override {
        return std::vector{LaunchDepend::UserCacheData, LaunchDepend::GlobalConfigManager};
    }

    // The season has not ended (its end, from the global settings, is not before now) and the
    // feature has been unlocked.
    bool IsRunning() const;
    // One pack of that goods id into the wallet under the grant key; no pack row is needed.
    void AddCardPack(std::int32_t packId, std::string_view key);

    const std::shared_ptr<const TbCard>& Cards() const { return cards_; }
    const std::shared_ptr<const TbCardPack>& Packs() const { return packs_; }
    const std::shared_ptr<const TbCardCrownExchange>& CrownExchange() const { return crowns_; }
    const std::shared_ptr<const TbCardSet>& Sets() const { return sets_; }

private:
    template <class Table>
    void Load(std::shared_ptr<const Table>& held, const std::shared_ptr<int>& pending,
              const ReportCallback& report);

    AsyncAssetLoad load_;
    std::shared_ptr<const TbCard> cards_;
    std::shared_ptr<const TbCardPack> packs_;
    std::shared_ptr<const TbCardCrownExchange> crowns_;
    std::shared_ptr<const TbCardSet> sets_;
};

}  // namespace quillo
