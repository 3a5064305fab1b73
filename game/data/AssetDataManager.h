#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/EncryptedFile.h"
#include "engine/storage/Obscured.h"
#include "game/data/AssetItem.h"
#include "game/data/CoinBase.h"
#include "game/data/GoodsLedger.h"
#include "game/data/GoodsManager.h"
#include "game/frame/startup/ILaunchModule.h"
#include "platform/WorkerThreads.h"

namespace quillo {

// The goods wallet: the coin balance, the count of every other owned goods id, and the coins
// withheld while a match is in progress, kept in "Data/AssetData.d".
//
// Every change rewrites the whole file synchronously; adding goods, consuming goods and setting
// the coins then send OnAssetsUpdated deferred. Callers only ever get copies of the wallet's
// entries, so nothing outside changes a count without it being saved.
//
// Start-up reads the file on a worker thread and applies it on the main thread; until then the
// wallet is empty and refuses changes, so that nothing can overwrite the player's file with an
// empty wallet. Once the player's data has been deleted (SaveFilesGate) nothing is written again.
// Everything else is main thread only.
class AssetDataManager final : public ILaunchModule {
public:
    static constexpr std::string_view FileName = "Data/AssetData.d";

    // The process's wallet under DataPath::Root(); creating it loads the goods table.
    static AssetDataManager& Instance();

    // Opens the file object, creating its folder. The goods table is read for the initial coins.
    AssetDataManager(std::filesystem::path dataFolder, const GoodsManager& goods,
                     engine::FolderSync folderSync = engine::FolderSync::On);
    ~AssetDataManager() override;

    // --- Launch module ---
    void AsyncInitialize(ReportCallback report) override;
    // Its own id, so that start-up steps that need the wallet's grants can wait for it.
    LaunchDepend GetMyLaunchDepend() const override { return LaunchDepend::GoodsManager; }
    std::optional<std::vector<LaunchDepend>> GetLaunchDepends() const override {
        return std::nullopt;
    }
    // Whether start-up has applied the file (or the defaults). Without the goods table a wallet
    // that has no file yet is not created and never loads in this run: a later start with the
    // table creates it with the starting coins.
    bool IsLoaded() const { return loaded_; }
    // Whether start-up found no wallet file (a new player, or a lost file).
    bool StartedWithoutFile() const { return startedWithoutFile_; }

    // The one way coins and goods change under a grant key.
    GoodsLedger& Ledger() { return ledger_; }
    // Whether the wallet's last save known to be on disk holds the grant key: only then may a
    // pending grant leave the user cache. Safe from any thread.
    bool HoldsOnDisk(std::string_view key) const;

    // --- Coins ---
    std::int64_t GetCoins() const { return wallet_.coins; }
    bool HasEnoughCoins(std::int64_t amount) const { return wallet_.coins >= amount; }
    void SetCoins(std::int64_t coins);
    void AddCoins(std::int64_t amount);

    // --- Goods ---
    void AddGoods(const AssetItem& item);
    void AddGoodsList(std::span<const AssetItem> items);
    // Coins are taken down to 0 and the result is true; other goods only when that many are
    // owned. Saves and sends the event in every case.
    bool ConsumeGoods(std::int32_t id, std::int64_t amount);
    // Saves; sends no event. For coins it sets the balance.
    void SetGoodsCount(std::int32_t id, std::int64_t count);
    // A copy of the owned entry; an absent one is added with count 0 (saved with the next
    // change). Coins give the balance and add nothing.
    AssetItem GetOrCreateItem(std::int32_t id);
    // Copies of the owned entries, in the order they were first added; never coins.
    std::vector<AssetItem> GetAllItems() const;

    // --- Coins withheld while a match runs (saved; no event) ---
    // `gameId` names the game the stake belongs to: charging it at start-up is that game's
    // settlement.
    void AddWithheldCoins(std::int64_t amount, std::int64_t gameId = 0);
    void ClearWithheldCoins();
    // Charges coins still withheld at start-up, left by a match that was cut off.
    void SettleWithheldCoins();
    // Leaves that charge to the caller (start-up, once its replay of cut-off grants has run, as
    // a grant may clear the stake); by default the load charges it.
    void DeferWithheldSettlement() { settleWithheldAtLoad_ = false; }
    // 0 when none are withheld.
    std::int64_t GetWithheldCoins() const;

    // For coins: (1 + 0.1 x (level div 5)) x base in single precision, rounded half to even,
    // then cut down to a multiple of unit. Other goods: base.
    static std::int64_t ScaleAmountByLevel(std::int32_t id, std::int64_t base, std::int32_t level,
                                           CoinBase unit);

private:
    friend class GoodsLedger;

    struct Contents {
        engine::ObscuredLong coins;
        std::vector<AssetItem> items;
        std::optional<AssetItem> withheld;
        // The last GoodsLedger::kKeptKeys grant keys, oldest first.
        std::deque<std::string> grantKeys = {};
        std::int64_t nextGameId = 1;
        std::int64_t withheldGameId = 0;
    };

    struct Loaded {
        // Nothing: the wallet waits for its goods table.
        std::optional<Contents> contents;
        bool mayWrite = true;
        bool missing = false;
    };
    // Worker thread: the file's contents, or the starting wallet (written at once) when there
    // is none or it is damaged and kept aside; a file that cannot be read gives the starting
    // wallet for this run only. Touches nothing but the file object.
    Loaded LoadOrReset(std::optional<std::int64_t> initialCoins);
    // The starting wallet; nothing without the goods table.
    static Loaded Fresh(std::optional<std::int64_t> initialCoins, bool missing);
    // The same, written at once.
    Loaded FreshOnWorker(std::optional<std::int64_t> initialCoins, bool missing);
    // The starting wallet for a run that may not write the file.
    static Loaded ForThisRun(std::optional<std::int64_t> initialCoins);
    void Apply(Loaded loaded);
    static std::optional<Contents> Parse(engine::ByteView bytes);
    static std::string Serialize(const Contents& contents);
    void FinishStartUp(const ReportCallback& report);
    // Refuses a change before start-up has applied the file, naming the operation.
    bool CanChange(std::string_view operation) const;
    AssetItem* FindItem(std::int32_t id);
    void AddOne(const AssetItem& item);
    void Save();
    static void NotifyUpdated();

    // The grant keys of the wallet's last save on disk; set on the writer thread.
    struct KeysOnDisk {
        mutable std::mutex mutex;
        std::deque<std::string> keys;
    };

    const GoodsManager& goods_;
    std::unique_ptr<engine::EncryptedFile> file_;
    std::shared_ptr<KeysOnDisk> keysOnDisk_ = std::make_shared<KeysOnDisk>();
    Contents wallet_;
    bool loaded_ = false;
    bool mayWrite_ = true;
    bool startedWithoutFile_ = false;
    bool settleWithheldAtLoad_ = true;
    GoodsLedger ledger_{*this};
    // Last: its destructor waits for the start-up read before the state above goes.
    platform::WorkerThreads workers_;
};

}  // namespace quillo
