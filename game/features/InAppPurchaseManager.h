#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/config/TbTables.h"
#include "platform/Executor.h"
#include "platform/PurchaseStore.h"
#include "platform/StoreSettings.h"

namespace engine {
class Host;
}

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
// product, keeps the prices it lists, starts purchases and grants what the store delivers.
// A delivered purchase is granted under its transaction id and confirmed to the store only once
// the grant is saved, so a kill before the confirm makes the store deliver it again and the
// ledger grants it no second time. Process-wide; main thread only (the store answers on the main
// thread).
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
    // The desktop's: a simulated store selling every row at its table price, in US dollars, with
    // its purchase sheet on the host and its pending purchases in `purchasesFile`.
    static StoreFactory SimulatedStoreFactory(engine::Host& host, platform::Executor& completions,
                                              platform::StoreSettings settings = {},
                                              std::filesystem::path purchasesFile = {});
    // The store in use, once made; for tests and the desktop's tools.
    const std::shared_ptr<platform::PurchaseStore>& Store() const { return store_; }

    // Starts the store unless it is started or starting.
    void Initialize();
    bool IsInitialized() const { return controller_ != nullptr; }
    bool IsInitializing() const { return initializing_; }
    // The products for sale, cheapest first.
    const std::vector<IAPProductInfo>& ProductInfos() const { return productInfos_; }

    // Asks the store to sell a product it lists as available; before the store is ready, the
    // purchase-failed toast.
    void InitiatePurchase(const std::string& productId);

    // The store's answers.
    void OnInitialized(const std::vector<platform::StoreProduct>& products);
    void OnInitializeFailed(platform::InitializationFailureReason reason,
                            const std::string& message);
    // Grants the purchase once, sends OnInAppPurchaseSucceed and confirms it. A purchase granted
    // before is only confirmed; one that no shop row sells, or whose grant was not saved, stays
    // unconfirmed, so the store delivers it again at the next start.
    void OnPurchaseCompleted(const std::string& productId, const std::string& transactionId);
    void OnPurchaseFailed(const std::string& productId, platform::PurchaseFailureReason reason,
                          const std::string& message);

private:
    void StartStore();
    // Confirms to the store, on the main thread, once every save asked for so far is on disk;
    // a save that failed or was refused leaves the purchase unconfirmed.
    void ConfirmOnceSaved(const std::string& transactionId);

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
