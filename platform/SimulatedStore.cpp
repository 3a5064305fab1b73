#include "platform/SimulatedStore.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace platform {

SimulatedStore::SimulatedStore(std::vector<CatalogueEntry> catalogue, Executor& completions)
    : catalogue_(std::move(catalogue)), completions_(completions) {}

void SimulatedStore::Initialize(std::vector<ProductDefinition> products, StoreListener listener) {
    listener_ = std::move(listener);
    std::vector<StoreProduct> listed;
    for (const ProductDefinition& definition : products) {
        auto entry = std::ranges::find(catalogue_, definition.id, &CatalogueEntry::id);
        if (entry == catalogue_.end()) {
            listed.push_back(StoreProduct{definition.id, false, {}, {}, 0});
        } else {
            listed.push_back(
                StoreProduct{entry->id, true, entry->title, entry->isoCurrencyCode, entry->price});
        }
    }
    bool anyAvailable = std::ranges::any_of(listed, &StoreProduct::availableToPurchase);
    if (!anyAvailable) {
        engine::LogWarning("store: none of the {} products is on sale", products.size());
        completions_.Post([onFailed = listener_.onInitializeFailed] {
            if (onFailed) onFailed(InitializationFailureReason::NoProductsAvailable, "");
        });
        return;
    }
    initialized_ = true;
    products_ = std::move(listed);
    engine::LogInfo("store: started with {} products", products_.size());
    completions_.Post([onInitialized = listener_.onInitialized, products = products_] {
        if (onInitialized) onInitialized(products);
    });
}

void SimulatedStore::InitiatePurchase(const std::string& productId) {
    auto fail = [&](PurchaseFailureReason reason) {
        engine::LogInfo("store: purchase of {} failed: {}", productId,
                        PurchaseFailureReasonName(reason));
        completions_.Post([onFailed = listener_.onPurchaseFailed, productId, reason] {
            if (onFailed) onFailed(productId, reason, "");
        });
    };
    if (!initialized_) return fail(PurchaseFailureReason::PurchasingUnavailable);
    auto product = std::ranges::find(products_, productId, &StoreProduct::id);
    if (product == products_.end() || !product->availableToPurchase) {
        return fail(PurchaseFailureReason::ProductUnavailable);
    }
    if (pending_.contains(productId)) return fail(PurchaseFailureReason::ExistingPurchasePending);
    pending_.insert(productId);
    engine::LogInfo("store: bought {} ({} {:.2f})", productId, product->isoCurrencyCode,
                    product->localizedPrice);
    completions_.Post([onCompleted = listener_.onPurchaseCompleted, productId] {
        if (onCompleted) onCompleted(productId);
    });
}

void SimulatedStore::ConfirmPendingPurchase(const std::string& productId) {
    if (pending_.erase(productId) > 0) engine::LogInfo("store: {} confirmed", productId);
}

}  // namespace platform
