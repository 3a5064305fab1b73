/*
 * Takes the store from its first start to a confirmed purchase. StartStore turns the shop rows
 * into products and hands the store four callbacks; a successful start fills the price list and
 * sets controller_, without which InitiatePurchase turns the player away. A delivered purchase
 * passes the ledger check and ShopManager's grant, then ConfirmOnceSaved waits for the save writer
 * and returns to the main thread before it tells the store. The store factory has to be set before
 * Initialize, or no store is made.
 */
#include "game/features/InAppPurchaseManager.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/storage/SaveWriter.h"
#include "game/config/DataPath.h"
#include "game/data/AssetDataManager.h"
#include "game/data/SaveFilesGate.h"
#include "game/features/ShopManager.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/events/MainThreadDispatcher.h"
#include "platform/SimulatedStore.h"

namespace quillo {
namespace {

constexpr const char* kSimulatedCurrency = "USD";

// The static holds a pointer rather than the manager itself, so ResetInstance can destroy it and
// the next Instance call builds a new one.
std::unique_ptr<InAppPurchaseManager>& Slot() {
    static std::unique_ptr<InAppPurchaseManager> instance;
    return instance;
}

}  // namespace

InAppPurchaseManager& InAppPurchaseManager::Instance() {
    auto& slot = Slot();
    if (!slot) {
        // The table is asked for through a function at each start, so the manager can be made
        // before ShopManager has a table.
        slot =
            std::make_unique<InAppPurchaseManager>([] { return ShopManager::Instance().Table(); });
    }
    return *slot;
}

// Destroying the manager drops alive_ too, so callbacks the old store still holds do nothing. The
// store factory goes with it and must be set again on the next instance.
void InAppPurchaseManager::ResetInstance() {
    Slot().reset();
}

InAppPurchaseManager::InAppPurchaseManager(ShopTableSource shopTable)
    : shopTable_(std::move(shopTable)) {}

InAppPurchaseManager::StoreFactory InAppPurchaseManager::SimulatedStoreFactory(
    engine::Host& host, platform::Executor& completions, platform::StoreSettings settings,
    std::filesystem::path purchasesFile) {
    // The host and the executor are captured by reference and must outlive the factory; the
    // settings and the path are copied.
    return [&host, &completions, settings, purchasesFile](std::span<const ShopRow> rows) {
        std::vector<platform::SimulatedStore::CatalogueEntry> catalogue;
        for (const ShopRow& row : rows) {
            catalogue.push_back({row.iapid(), row.name(), kSimulatedCurrency, row.price()});
        }
        return std::make_shared<platform::SimulatedStore>(host, std::move(catalogue), completions,
                                                          settings, purchasesFile);
    };
}

void InAppPurchaseManager::Initialize() {
    StartStore();
}

void InAppPurchaseManager::StartStore() {
    // A second call during a start would hand the store a second listener. After a failed start
    // both conditions are false, so a later Initialize tries again.
    if (IsInitialized() || initializing_) return;
    // Without a table, rows stays empty and the store starts with no products. The span owns
    // nothing, so table must stay in scope for as long as rows is used.
    std::shared_ptr<const TbShop> table = shopTable_ ? shopTable_() : nullptr;
    std::span<const ShopRow> rows;
    if (table) rows = table->DataList();
    // A store left by a failed start is used again; the factory runs only while there is none.
    if (!store_) {
        if (!storeFactory_) {
            engine::LogError("store: no purchase store; purchases stay off");
            return;
        }
        store_ = storeFactory_(rows);
        if (!store_) return;
    }
    // Set before the store is called: if it answered inside Initialize, setting the flag
    // afterwards would overwrite the answer's false and block every later start.
    initializing_ = true;
    std::vector<platform::ProductDefinition> products;
    for (const ShopRow& row : rows) {
        // A row without a product id names nothing the store could sell.
        if (row.iapid().empty()) {
            engine::LogError("store: shop row {} has no product id", row.id());
            continue;
        }
        products.push_back({row.iapid(), platform::ProductType::Consumable});
    }
    // The store is shared and may outlive this manager, so each callback carries a weak token and
    // touches this only while the token lives.
    std::weak_ptr<int> alive = alive_;
    platform::StoreListener listener;
    listener.onInitialized = [this, alive](const std::vector<platform::StoreProduct>& listed) {
        if (!alive.expired()) OnInitialized(listed);
    };
    listener.onInitializeFailed = [this, alive](platform::InitializationFailureReason reason,
                                                const std::string& message) {
        if (!alive.expired()) OnInitializeFailed(reason, message);
    };
    listener.onPurchaseCompleted = [this, alive](const std::string& productId,
                                                 const std::string& transactionId) {
        if (!alive.expired()) OnPurchaseCompleted(productId, transactionId);
    };
    listener.onPurchaseFailed = [this, alive](const std::string& productId,
                                              platform::PurchaseFailureReason reason,
                                              const std::string& message) {
        if (!alive.expired()) OnPurchaseFailed(productId, reason, message);
    };
    store_->Initialize(std::move(products), std::move(listener));
}

void InAppPurchaseManager::OnInitialized(const std::vector<platform::StoreProduct>& products) {
    initializing_ = false;
    // IsInitialized looks at controller_, not store_, which is already set while the start is
    // still under way. This assignment is what opens InitiatePurchase.
    controller_ = store_;
    productInfos_.clear();
    for (const platform::StoreProduct& product : products) {
        if (!product.availableToPurchase) continue;
        // The text always has two decimals, so 4.5 reads "USD 4.50", while price keeps the store's
        // own number for the sort.
        productInfos_.push_back(IAPProductInfo{
            product.id, product.localizedTitle,
            fmt::format("{} {:.2f}", product.isoCurrencyCode, product.localizedPrice),
            product.localizedPrice});
    }
    // The sort is stable, so products of equal price keep the order in which the store listed
    // them.
    std::ranges::stable_sort(productInfos_, {}, &IAPProductInfo::price);
    // Sent after the list is filled and sorted, so a listener that reads ProductInfos finds the
    // new prices.
    LumoEventBus::DispatchDeferred<EventID::OnInAppPurchaseInitialized>();
    AnalyticsLogger::LogEvent("GIAP_OnInitialized");
}

void InAppPurchaseManager::OnInitializeFailed(platform::InitializationFailureReason reason,
                                              const std::string& message) {
    // controller_ stays null, so purchases are still turned away, but clearing the flag lets
    // Initialize be called again.
    initializing_ = false;
    const std::string name(platform::InitializationFailureReasonName(reason));
    engine::LogWarning("store: the start failed: {} {}", name, message);
    AnalyticsLogger::LogEvent("GIAP_OnInitializeFailed", {{"reason", name}});
}

void InAppPurchaseManager::InitiatePurchase(const std::string& productId) {
    if (!IsInitialized()) {
        LumoEventBus::DispatchDeferred<EventID::OnShowToast>(
            std::string(ShopManager::kPurchaseFailedToast), 0.0f, 100.0f);
        return;
    }
    // The local vector keeps the iterator found below valid through the availability check.
    const std::vector<platform::StoreProduct> products = controller_->Products();
    auto product = std::ranges::find(products, productId, &platform::StoreProduct::id);
    if (product == products.end() || !product->availableToPurchase) {
        engine::LogWarning("store: {} is not for sale; nothing is bought", productId);
        return;
    }
    controller_->InitiatePurchase(productId);
}

void InAppPurchaseManager::OnPurchaseCompleted(const std::string& productId,
                                               const std::string& transactionId) {
    if (transactionId.empty()) {
        // Nothing could key its grant or confirm it; it is left to the store.
        engine::LogError("store: a purchase of {} came without a transaction id; not granted",
                         productId);
        return;
    }
    ShopManager& shop = ShopManager::Instance();
    // Asked before the grant, so a repeated delivery is confirmed even when its row has since left
    // the shop table; GrantPurchase is not reached for it.
    if (AssetDataManager::Instance().Ledger().Holds(ShopManager::PurchaseKey(transactionId))) {
        engine::LogInfo("store: {} ({}) was granted before; only confirmed", transactionId,
                        productId);
        ConfirmOnceSaved(transactionId);
        return;
    }
    switch (shop.GrantPurchase(productId, transactionId)) {
        case PurchaseGrant::UnknownProduct:
            // The player has paid: it stays with the store until a shop table knows it.
            engine::LogError("store: no shop row sells {}; {} is left unconfirmed", productId,
                             transactionId);
            return;
        case PurchaseGrant::Refused:
            engine::LogError("store: {} could not be granted; it is left unconfirmed",
                             transactionId);
            return;
        // Confirmed like a new grant but without the success event, so one purchase is not
        // announced twice.
        case PurchaseGrant::AlreadyGranted:
            break;
        case PurchaseGrant::Granted:
            LumoEventBus::DispatchDeferred<EventID::OnInAppPurchaseSucceed>(productId);
            break;
    }
    ConfirmOnceSaved(transactionId);
}

void InAppPurchaseManager::ConfirmOnceSaved(const std::string& transactionId) {
    // The store forgets a confirmed purchase: only a grant already on disk may let it go.
    engine::SaveWriter::ForFolder(DataPath::Root())
        ->WhenDurable([alive = std::weak_ptr<int>(alive_), this,
                       transactionId](const std::expected<void, engine::StorageError>& saved) {
            // The result is reduced to a bool because the reference need not outlive this
            // callback. The token is checked inside the posted task, on the thread that uses the
            // manager; checked out here, it could expire before the task runs.
            MainThreadDispatcher::Post([alive, this, transactionId, saved = saved.has_value()] {
                if (alive.expired()) return;
                // A grant the save files did not take (the app is going, or the player's data
                // was deleted) must come again.
                if (!saved || !SaveFilesGate::WritesAllowed()) {
                    engine::LogWarning(
                        "store: the grant of {} was not saved; it is left unconfirmed",
                        transactionId);
                    return;
                }
                if (store_) store_->ConfirmPendingPurchase(transactionId);
            });
        });
}

// Only reports: no member changes, so the player can try the same product again at once.
void InAppPurchaseManager::OnPurchaseFailed(const std::string& productId,
                                            platform::PurchaseFailureReason reason,
                                            const std::string& message) {
    const std::string name(platform::PurchaseFailureReasonName(reason));
    engine::LogWarning("store: the purchase of {} failed: {} {}", productId, name, message);
    AnalyticsLogger::LogEvent("GIAP_OnPurchaseFailed", {{"reason", name}});
    LumoEventBus::DispatchDeferred<EventID::OnInAppPurchaseFailed>();
    LumoEventBus::DispatchDeferred<EventID::OnShowToast>(
        std::string(ShopManager::kPurchaseFailedToast), 0.0f, 100.0f);
}

}  // namespace quillo
