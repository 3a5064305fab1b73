#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/config/TbTables.h"
#include "platform/Executor.h"
#include "platform/PurchaseStore.h"

namespace quillo {

class ShopManager;

// One product the store offers for purchase.
struct IAPProductInfo {
    std::string productId;
    // The store's localized title.
    std::string title;
    // The currency code, a blank and the price with two decimals: "USD 4.99".
    std::string priceText;
    double price = 0;
};

// The game's side of the store's in-app purchases: starts the store once with every shop
// product and keeps the prices it lists. Process-wide; main thread only (the store answers on
// the main thread).
class InAppPurchaseManager {
public:
    // Makes the store for the shop's rows; called once, at the first start.
    using StoreFactory =
        std::function<std::shared_ptr<platform::PurchaseStore>(std::span<const ShopRow> rows)>;
    using ShopTableSource = std::function<std::shared_ptr<const TbShop>()>;

    // The one the game uses, over ShopManager's table.
    static InAppPurchaseManager& Instance();
    // Forgets the store and its start; for tests.
    static void ResetInstance();

    explicit InAppPurchaseManager(ShopTableSource shopTable);
    InAppPurchaseManager(const InAppPurchaseManager&) = delete;
    InAppPurchaseManager& operator=(const InAppPurchaseManager&) = delete;

    // Set once by the start-up code (tests set a double's).
    void SetStoreFactory(StoreFactory factory) { storeFactory_ = std::move(factory); }
    // The desktop's: a simulated store selling every row at its table price, in US dollars.
    static StoreFactory SimulatedStoreFactory(platform::Executor& completions);

    // Starts the store unless it is started or starting.
    void Initialize();
    bool IsInitialized() const { return controller_ != nullptr; }
    bool IsInitializing() const { return initializing_; }
    // The products for sale, cheapest first.
    const std::vector<IAPProductInfo>& ProductInfos() const { return productInfos_; }

    // The store's answers to its start.
    void OnInitialized(const std::vector<platform::StoreProduct>& products);
    void OnInitializeFailed(platform::InitializationFailureReason reason,
                            const std::string& message);

private:
    void StartStore();

    ShopTableSource shopTable_;
    StoreFactory storeFactory_;
    std::shared_ptr<platform::PurchaseStore> store_;
    // The store as the started controller; set once its start has succeeded.
    std::shared_ptr<platform::PurchaseStore> controller_;
    bool initializing_ = false;
    std::vector<IAPProductInfo> productInfos_;
    // Answers still on their way when this manager goes find it gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>();
};

}  // namespace quillo
