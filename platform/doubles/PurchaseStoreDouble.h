#pragma once

#include <optional>

#include "platform/PurchaseStore.h"
#include "platform/doubles/Answerer.h"

namespace platform {

// A store whose products, start and purchase outcomes are set by the test.
class PurchaseStoreDouble final : public PurchaseStore {
public:
    explicit PurchaseStoreDouble(Executor& completions, const engine::Clock* clock = nullptr)
        : answers_(completions, clock) {}

    Answerer& Answers() { return answers_; }
    // What the store lists once started.
    void SetProducts(std::vector<StoreProduct> products) { products_ = std::move(products); }
    void SetInitializeFailure(std::optional<InitializationFailureReason> reason) {
        initializeFailure_ = reason;
    }
    void SetPurchaseFailure(std::optional<PurchaseFailureReason> reason) {
        purchaseFailure_ = reason;
    }
    // The id the next completed purchase carries; by default the prefix and a count: "T1", "T2"...
    void SetNextTransactionId(std::string id) { nextTransactionId_ = std::move(id); }
    void SetTransactionPrefix(std::string prefix) { transactionPrefix_ = std::move(prefix); }
    // Each completed purchase is delivered twice under its one transaction id, as a store may
    // after a lost confirmation.
    void SetDeliverTwice(bool twice) { deliverTwice_ = twice; }
    // Delivers a purchase the store still holds, as its start does with unconfirmed ones.
    void Redeliver(const std::string& productId, const std::string& transactionId);

    int Initializations() const { return initializations_; }
    const std::vector<ProductDefinition>& Definitions() const { return definitions_; }
    const std::vector<std::string>& PurchasesAsked() const { return purchases_; }
    // Transaction ids, in the order they were confirmed.
    const std::vector<std::string>& Confirmed() const { return confirmed_; }

    void Initialize(std::vector<ProductDefinition> products, StoreListener listener) override;
    bool IsInitialized() const override { return initialized_; }
    std::vector<StoreProduct> Products() const override {
        return initialized_ ? products_ : std::vector<StoreProduct>{};
    }
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& transactionId) override {
        confirmed_.push_back(transactionId);
    }

private:
    std::vector<StoreProduct> products_;
    std::optional<InitializationFailureReason> initializeFailure_;
    std::optional<PurchaseFailureReason> purchaseFailure_;
    StoreListener listener_;
    bool initialized_ = false;
    int initializations_ = 0;
    std::vector<ProductDefinition> definitions_;
    std::vector<std::string> purchases_;
    std::vector<std::string> confirmed_;
    std::optional<std::string> nextTransactionId_;
    std::string transactionPrefix_ = "T";
    int transactions_ = 0;
    bool deliverTwice_ = false;
    Answerer answers_;
};

}  // namespace platform
