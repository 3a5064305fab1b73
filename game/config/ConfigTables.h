#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/config/TbTables.h"
#include "game/config/rows/TableRowTypes.h"

namespace quillo {

// All twenty tables at once. The game's services each load only the table they own; this registry
// serves the tools, the tests and the benchmark.
class ConfigTables {
public:
    // The bytes of a table asset by its name, or nothing when the asset is missing.
    using Loader =
        std::function<std::optional<std::vector<std::uint8_t>>(std::string_view assetName)>;

    // Loads every table in registry order, then resolves them. A missing or malformed table is
    // logged and stays empty; the others load regardless.
    explicit ConfigTables(const Loader& loader);

    // Reads "lumora_tb<name>" files from a folder, such as the build's tables folder.
    static Loader FolderLoader(std::filesystem::path folder);

    void ResolveAll() const;

    // Asset names of the tables that were missing or malformed, in loading order.
    const std::vector<std::string>& FailedTables() const { return failedTables_; }

    template <class Row>
    const ConfigTable<Row>& Get() const {
        return std::get<ConfigTable<Row>>(tables_);
    }

    const TbFreeCoin& GetTbFreeCoin() const { return Get<FreeCoinRow>(); }
    const TbGoods& GetTbGoods() const { return Get<GoodsRow>(); }
    const TbMultiple& GetTbMultiple() const { return Get<MultipleRow>(); }
    const TbGlobal& GetTbGlobal() const { return Get<GlobalRow>(); }
    const TbUnlock& GetTbUnlock() const { return Get<UnlockRow>(); }
    const TbShop& GetTbShop() const { return Get<ShopRow>(); }
    const TbLuckyWheel& GetTbLuckyWheel() const { return Get<LuckyWheelRow>(); }
    const TbDailyBonus& GetTbDailyBonus() const { return Get<DailyBonusRow>(); }
    const TbRobotProfile& GetTbRobotProfile() const { return Get<RobotProfileRow>(); }
    const TbLevelInfo& GetTbLevelInfo() const { return Get<LevelInfoRow>(); }
    const TbAvatar& GetTbAvatar() const { return Get<AvatarRow>(); }
    const TbAdStrategy& GetTbAdStrategy() const { return Get<AdStrategyRow>(); }
    const TbEntrance& GetTbEntrance() const { return Get<EntranceRow>(); }
    const TbDealCards& GetTbDealCards() const { return Get<DealCardsRow>(); }
    const TbWatchDog& GetTbWatchDog() const { return Get<WatchDogRow>(); }
    const TbProgressChest& GetTbProgressChest() const { return Get<ProgressChestRow>(); }
    const TbCard& GetTbCard() const { return Get<CardRow>(); }
    const TbCardPack& GetTbCardPack() const { return Get<CardPackRow>(); }
    const TbCardSet& GetTbCardSet() const { return Get<CardSetRow>(); }
    const TbCardCrownExchange& GetTbCardCrownExchange() const {
        return Get<CardCrownExchangeRow>();
    }

private:
    template <class... Rows>
    static std::tuple<ConfigTable<Rows>...> TablesOf(std::tuple<Rows...>*);

    decltype(TablesOf(static_cast<TableRowTypes*>(nullptr))) tables_;
    std::vector<std::string> failedTables_;
};

}  // namespace quillo
