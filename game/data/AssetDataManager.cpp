/*
 * Keeps the wallet in memory as the authority and mirrors it to one encrypted file. Start-up
 * parses the file on a worker, and Apply then installs the result on the main thread; until that
 * sets loaded_, changes are refused. A change alters wallet_ first, and Save then hands the whole
 * serialised wallet to WriteLater. A successful write publishes its grant keys under a mutex,
 * which is what HoldsOnDisk searches. mayWrite_ and SaveFilesGate can each stop the saving while
 * changes in memory go on.
 */
#include "game/data/AssetDataManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/BuildSecrets.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "game/config/DataPath.h"
#include "game/config/FileHelper.h"
#include "game/config/Saturating.h"
#include "game/data/SaveFilesGate.h"
#include "game/data/SaveRecovery.h"
#include "game/data/schemas/AssetData.pb.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/events/MainThreadDispatcher.h"

namespace quillo {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

void CopyItem(const AssetItem& item, Lumora::Proto::PAssetItem& out) {
    out.set_id(item.id);
    out.set_count(item.count);
    out.set_type(item.type);
}

AssetItem FromProto(const Lumora::Proto::PAssetItem& item) {
    return AssetItem{item.id(), item.count(), item.type()};
}

// Loads the table before the singleton is constructed, because AsyncInitialize takes the starting
// coins from it.
const GoodsManager& LoadedGoods() {
    GoodsManager::Instance().LoadTable();
    return GoodsManager::Instance();
}

}  // namespace

AssetDataManager& AssetDataManager::Instance() {
    static AssetDataManager instance(DataPath::Root(), LoadedGoods());
    return instance;
}

AssetDataManager::AssetDataManager(std::filesystem::path dataFolder, const GoodsManager& goods,
                                   engine::FolderSync folderSync)
    : goods_(goods) {
    if (auto made = FileHelper::EnsureDirectory(dataFolder / FileName); !made) {
        engine::LogError("The wallet's folder is missing: {}", made.error().message);
    }
    // dataFolder is moved from here, so the folder check above has to come first. A failed check
    // is only logged, and the file object is made anyway.
    file_ = std::make_unique<engine::EncryptedFile>(
        std::move(dataFolder), FileName, engine::BuildSecrets::WalletPassword, folderSync);
}

AssetDataManager::~AssetDataManager() = default;

// --- Start-up ------------------------------------------------------------------------------

void AssetDataManager::AsyncInitialize(ReportCallback report) {
    // The starting coins come from the goods table; a wallet made without it would be saved at
    // 0 coins for good.
    std::optional<std::int64_t> initialCoins;
    if (goods_.GetTable()) initialCoins = goods_.GetInitialCount(GoodsId::Coin);
    if (file_->Exists()) {
        // initialCoins was read on the main thread and is captured by value, so the worker needs
        // no access to goods_.
        workers_.Run([this, initialCoins, report = std::move(report)](std::stop_token) mutable {
            Loaded loaded = LoadOrReset(initialCoins);
            MainThreadDispatcher::Post(
                [this, loaded = std::move(loaded), report = std::move(report)]() mutable {
                    Apply(std::move(loaded));
                    FinishStartUp(report);
                });
        });
        return;
    }
    // Apply has to precede Save, which does nothing until loaded_ is set. Without starting coins
    // Apply leaves it unset, so no file is created here.
    Apply(Fresh(initialCoins, true));
    Save();
    engine::StartTask([this, report = std::move(report)]() -> engine::Task<> {
        // Waits a frame so that the report does not run inside the AsyncInitialize call.
        co_await engine::NextFrame();
        FinishStartUp(report);
    }).Forget();
}

