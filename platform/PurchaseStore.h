#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ProductType { Consumable, NonConsumable };

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

// A product as the store lists it after its start.
struct StoreProduct {
    std::string id;
    bool availableToPurchase = false;
    std::string localizedTitle;
    std::string isoCurrencyCode;
    double localizedPrice = 0;
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};

std::string_view InitializationFailureReasonName(InitializationFailureReason reason);
std::string_view PurchaseFailureReasonName(PurchaseFailureReason reason);

// What the store tells its listener; every answer comes through the store's executor.
struct StoreListener {
    std::function<void(const std::vector<StoreProduct>& products)> onInitialized;
    std::function<void(InitializationFailureReason reason, const std::string& message)>
        onInitializeFailed;
    // A bought product under the store's id of that payment. The store delivers it again (at its
    // next start) until the listener confirms the id with ConfirmPendingPurchase, so the listener
    // grants by that id and confirms only once the grant is safely saved.
    std::function<void(const std::string& productId, const std::string& transactionId)>
        onPurchaseCompleted;
    std::function<void(const std::string& productId, PurchaseFailureReason reason,
                       const std::string& message)>
        onPurchaseFailed;
};

// The store's in-app purchase service.
class PurchaseStore {
public:
    virtual ~PurchaseStore() = default;
    // Starts the store with the products the app sells.
    virtual void Initialize(std::vector<ProductDefinition> products, StoreListener listener) = 0;
    virtual bool IsInitialized() const = 0;
    // The store's products, in its own order; empty before the start succeeded.
    virtual std::vector<StoreProduct> Products() const = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Tells the store the completed purchase of that transaction has been granted.
    virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;
};

}  // namespace platform
