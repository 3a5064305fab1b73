#include "game/features/InAppPurchaseManager.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/features/ShopManager.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/events/LumoEventBus.h"
#include "platform/SimulatedStore.h"

namespace quillo {
namespace {

constexpr const char* kSimulatedCurrency = "USD";

std::unique_ptr<InAppPurchaseManager>& Slot() {
    static std::unique_ptr<InAppPurchaseManager> instance;
    return instance;
}

}  // namespace

InAppPurchaseManager& InAppPurchaseManager::Instance() {
    auto& slot = Slot();
    if (!slot) {
        slot = std::make_unique<InAppPurchaseManager>(
            [] { return ShopManager::Instance().GetTable(); });
    }
    return *slot;
}

void InAppPurchaseManager::ResetInstance() {
    Slot().reset();
}

InAppPurchaseManager::InAppPurchaseManager(ShopTableSource shopTable)
    : shopTable_(std::move(shopTable)) {}

InAppPurchaseManager::StoreFactory InAppPurchaseManager::SimulatedStoreFactory(
    platform::Executor& completions) {
    return [&completions](std::span<const ShopRow> rows) {
        std::vector<platform::SimulatedStore::CatalogueEntry> catalogue;
        for (const ShopRow& row : rows) {
            catalogue.push_back({row.iapid(), row.name(), kSimulatedCurrency, row.price()});
        }
        return std::make_shared<platform::SimulatedStore>(std::move(catalogue), completions);
    };
}

void InAppPurchaseManager::Initialize() {
    StartStore();
}

void InAppPurchaseManager::StartStore() {
    if (IsInitialized() || initializing_) return;
    std::shared_ptr<const TbShop> table = shopTable_ ? shopTable_() : nullptr;
    std::span<const ShopRow> rows;
    if (table) rows = table->DataList();
    if (!store_) {
        if (!storeFactory_) {
            engine::LogError("store: no purchase store; purchases stay off");
            return;
        }
        store_ = storeFactory_(rows);
        if (!store_) return;
    }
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
    std::weak_ptr<int> alive = alive_;
    platform::StoreListener listener;
    listener.onInitialized = [this, alive](const std::vector<platform::StoreProduct>& listed) {
        if (!alive.expired()) OnInitialized(listed);
    };
    listener.onInitializeFailed = [this, alive](platform::InitializationFailureReason reason,
                                                const std::string& message) {
        if (!alive.expired()) OnInitializeFailed(reason, message);
    };
    store_->Initialize(std::move(products), std::move(listener));
}

void InAppPurchaseManager::OnInitialized(const std::vector<platform::StoreProduct>& products) {
    initializing_ = false;
    controller_ = store_;
    productInfos_.clear();
    for (const platform::StoreProduct& product : products) {
        if (!product.availableToPurchase) continue;
        productInfos_.push_back(IAPProductInfo{
            product.id, product.localizedTitle,
            fmt::format("{} {:.2f}", product.isoCurrencyCode, product.localizedPrice),
            product.localizedPrice});
    }
    std::ranges::stable_sort(productInfos_, {}, &IAPProductInfo::price);
    LumoEventBus::DispatchDeferred<EventID::OnInAppPurchaseInitialized>();
    AnalyticsLogger::LogEvent("GIAP_OnInitialized");
}

void InAppPurchaseManager::OnInitializeFailed(platform::InitializationFailureReason reason,
                                              const std::string& message) {
    initializing_ = false;
    const std::string name(platform::InitializationFailureReasonName(reason));
    engine::LogWarning("store: the start failed: {} {}", name, message);
    AnalyticsLogger::LogEvent("GIAP_OnInitializeFailed", {{"reason", name}});
}

}  // namespace quillo
