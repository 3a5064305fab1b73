/*
 * Plays a store: Initialize keeps the listener, and later answers report the start and the
 * purchase outcomes through it. InitiatePurchase picks the outcome at the time of the call, while
 * the Answerer decides when the listener hears of it. Successful purchases go through Redeliver,
 * the same path a test uses to deliver one again.
 */
#include "platform/doubles/PurchaseStoreDouble.h"

#include <algorithm>
#include <utility>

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
    // A store not yet started outranks a set failure, which outranks a missing product: with a
    // failure set and an unknown id, a started store reports the set failure.
    if (!initialized_) {
        failure = PurchaseFailureReason::PurchasingUnavailable;
    } else if (!failure && (product == products_.end() || !product->availableToPurchase)) {
        failure = PurchaseFailureReason::ProductUnavailable;
    }
    if (failure) {
        answers_.Answer([this, productId, failure] {
            if (listener_.onPurchaseFailed)
                listener_.onPurchaseFailed(productId, *failure, "double");
        });
        return;
    }
    // A set id is used once and does not advance the count: T1, then a set "X", then T2.
    std::string transactionId = nextTransactionId_
                                    ? *std::exchange(nextTransactionId_, {})
                                    : transactionPrefix_ + std::to_string(++transactions_);
    for (int i = 0; i < (deliverTwice_ ? 2 : 1); ++i) Redeliver(productId, transactionId);
}

void PurchaseStoreDouble::Redeliver(const std::string& productId,
                                    const std::string& transactionId) {
    answers_.Answer([this, productId, transactionId] {
        if (listener_.onPurchaseCompleted) listener_.onPurchaseCompleted(productId, transactionId);
    });
}

}  // namespace platform