void AssetDataManager::Apply(Loaded loaded) {
    // The flags are taken even without contents: a wallet waiting for its goods table still
    // reports the missing file, and loaded_ stays false.
    startedWithoutFile_ = loaded.missing;
    mayWrite_ = loaded.mayWrite;
    if (!loaded.contents) return;
    wallet_ = std::move(*loaded.contents);
    loaded_ = true;
    // A wallet that may not be written keeps nothing on disk: the cache keeps its grants.
    if (mayWrite_) {
        std::lock_guard lock(keysOnDisk_->mutex);
        // These keys need no write to count as stored: parsed ones came from the file, and a fresh
        // wallet has none.
        keysOnDisk_->keys = wallet_.grantKeys;
    }
}

// Answers from the last successful write, not from wallet_: a key just added in memory gives false
// until a save holding it has finished.
bool AssetDataManager::HoldsOnDisk(std::string_view key) const {
    std::lock_guard lock(keysOnDisk_->mutex);
    return std::ranges::find(keysOnDisk_->keys, key) != keysOnDisk_->keys.end();
}

AssetDataManager::Loaded AssetDataManager::Fresh(std::optional<std::int64_t> initialCoins,
                                                 bool missing) {
    if (!initialCoins) {
        engine::LogError(
            "The goods table is missing: the wallet is not created in this run, and "
            "a start with the table creates it");
        return {std::nullopt, false, missing};
    }
    return {Contents{*initialCoins, {}, std::nullopt}, true, missing};
}

// A failed write is not treated as an error here: the wallet starts in memory with mayWrite still
// true, so the next Save writes it whole.
AssetDataManager::Loaded AssetDataManager::FreshOnWorker(std::optional<std::int64_t> initialCoins,
                                                         bool missing) {
    Loaded fresh = Fresh(initialCoins, missing);
    // Written here on the loading worker, outside the gate's count of the writer thread's saves;
    // a store that cannot read its file may have just closed the gate.
    if (fresh.contents && SaveFilesGate::WritesAllowed())
        (void)file_->Write(engine::AsBytes(Serialize(*fresh.contents)));
    return fresh;
}

AssetDataManager::Loaded AssetDataManager::ForThisRun(std::optional<std::int64_t> initialCoins) {
    // Passes missing as false because a file is there; clearing mayWrite then keeps this run's
    // temporary wallet from replacing it.
    Loaded run = Fresh(initialCoins, false);
    run.mayWrite = false;
    return run;
}

AssetDataManager::Loaded AssetDataManager::LoadOrReset(std::optional<std::int64_t> initialCoins) {
    auto bytes = file_->Read();
    std::string why;
    if (bytes) {
        if (auto contents = Parse(*bytes)) return {std::move(*contents), true, false};
        why = "not a wallet";
    } else {
        // Missing and CannotRead return from the switch. Any other state falls through to the
        // reset below, with the error's description as the reason.
        switch (SaveRecovery::StateOf(bytes.error())) {
            case SaveReadState::Missing:
                engine::LogWarning("The wallet file {} vanished before it was read",
                                   file_->RelativeName());
                return FreshOnWorker(initialCoins, true);
            case SaveReadState::CannotRead:
                // A file that cannot be read may still hold a good wallet, so it is neither set
                // aside nor replaced; saving stops and the run goes on with starting coins.
                SaveRecovery::StopSaving(file_->RelativeName(), bytes.error().message);
                return ForThisRun(initialCoins);
            default:
                why = std::string(engine::Describe(bytes.error().code));
                break;
        }
    }
    const std::string reset =
        initialCoins ? "coins reset to the " + std::to_string(*initialCoins) + " starting coins"
                     : "the wallet waits for its goods table";
    // The starting wallet may overwrite the file only once the damaged one has been kept. If that
    // fails, this run stays unsaved and the file is left in place.
    if (!SaveRecovery::KeepAside(file_->Path(), file_->RelativeName(), why, reset))
        return ForThisRun(initialCoins);
    return FreshOnWorker(initialCoins, false);
}

