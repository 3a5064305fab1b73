#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/PackedTime.h"
#include "game/config/TableLaunchModule.h"
#include "game/config/TbTables.h"
#include "game/data/AssetItem.h"
#include "game/data/schemas/UserCache.pb.h"

namespace quillo {
namespace UserCacheProto = Lumora::Proto::UserCache;
}
#include "game/frame/startup/ILaunchModule.h"

namespace quillo {

class AssetDataManager;
class GlobalConfigManager;
class UserCacheData;

// One card got from a pack.
struct CardDrawResult {
    CardRow card;
    // The card was not yet in the collection.
    bool isNew = false;
};

// A season version text: "major.minor".
struct SeasonVersion {
    std::int32_t major = 0;
    std::int32_t minor = 0;
};

// What one pack gives, worked out in memory before anything is stored.
struct PackDraw {
    std::vector<CardDrawResult> results;
    std::int32_t crowns = 0;
    bool pityApplied = false;
};

// The card-collection season service. At start-up it is a launch module that waits for the user
// cache, the global settings and the wallet, loads its four tables, resets the collection when a
// new season's tables arrive and cleans a damaged collection. Every change of goods goes through
// the ledger together with the collection's change in one user-cache save. Main thread only.
class CardCollectManager final : public ILaunchModule {
public:
    using AsyncAssetLoad = TableLaunchModule<TbCard>::AsyncAssetLoad;
    using DrawCallback = std::function<void(const std::vector<CardDrawResult>&)>;

    static constexpr std::int32_t kFirstPackId = 9000;
    static constexpr std::int32_t kLastPackId = 9200;
    static constexpr int kCardsPerSet = 12;

    static CardCollectManager& Instance();

    explicit CardCollectManager(AsyncAssetLoad load) : load_(std::move(load)) {}
    CardCollectManager(const CardCollectManager&) = delete;
    CardCollectManager& operator=(const CardCollectManager&) = delete;

    void AsyncInitialize(ReportCallback report) override;
    LaunchDepend GetMyLaunchDepend() const override { return LaunchDepend::None; }
    // The wallet too: last season's packs can only be taken once it has loaded.
    std::optional<std::vector<LaunchDepend>> GetLaunchDepends() const override {
        return std::vector{LaunchDepend::UserCacheData, LaunchDepend::GlobalConfigManager,
                           LaunchDepend::GoodsManager};
    }
    // Tests hand their own stores; null goes back to the process's.
    void UseStores(AssetDataManager* wallet, UserCacheData* cache);
    void UseConfig(const GlobalConfigManager* config) { config_ = config; }

    // --- Season ---
    // "2.1" gives {2, 1}; anything but two decimal integers joined by "." gives none.
    static std::optional<SeasonVersion> ParseVersion(std::string_view text);
    // The table's end unless the remote version is of the table's major with a minor at least
    // the table's.
    static std::int64_t PickEndDate(SeasonVersion table, std::optional<SeasonVersion> remote,
                                    std::int64_t tableEnd, std::int64_t remoteEnd);
    // Whether the tables and their version text are usable.
    bool HasSeason() const { return tableVersion_.has_value(); }
    // The end date names the season's last day: it ends 24 hours after it. None without season.
    std::optional<engine::LocalTime> GetSeasonEndTime() const;
    bool IsSeasonEnded() const;
    // The season has not ended and the feature has been unlocked.
    bool IsRunning() const;

    // --- Packs ---
    static bool IsPackId(std::int32_t goodsId) {
        return goodsId >= kFirstPackId && goodsId <= kLastPackId;
    }
    // 0 once the season has ended.
    std::int64_t GetOwnedPackCount() const;
    // The first owned pack in the wallet's order, 0 when none.
    std::int32_t GetFirstOwnedPackId() const;
    // One pack of that goods id into the wallet under the grant key; no pack row is needed.
    void AddCardPack(std::int32_t packId, std::string_view key);
    // Opens the first owned pack; its id, or 0 when none is owned (the callback is not called).
    std::int32_t OpenCardPack(const DrawCallback& onDrawn);
    // Draws in memory, saves cards, crowns, pity counter and the pack's consume in one user-cache
    // save, consumes the pack through the ledger, then calls back before returning. A pack not
    // owned, or stores not loaded: refused (false), nothing drawn, no call back.
    bool OpenCardPack(std::int32_t packId, const DrawCallback& onDrawn);
    // The draw of one pack against the given collection.
    static PackDraw DrawPack(const CardPackRow& pack, const std::vector<CardRow>& cards,
                             const std::vector<UserCacheProto::PCard>& collected, bool pityPending);

    // The crowns the collection holds for the exchange.
    std::int32_t GetSpareCrowns() const;

    // --- Exchange and prizes ---
    // The goods bought, or none when the offer is unknown or the crowns too few.
    std::optional<AssetItem> ExchangeCrowns(std::int32_t exchangeId);
    // Sets of the table (indices 1 on) whose prize is unpaid; a set without a record counts.
    int CountUnpaidSets() const;
    // The distinct table cards of the set that are collected.
    int CountCollectedCards(std::int32_t setId) const;
    bool IsSetComplete(std::int32_t setId) const {
        return CountCollectedCards(setId) >= kCardsPerSet;
    }
    // Pays the complete, unpaid set at that index of GetCardSets, and the season prize when it is
    // the last unpaid set; the goods paid (empty when nothing was).
    std::vector<AssetItem> CollectSetPrize(int setIndex);
    // Indices in GetCardSets of the complete sets whose prize is unpaid, in table order.
    std::vector<int> GetCompletedUnpaidSetIndices() const;

    // --- Tables ---
    std::vector<CardSetRow> GetCardSets() const;
    std::vector<CardCrownExchangeRow> GetExchangeRows() const;
    const CardPackRow* GetCardPackRow(std::int32_t packId) const;
    std::vector<CardRow> GetCardsOfSet(std::int32_t setId) const;
    std::int64_t GetSeasonCoinPrize() const;
    bool IsCardCollected(std::int32_t setId, std::int32_t cardId) const;
    static std::vector<CardRow> FilterUncollected(const std::vector<CardRow>& cards,
                                                  const std::vector<UserCacheProto::PCard>& have);

    const std::shared_ptr<const TbCard>& Cards() const { return cards_; }
    const std::shared_ptr<const TbCardPack>& Packs() const { return packs_; }
    const std::shared_ptr<const TbCardCrownExchange>& CrownExchange() const { return crowns_; }
    const std::shared_ptr<const TbCardSet>& Sets() const { return sets_; }

private:
    template <class Table>
    void Load(std::shared_ptr<const Table>& held, const std::shared_ptr<int>& pending,
              const ReportCallback& report);
    void OnTablesLoaded();
    void CheckNewSeason();
    void CleanSave();
    AssetDataManager& Wallet() const;
    UserCacheData& Cache() const;
    const GlobalConfigManager& Config() const;
    // A fresh grant key of this season, counted in the collection's record (the caller saves).
    std::string NextGrantKey();

    AsyncAssetLoad load_;
    std::shared_ptr<const TbCard> cards_;
    std::shared_ptr<const TbCardPack> packs_;
    std::shared_ptr<const TbCardCrownExchange> crowns_;
    std::shared_ptr<const TbCardSet> sets_;
    std::optional<SeasonVersion> tableVersion_;
    AssetDataManager* wallet_ = nullptr;
    UserCacheData* cache_ = nullptr;
    const GlobalConfigManager* config_ = nullptr;
};

}  // namespace quillo
