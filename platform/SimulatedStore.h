#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Host.h"
#include "platform/Executor.h"
#include "platform/PurchaseStore.h"
#include "platform/StoreSettings.h"
#include "platform/WorkerThreads.h"

namespace platform {

// Desktop store that behaves like a phone's. A purchase opens the sheet "PurchaseOverlay" with
// the product's title and price and the buttons "Buy", "Cancel" and "Decline"; the app pauses
// while it shows, as under a phone's payment sheet (the sheet runs on the host's paused hook, so
// the frame loop must be Host::Run). Headless, the sheet gives the settings' answer by itself
// after their delay.
//
// "Buy" makes a transaction id and writes the pending purchase atomically to the store's own
// file before it reports; the file lives outside the player's "Data" folder, so deleting the
// account keeps it, as a phone's store keeps its purchases. A purchase stays pending until its
// transaction id is confirmed, and every pending purchase is delivered again when the store
// starts, from a worker thread through the completions executor. A damaged file is set aside
// and logged; nothing of it is delivered.
//
// A defined product missing from the catalogue is listed as not available. Main thread only;
// answers are posted, never given inside the call. Construct after the host and destroy before.
class SimulatedStore final : public PurchaseStore {
public:
    static constexpr std::string_view kSheetName = "PurchaseOverlay";
    static constexpr std::string_view kFileName = "store_purchases.json";
    static constexpr std::string_view kDamagedSuffix = ".damaged";

    struct CatalogueEntry {
        std::string id;
        std::string title;
        std::string isoCurrencyCode;
        double price = 0;
    };
    struct Purchase {
        std::string transactionId;
        std::string productId;
    };

    // Without a file, pending purchases last for this run only.
    SimulatedStore(engine::Host& host, std::vector<CatalogueEntry> catalogue, Executor& completions,
                   StoreSettings settings = {}, std::filesystem::path purchasesFile = {});
    ~SimulatedStore() override;
    SimulatedStore(const SimulatedStore&) = delete;
    SimulatedStore& operator=(const SimulatedStore&) = delete;

    void Initialize(std::vector<ProductDefinition> products, StoreListener listener) override;
    bool IsInitialized() const override { return initialized_; }
    std::vector<StoreProduct> Products() const override { return products_; }
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& transactionId) override;

    bool IsSheetShowing() const { return sheet_.has_value(); }
    // What a tap on the sheet's button does.
    void Press(SheetAnswer answer);
    const std::vector<Purchase>& Pending() const { return pending_; }

private:
    struct Sheet {
        std::string productId;
        double shownAt = 0;
        bool mouseHeld = false;
        engine::Handle<engine::Node> root;
    };

    void ReadPending();
    bool WritePending();
    void Fail(const std::string& productId, PurchaseFailureReason reason);
    void ShowSheet(const StoreProduct& product);
    void CloseSheet();
    void Pause();
    void Tick();
    std::optional<SheetAnswer> TappedAnswer();
    std::string NewTransactionId();

    engine::Host& host_;
    std::vector<CatalogueEntry> catalogue_;
    Executor& completions_;
    StoreSettings settings_;
    std::filesystem::path file_;
    StoreListener listener_;
    bool initialized_ = false;
    std::vector<StoreProduct> products_;
    std::vector<Purchase> pending_;
    std::optional<Sheet> sheet_;
    bool pausePending_ = false;
    bool pausedBySheet_ = false;
    std::uint64_t transactions_ = 0;
    engine::Host::HookId pauseHook_ = 0;
    engine::Host::HookId pausedHook_ = 0;
    // Last: its workers end before the state above goes.
    WorkerThreads workers_;
};

}  // namespace platform