// Gives nothing only when the bytes do not parse as the message; odd entries inside a parsed
// message are skipped or corrected instead of costing the player the whole wallet.
std::optional<AssetDataManager::Contents> AssetDataManager::Parse(engine::ByteView bytes) {
    Lumora::Proto::PAssetSummary summary;
    if (!summary.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) return std::nullopt;
    Contents contents{summary.coin(), {}, std::nullopt};
    for (const auto& entry : summary.items()) {
        if (entry.id() == GoodsId::Coin) {
            engine::LogWarning("The wallet file lists coins as goods; the entry is ignored");
            continue;
        }
        AssetItem item = FromProto(entry);
        // FindItem stops at the first match, so ids must be unique. The last duplicate wins but
        // keeps the first one's place: id 5 with count 2 and later count 7 becomes one entry of 7.
        auto same = std::find_if(contents.items.begin(), contents.items.end(),
                                 [&](const AssetItem& held) { return held.id == item.id; });
        if (same != contents.items.end()) {
            *same = item;
        } else {
            contents.items.push_back(item);
        }
    }
    // Keys are stored oldest first, so trimming from the front keeps the newest: three keys over
    // the limit drop the first three.
    for (const std::string& key : summary.grant_keys()) contents.grantKeys.push_back(key);
    while (contents.grantKeys.size() > GoodsLedger::kKeptKeys) contents.grantKeys.pop_front();
    // Raises an absent or lower id to 1, which keeps 0 free to mean "no game" in withheldGameId.
    contents.nextGameId = std::max<std::int64_t>(1, summary.next_game_id());
    contents.withheldGameId = summary.withheld_game_id();
    // The message allows several entries but the wallet holds one stake: the last coin entry wins,
    // and counts are not summed.
    for (const auto& entry : summary.withholding_items()) {
        if (entry.id() != GoodsId::Coin) {
            engine::LogWarning("The wallet file withholds goods {}; the entry is ignored",
                               entry.id());
            continue;
        }
        contents.withheld = FromProto(entry);
    }
    return contents;
}

void AssetDataManager::FinishStartUp(const ReportCallback& report) {
    // The flag is read after the report, so a callback can still call DeferWithheldSettlement.
    // This also runs when the wallet did not load; the settlement then returns at once.
    report(*this, GetMyLaunchDepend());
    if (settleWithheldAtLoad_) SettleWithheldCoins();
    NotifyUpdated();
}

// --- Saving --------------------------------------------------------------------------------

std::string AssetDataManager::Serialize(const Contents& contents) {
    Lumora::Proto::PAssetSummary summary;
    summary.set_coin(contents.coins);
    for (const AssetItem& item : contents.items) CopyItem(item, *summary.add_items());
    if (contents.withheld) CopyItem(*contents.withheld, *summary.add_withholding_items());
    for (const std::string& key : contents.grantKeys) summary.add_grant_keys(key);
    summary.set_next_game_id(contents.nextGameId);
    // The game id is written only beside a stake; without one, Parse reads back 0.
    if (contents.withheld) summary.set_withheld_game_id(contents.withheldGameId);
    return summary.SerializeAsString();
}

// A failed write is logged by the file; memory stays authoritative and the next change writes
// the whole wallet again.
void AssetDataManager::Save() {
    // Each condition protects the file: before loading, wallet_ is empty; mayWrite_ is false when
    // the file must stay as it is; and the gate may have been closed elsewhere.
    if (!loaded_ || !mayWrite_ || !SaveFilesGate::WritesAllowed()) return;
    // Bytes and keys are both copied now, so later changes cannot make them disagree. The callback
    // holds the shared key list and not the manager, so it does not depend on the manager's
    // lifetime; after a failed write the earlier keys stand.
    file_->WriteLater(
        engine::AsBytes(Serialize(wallet_)),
        [onDisk = keysOnDisk_,
         keys = wallet_.grantKeys](const std::expected<void, engine::StorageError>& saved) {
            if (!saved) return;
            std::lock_guard lock(onDisk->mutex);
            onDisk->keys = keys;
        },
        &SaveFilesGate::TakeWrite);
}

void AssetDataManager::NotifyUpdated() {
    LumoEventBus::DispatchDeferred<EventID::OnAssetsUpdated>();
}

