#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/TableLaunchModule.h"
#include "game/config/TbTables.h"
#include "game/data/AssetItem.h"
#include "game/data/GoodsLedger.h"

namespace quillo {

// What a shop row hands the player: its goods (those of count 0 or id 0 left out), twice its
// coins into the coin pool, and how many of its goods are card packs.
struct ShopGrant {
    std::vector<AssetItem> items;
    std::int64_t poolDelta = 0;
    int packEntries = 0;
};

// How granting one delivered purchase went.
enum class PurchaseGrant {
    Granted,
    // The wallet holds the purchase's key already.
    AlreadyGranted,
    // No shop row sells that product id: nothing is granted.
    UnknownProduct,
    // The grant could not be made (no key, the stores not loaded): nothing changed.
    Refused,
};

// The shop: its table and product lists, the start of a purchase, and the grant of a bought row.
// At start-up it is a launch module that loads its table and always reports. Main thread only.
class ShopManager final : public TableLaunchModule<TbShop> {
public:
    static constexpr const char* kPurchaseFailedToast = "Your purchase failed.";
    // The app-open ad is held back this long after a purchase starts.
    static constexpr float kFullScreenHoldSeconds = 30;

    // The process-wide one, loading its table through the asset system.
    static ShopManager& Instance();

    explicit ShopManager(AsyncAssetLoad load) : TableLaunchModule(std::move(load)) {}
    ShopManager(const ShopManager&) = delete;
    ShopManager& operator=(const ShopManager&) = delete;

    // The table in use: the loaded one, or the one a test put in its place.
    std::shared_ptr<const TbShop> Table() const {
        return tableOverride_ ? tableOverride_ : GetTable();
    }
    // For tests: rows in place of the loaded table (null: the loaded one again).
    void UseTable(std::shared_ptr<const TbShop> table) { tableOverride_ = std::move(table); }

    // Rows of one product type, in table order.
    std::vector<ShopRow> GetCoinProducts() const { return RowsOf(ProductType::Coin); }
    std::vector<ShopRow> GetPackProducts() const { return RowsOf(ProductType::Pack); }
    // The first gift-pack row; null when there is none.
    const ShopRow* GetGiftPackProduct() const;
    // The first row selling the product id (exact match); null when none does.
    const ShopRow* FindRow(std::string_view productId) const;

    // Buys the first row whose first goods is the ad removal; nothing when there is none.
    void BuyRemoveAds();
    // Holds the app-open ad back for 30 s and asks the store for the product.
    void BuyProduct(const std::string& productId);

    // The goods, pool share and card packs a row grants.
    static ShopGrant BuildGrant(const ShopRow& row);
    // "purchase:<transaction id>", the ledger key of one store payment.
    static std::string PurchaseKey(std::string_view transactionId);
    // Grants the row of a delivered purchase once for its transaction: the pool share and the
    // pending grant in one user-cache save, then the wallet through the ledger; then the packs'
    // event and the congratulation. Logs the grant's trace line.
    PurchaseGrant GrantPurchase(const std::string& productId, const std::string& transactionId);
    // Opens the congratulation over everything with goods already granted.
    static void ShowRewards(const std::vector<AssetItem>& rewards);

private:
    std::vector<ShopRow> RowsOf(ProductType type) const;

    std::shared_ptr<const TbShop> tableOverride_;
};

}  // namespace quillo
