#include "platform/doubles/PurchaseStoreDouble.h"

#include <algorithm>

namespace platform {

void PurchaseStoreDouble::Initialize(std::vector<ProductDefinition> products,
                                     StoreListener listener) {
    ++initializations_;
    definitions_ = std::move(products);
    listener_ = std::move(listener);
    answers_.Answer([this, failure = initializeFailure_] {
        if (failure) {
            if (listener_.onInitializeFailed) listener_.onInitializeFailed(*failure, "double");
            return;
        }
        initialized_ = true;
        if (listener_.onInitialized) listener_.onInitialized(products_);
    });
}

void PurchaseStoreDouble::InitiatePurchase(const std::string& productId) {
    purchases_.push_back(productId);
    std::optional<PurchaseFailureReason> failure = purchaseFailure_;
    auto product = std::ranges::find(products_, productId, &StoreProduct::id);
    if (!initialized_) {
        failure = PurchaseFailureReason::PurchasingUnavailable;
    } else if (!failure && (product == products_.end() || !product->availableToPurchase)) {
        failure = PurchaseFailureReason::ProductUnavailable;
    }
    answers_.Answer([this, productId, failure] {
        if (failure) {
            if (listener_.onPurchaseFailed)
                listener_.onPurchaseFailed(productId, *failure, "double");
        } else if (listener_.onPurchaseCompleted) {
            listener_.onPurchaseCompleted(productId);
        }
    });
}

}  // namespace platform