bool AssetDataManager::CanChange(std::string_view operation) const {
    if (loaded_) return true;
    engine::LogError("The wallet has not loaded yet; {} was refused", operation);
    return false;
}

// --- Changes -------------------------------------------------------------------------------

AssetItem* AssetDataManager::FindItem(std::int32_t id) {
    for (AssetItem& item : wallet_.items) {
        if (item.id == id) return &item;
    }
    return nullptr;
}

// Neither saves nor notifies, so that a list can be applied with one write. An owned entry keeps
// its type and only its count grows, stopping at the integer limit instead of wrapping.
void AssetDataManager::AddOne(const AssetItem& item) {
    if (item.id == GoodsId::Coin) {
        wallet_.coins = SaturatingAdd(wallet_.coins, item.count);
    } else if (AssetItem* held = FindItem(item.id)) {
        held->count = SaturatingAdd(held->count, item.count);
    } else {
        wallet_.items.push_back(item);
    }
}

void AssetDataManager::SetCoins(std::int64_t coins) {
    if (!CanChange("SetCoins")) return;
    wallet_.coins = coins;
    Save();
    NotifyUpdated();
}

// Goes through SetCoins for the check, save and event. Unlike AddGoods it logs no earned coins,
// and a refusal is logged under the name SetCoins.
void AssetDataManager::AddCoins(std::int64_t amount) {
    SetCoins(SaturatingAdd(GetCoins(), amount));
}

void AssetDataManager::AddGoods(const AssetItem& item) {
    if (!CanChange("AddGoods")) return;
    AddOne(item);
    if (item.id == GoodsId::Coin) AnalyticsLogger::LogEarnCoins(item.count);
    Save();
    NotifyUpdated();
}

// One save and one event cover the whole list, and both happen even when it is empty. Coins in the
// list are not logged as earned.
void AssetDataManager::AddGoodsList(std::span<const AssetItem> items) {
    if (!CanChange("AddGoodsList")) return;
    for (const AssetItem& item : items) AddOne(item);
    Save();
    NotifyUpdated();
}

// With 30 coins, taking 50 leaves 0 and returns true, so a caller that needs full payment must ask
// HasEnoughCoins first. With 3 of another item, taking 5 changes nothing and returns false.
bool AssetDataManager::ConsumeGoods(std::int32_t id, std::int64_t amount) {
    if (!CanChange("ConsumeGoods")) return false;
    bool taken = false;
    if (id == GoodsId::Coin) {
        wallet_.coins = std::max<std::int64_t>(0, SaturatingSub(wallet_.coins, amount));
        AnalyticsLogger::LogSpendCoins(amount);
        taken = true;
    } else if (AssetItem* held = FindItem(id); held && held->count >= amount) {
        held->count = std::max<std::int64_t>(0, SaturatingSub(held->count, amount));
        taken = true;
    }
    Save();
    NotifyUpdated();
    return taken;
}

void AssetDataManager::SetGoodsCount(std::int32_t id, std::int64_t count) {
    if (!CanChange("SetGoodsCount")) return;
    if (id == GoodsId::Coin) {
        wallet_.coins = count;
    } else if (AssetItem* held = FindItem(id)) {
        held->count = count;
    } else {
        // The caller supplies no type, so a new entry gets 0.
        wallet_.items.push_back(AssetItem{id, count, 0});
    }
    Save();
}

AssetItem AssetDataManager::GetOrCreateItem(std::int32_t id) {
    if (id == GoodsId::Coin) return AssetItem{id, wallet_.coins, 0};
    if (const AssetItem* held = FindItem(id)) return *held;
    // Before start-up the entry would be replaced by the file's anyway.
    if (loaded_) wallet_.items.push_back(AssetItem{id, 0, 0});
    return AssetItem{id, 0, 0};
}

std::vector<AssetItem> AssetDataManager::GetAllItems() const {
    return wallet_.items;
}

// --- Withheld coins ------------------------------------------------------------------------

