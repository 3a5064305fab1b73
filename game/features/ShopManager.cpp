/*
 * Looks up the shop's product rows, starts store purchases and turns a delivered purchase into
 * goods in the wallet. BuyProduct just asks the store; paying out is a separate step,
 * GrantPurchase, which finds the row by product id, builds its goods, pays them under a key made
 * from the transaction id, and then reports and shows them. Lookups go through Table(), so without
 * a table they give empty lists or null.
 */
#include "game/features/ShopManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "game/config/Saturating.h"
#include "game/config/TableAssetLoad.h"
#include "game/data/AssetDataManager.h"
#include "game/data/GoodsManager.h"
#include "game/data/UserCacheData.h"
#include "game/features/DlgCongratulation.h"
#include "game/features/InAppPurchaseManager.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/services/AdsManager.h"

namespace quillo {

ShopManager& ShopManager::Instance() {
    static ShopManager instance(&LoadTableAssetAsync);
    return instance;
}

std::vector<ShopRow> ShopManager::RowsOf(ProductType type) const {
    std::vector<ShopRow> rows;
    if (auto table = Table()) {
        for (const ShopRow& row : table->DataList())
            if (row.productType() == type) rows.push_back(row);
    }
    return rows;
}

// The pointer refers into the table's own list and does not keep the table alive, so use it before
// the table can be replaced.
const ShopRow* ShopManager::GetGiftPackProduct() const {
    auto table = Table();
    if (!table) return nullptr;
    auto found = std::ranges::find(table->DataList(), ProductType::GiftPack, &ShopRow::productType);
    return found == table->DataList().end() ? nullptr : &*found;
}

const ShopRow* ShopManager::FindRow(std::string_view productId) const {
    auto table = Table();
    if (!table) return nullptr;
    auto found = std::ranges::find(table->DataList(), productId, &ShopRow::iapid);
    return found == table->DataList().end() ? nullptr : &*found;
}

void ShopManager::BuyRemoveAds() {
    auto table = Table();
    if (!table) return;
    for (const ShopRow& row : table->DataList()) {
        // The empty test must come first, as front() needs an element. A row with the ad removal
        // in a later place does not match.
        if (!row.goodsItems().empty() && row.goodsItems().front().goodsId() == GoodsId::AdRemoval) {
            BuyProduct(row.iapid());
            return;
        }
    }
}

void ShopManager::BuyProduct(const std::string& productId) {
    // While the count is up, coming back from the store's sheet does not replay the app-open ad.
    AdsManager::Instance().IncreaseFullScreenCount();
    // The delayed body is empty on purpose: the tween is just a timer, and the decrease hangs on
    // its kill callback. Each increase has its own timer, so two purchases close together hold the
    // count until both timers are gone.
    engine::DelayedCall(
        kFullScreenHoldSeconds, [] {}, true)
        .OnKill([] { AdsManager::Instance().DecreaseFullScreenCount(); });
    InAppPurchaseManager::Instance().InitiatePurchase(productId);
}

ShopGrant ShopManager::BuildGrant(const ShopRow& row) {
    ShopGrant grant;
    for (const GoodsItem& goods : row.goodsItems()) {
        if (goods.num() == 0 || goods.goodsId() == 0) continue;
        if (goods.goodsId() == GoodsId::Coin) {
            // A coin entry of 500 adds 1000 to the pool share. Both the doubling and the sum
            // saturate, so huge counts stop at the limit instead of overflowing.
            grant.poolDelta =
                SaturatingAdd(grant.poolDelta, SaturatingAdd(goods.num(), goods.num()));
        } else if (goods.goodsId() >= GoodsId::CardPackFirst &&
                   goods.goodsId() <= GoodsId::CardPackLast) {
            // Counts entries, not packs: one entry with a count of 3 adds 1 here, and the 3 goes
            // into the item.
            ++grant.packEntries;
        }
        grant.items.push_back(AssetItem{.id = goods.goodsId(), .count = goods.num()});
    }
    return grant;
}

std::string ShopManager::PurchaseKey(std::string_view transactionId) {
    return "purchase:" + std::string(transactionId);
}

PurchaseGrant ShopManager::GrantPurchase(const std::string& productId,
                                         const std::string& transactionId) {
    const ShopRow* row = FindRow(productId);
    if (!row) return PurchaseGrant::UnknownProduct;
    AssetDataManager& wallet = AssetDataManager::Instance();
    const std::string key = PurchaseKey(transactionId);
    // Without an id, such purchases would all share the key "purchase:", and after the first one
    // the rest would look already granted.
    if (transactionId.empty()) {
        engine::LogError("ShopManager: a purchase of {} came without a transaction id", productId);
        return PurchaseGrant::Refused;
    }
    // Tested before the analytics event, so a purchase delivered again is not logged as a second
    // sale.
    if (wallet.Ledger().Holds(key)) return PurchaseGrant::AlreadyGranted;
    AnalyticsLogger::LogEvent("Purchased_" + row->name());
    ShopGrant grant = BuildGrant(*row);
    const std::int64_t before = wallet.GetCoins();
    PendingGrant pending{.key = key, .items = grant.items, .poolDelta = grant.poolDelta};
    const GrantResult result = wallet.Ledger().ApplyPending(pending, UserCacheData::Instance());
    LogLedgerGrant(key, grant.items, before, wallet.GetCoins(), result);
    // The ledger's own answer still decides. The pack event and the congratulation below run for a
    // grant applied just now, so a repeat does not announce its goods twice.
    if (result == GrantResult::AlreadyApplied) return PurchaseGrant::AlreadyGranted;
    if (result != GrantResult::Applied) return PurchaseGrant::Refused;
    if (grant.packEntries > 0) {
        AnalyticsLogger::LogEvent("CC_PackInShop");
        LumoEventBus::DispatchDeferred<EventID::OnCardPackGot>(grant.packEntries);
    }
    ShowRewards(grant.items);
    return PurchaseGrant::Granted;
}

void ShopManager::ShowRewards(const std::vector<AssetItem>& rewards) {
    DialogManager* dialogs = DialogManager::Instance();
    // The goods are already in the wallet at this point, so a missing dialog costs the display and
    // not the reward.
    if (!dialogs || !dialogs->Registration(typeid(DlgCongratulation))) {
        engine::LogError("ShopManager: no congratulation to show the purchase with");
        return;
    }
    auto data = std::make_shared<DlgCongratulationData>();
    data->rewards = rewards;
    dialogs->OpenDialog<DlgCongratulation>(std::move(data), DialogPriority::High);
}

}  // namespace quillo
