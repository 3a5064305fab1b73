#pragma once

#include <optional>
#include <set>

#include "platform/Executor.h"
#include "platform/PurchaseStore.h"

namespace platform {

// Desktop store: sells the products of its catalogue at once, without payment, and logs each
// purchase. A defined product missing from the catalogue is listed as not available. A
// completed purchase stays pending until confirmed; buying it again before that fails. Main
// thread only; answers are posted, never given inside the call.
class SimulatedStore final : public PurchaseStore {
public:
    struct CatalogueEntry {
        std::string id;
        std::string title;
        std::string isoCurrencyCode;
        double price = 0;
    };

    SimulatedStore(std::vector<CatalogueEntry> catalogue, Executor& completions);

    void Initialize(std::vector<ProductDefinition> products, StoreListener listener) override;
    bool IsInitialized() const override { return initialized_; }
    std::vector<StoreProduct> Products() const override { return products_; }
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& productId) override;

private:
    std::vector<CatalogueEntry> catalogue_;
    Executor& completions_;
    StoreListener listener_;
    bool initialized_ = false;
    std::vector<StoreProduct> products_;
    std::set<std::string, std::less<>> pending_;
};

}  // namespace platform