void AssetDataManager::AddWithheldCoins(std::int64_t amount, std::int64_t gameId) {
    if (!CanChange("AddWithheldCoins")) return;
    // Repeated calls add up in one stake: 100 and then 50 withhold 150. Only the latest gameId is
    // kept, and the coin balance is not touched here.
    if (!wallet_.withheld) wallet_.withheld = AssetItem{GoodsId::Coin, 0, 0};
    wallet_.withheldGameId = gameId;
    wallet_.withheld->count = SaturatingAdd(wallet_.withheld->count, amount);
    Save();
}

void AssetDataManager::ClearWithheldCoins() {
    if (!CanChange("ClearWithheldCoins") || !wallet_.withheld) return;
    wallet_.withheld.reset();
    wallet_.withheldGameId = 0;
    Save();
}

void AssetDataManager::SettleWithheldCoins() {
    if (!loaded_ || !wallet_.withheld) return;
    const std::int64_t withheld = wallet_.withheld->count;
    // Charges no more than the balance: with 80 coins and 100 withheld it takes 80 and drops the
    // other 20 with the stake. The floor of 0 keeps a negative balance or stake from turning the
    // charge into a gift.
    const std::int64_t charged =
        std::max<std::int64_t>(0, std::min<std::int64_t>(wallet_.coins, withheld));
    wallet_.coins = wallet_.coins - charged;
    wallet_.withheld.reset();
    // The charge stands for the cut-off game's settlement: a settlement of that game still
    // pending in the user cache must not be paid on top of it.
    if (wallet_.withheldGameId != 0)
        ledger_.Remember(GoodsLedger::GameKey(wallet_.withheldGameId, "settle"));
    // Cleared only after the ledger key has been built from it. The one Save below then stores the
    // reduced balance and the removed stake together.
    wallet_.withheldGameId = 0;
    engine::LogInfo("Charged {} of {} coins withheld by a match that was cut off", charged,
                    withheld);
    Save();
}

std::int64_t AssetDataManager::GetWithheldCoins() const {
    return wallet_.withheld ? static_cast<std::int64_t>(wallet_.withheld->count) : 0;
}

// --- Level scaling -------------------------------------------------------------------------

std::int64_t AssetDataManager::ScaleAmountByLevel(std::int32_t id, std::int64_t base,
                                                  std::int32_t level, CoinBase unit) {
    // The multiplier rises once every five levels: levels 10 to 14 give 1.2, so a base of 1000
    // becomes 1200 before the cut to a multiple of unit.
    if (id != GoodsId::Coin) return base;
    // Single precision throughout, and no fused multiply-add (the build forbids contraction),
    // so every device computes the same coins.
    const float multiplier = 1.0f + 0.1f * static_cast<float>(level / 5);
    // A float holds whole numbers exactly only up to 16777216, so a larger base may shift slightly
    // even at level 0.
    const float product = multiplier * static_cast<float>(base);
    // Halves go to the even neighbour whatever rounding mode the thread is in.
    const float below = std::floor(product);
    const float fraction = product - below;
    float rounded = below;
    // below is the floor, so an odd one means the even neighbour lies above: 2.5 gives 2, 3.5
    // gives 4 and -2.5 gives -2.
    if (fraction > 0.5f || (fraction == 0.5f && std::fmod(below, 2.0f) != 0.0f)) rounded += 1.0f;
    std::int64_t whole = 0;
    // Casting a float outside the integer's range is undefined, so such values are clamped first.
    // 2^63 is one more than kMax, hence >=; -2^63 is exactly kMin and may be cast, hence the
    // strict < below.
    if (rounded >= 0x1p63f) {
        whole = kMax;
    } else if (rounded < -0x1p63f) {
        whole = kMin;
    } else {
        whole = static_cast<std::int64_t>(rounded);
    }
    // A unit of 0 or less becomes 1, which avoids dividing by zero and leaves the amount uncut.
    // With step 100, 1250 becomes 1200 and -1250 becomes -1200, as integer division truncates
    // toward zero.
    const std::int64_t step = std::max<std::int64_t>(1, static_cast<std::int64_t>(unit));
    return whole / step * step;
}

}  // namespace quillo
